/*
 * Tests the behaviour that dialogs inherit from TforBasic, such as the question before changes are
 * dropped, closing, embedding and the letter check on OK, and the rubric tree of TforConfigurator.
 * The cancel tests arm an answer first and then act, because a modal question blocks inside the
 * click that raises it. The fixture counts the questions and keeps the last title, and the tests
 * compare these with the form's visibility and result. The choice not to be asked again outlives a
 * form, so it is reset before each test.
 */
#include "compo/BasicForm.h"
#include "compo/CONFIGURATOR.h"

#include "compo/FormList.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A dialog whose modified state the test sets directly and which counts the runs of its cancel
// action. Every instance has the same object name, so a choice not to be asked again made in one
// also holds for the next.
class OptionsForm : public TforBasic {
public:
    OptionsForm()
    {
        setObjectName("forOptions");
        SetConfirmOnCancel(true);
    }
    void IsModified(bool& value) override { value = modified; }
    void CancelAction() override { ++cancelActions; }
    bool modified = false;
    int cancelActions = 0;
};

} // namespace

class BasicFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    // Without this, a test that ticked the check box would silence the question in the tests after
    // it.
    void SetUp() override { ResetCancelConfirmations(); }
    // Removes an answer that met no question, since its callback points to this fixture. If the
    // timer is already gone the QPointer is null, and deleting null does nothing.
    void TearDown() override { delete guard_.data(); }

    // Counts the questions and answers them: Yes or No, ticking the check box when asked.
    void Answer(bool yes, bool tick)
    {
        guard_ = AnswerNextModal([this, yes, tick](QWidget* modal) {
            ++questions_;
            auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
            title_ = box->windowTitle();
            // Has to be set before the click, which ends the question.
            box->cbDoNotDisplayAgain->setChecked(tick);
            (yes ? box->BitYes : box->BitNo)->click();
        });
    }

    QPointer<QTimer> guard_;
    int questions_ = 0;
    QString title_;
};

// With nothing modified the form closes at once, yet the cancel action still runs once. The armed
// answer stays unused, which the count of 0 shows.
TEST_F(BasicFormTest, CancellingAnUnchangedDialogAsksNothing)
{
    OptionsForm form;
    form.show();
    Answer(true, false);
    form.bCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrCancel);
    EXPECT_EQ(form.cancelActions, 1);
    EXPECT_EQ(questions_, 0);
}

TEST_F(BasicFormTest, ModifiedDialogAsksBeforeCancel)
{
    OptionsForm form;
    form.modified = true;
    form.show();
    // Answering No must leave the form open.
    Answer(false, false);
    form.bCancel->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(questions_, 1);
    EXPECT_EQ(title_, "Configuration has changed");

    // Yes closes the form, and the tick stores the choice for this dialog's name.
    Answer(true, true);
    form.bCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(questions_, 2);

    // Never asked again for a dialog of that name, until the preferences are reset.
    OptionsForm again;
    again.modified = true;
    again.show();
    // Armed with No, so a question raised by mistake would keep the form open and fail the next
    // check.
    Answer(false, false);
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(questions_, 2);
    // The result tells whether there was a choice to forget: true the first time, false once it is
    // gone.
    EXPECT_TRUE(ResetCancelConfirmations());
    EXPECT_FALSE(ResetCancelConfirmations());
    again.show();
    // Closing the window asks as Cancel does. No new answer is armed, because the one from before
    // Escape is still waiting and now says No, which brings the count to 3.
    again.close();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(questions_, 3);
}

// Each case closes a modified form without a question. The last part shows the contrast: a close
// request with 0 asks, while one with 1 does not.
TEST_F(BasicFormTest, NoQuestionWhenOkIsDisabledOrWithAClosingRequest)
{
    struct Case {
        const char* name;
        std::function<void(OptionsForm&)> close;
    };
    const Case cases[] = {
        { "OK disabled",
            [](OptionsForm& f) {
                f.bOK->setEnabled(false);
                f.bCancel->click();
            } },
        { "close request with parameter", [](OptionsForm& f) { SendCloseRequest(&f, 1); } },
        { "OK", [](OptionsForm& f) { f.bOK->click(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsForm form;
        form.modified = true;
        form.show();
        // A Yes would let the form close even if a question came, so the count is what catches it.
        Answer(true, false);
        c.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(questions_, 0);
        // The QPointer does not own the timer, and the next Answer overwrites it. An unused one
        // left alive could answer a later question as well.
        delete guard_.data();
    }
    // A close request without parameter asks as Cancel does.
    OptionsForm form;
    form.modified = true;
    form.show();
    Answer(false, false);
    SendCloseRequest(&form, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(questions_, 1);
}

TEST_F(BasicFormTest, CloseModeAndCloseOnPaint)
{
    OptionsForm form;
    form.SetCloseMode(true);
    EXPECT_EQ(form.bCancel->text(), "&Close");
    form.SetCloseMode(false);
    EXPECT_EQ(form.bCancel->text(), "&Cancel");
    form.show();
    form.SetCloseOnPaint(true);
    // Runs the event loop for a moment, so that the paint and the closing it causes are handled
    // before the check.
    QTest::qWait(50);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(BasicFormTest, EmbeddedFormFillsItsControl)
{
    QWidget host;
    host.resize(500, 300);
    // The host must be visible, because Qt holds back the resize events of hidden widgets and the
    // form would not follow the later resize.
    host.show();
    // Created with new because the host becomes its parent and deletes it.
    auto* form = new OptionsForm;
    form->setMinimumSize(250, 150);
    EXPECT_EQ(form->FormShowAsClient(&host), -1);
    EXPECT_TRUE(form->IsEmbedded());
    EXPECT_EQ(form->parentWidget(), &host);
    EXPECT_EQ(form->geometry(), host.rect());
    // The host takes over the form's minimum size, so it cannot be made smaller than its content.
    EXPECT_EQ(host.minimumSize(), QSize(250, 150));
    host.resize(600, 350);
    EXPECT_EQ(form->size(), QSize(600, 350));
}

// Pages belong to the tree nodes counted from top to bottom, children before the next sibling: A
// 0, A1 1, A2 2, X 3, B 4. X is created after B on purpose, so that creation order would give
// other numbers.
TEST_F(BasicFormTest, ConfiguratorShowsThePageOfTheRubric)
{
    TforConfigurator form;
    auto* a = new QTreeWidgetItem(form.tvRubrik, { "A" });
    auto* a1 = new QTreeWidgetItem(a, { "A1" });
    auto* a2 = new QTreeWidgetItem(a, { "A2" });
    auto* b = new QTreeWidgetItem(form.tvRubrik, { "B" });
    auto* a2x = new QTreeWidgetItem(a2, { "X" });
    for (int i = 0; i < 5; ++i)
        form.pcDetails->addTab(new QWidget, QString("page %1").arg(i));
    QPixmap big(32, 32);
    big.fill(Qt::red);
    form.ilimagesBig = { big };
    // The value is an index into ilimagesBig; B is the only rubric with a picture.
    b->setData(0, kRubricImageRole, 0);
    form.show();
    EXPECT_EQ(form.tvRubrik->currentItem(), a);
    EXPECT_EQ(form.GetTitle(), " A");
    EXPECT_FALSE(form.pcDetails->tabBar()->isVisible());

    struct Case {
        QTreeWidgetItem* node;
        int page;
        const char* title;
    };
    // B comes first so that its picture is loaded before the rubrics without one are visited. The
    // titles join the path from the root with " - " after a leading space.
    const Case cases[] = { { b, 4, " B" }, { a2, 2, " A - A2" }, { a1, 1, " A - A1" }, { a2x, 3, " A - A2 - X" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        form.tvRubrik->setCurrentItem(c.node);
        EXPECT_EQ(form.pcDetails->currentIndex(), c.page);
        EXPECT_EQ(form.GetTitle(), c.title);
    }
    // The picture stays from the last rubric that had one.
    EXPECT_FALSE(form.iRubrik->pixmap().isNull());
    // Only 0 to 4 exist here, and a number beyond them leaves the selection as it was.
    form.SelectRubric(9);
    EXPECT_EQ(form.tvRubrik->currentItem(), a2x);
    form.SelectRubric(0);
    EXPECT_EQ(form.GetTitle(), " A");
}

// Without rubrics or pages, showing the form must still work: the page index is -1 and the title
// is empty.
TEST_F(BasicFormTest, EmptyConfiguratorShowsNoPageAndNoTitle)
{
    TforConfigurator form;
    form.show();
    EXPECT_EQ(form.pcDetails->currentIndex(), -1);
    EXPECT_EQ(form.GetTitle(), "");
}

namespace {

// A form that sends what its edit holds from its own OK handler, as many
// windows of the modules do.
class SendingForm : public TforBasic {
public:
    SendingForm()
    {
        setObjectName("forSending");
        auto* layout = new QFormLayout(ClientArea());
        edName = new QLineEdit(ClientArea());
        layout->addRow("Name :", edName);
        // Drops every slot connected to the click so far, including any made by the base form, so
        // the letter check must work without them.
        disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
        connect(bOK, &QPushButton::clicked, this, [this] {
            sent.push_back(edName->text());
            // The handler has to close the form itself, now that it alone answers the click.
            done(mrOk);
        });
    }
    QLineEdit* edName;
    // One entry for each OK that reached the handler; empty means the form was stopped before
    // sending.
    QStringList sent;
};

} // namespace

TEST_F(BasicFormTest, OkRefusesTypedLettersThePageLacksBeforeTheFormSends)
{
    struct Case {
        const char* way;
        std::function<void(SendingForm&)> confirm;
    };
    const Case cases[] = {
        {"a click on OK", [](SendingForm& form) { QTest::mouseClick(form.bOK, Qt::LeftButton); }},
        {"Space on OK", [](SendingForm& form) {
             form.bOK->setFocus();
             QTest::keyClick(form.bOK, Qt::Key_Space);
         }},
        {"Enter in the edit", [](SendingForm& form) { QTest::keyClick(form.edName, Qt::Key_Return); }},
        {"the window's own code clicking OK", [](SendingForm& form) { form.bOK->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        SendingForm form;
        form.show();
        QApplication::setActiveWindow(&form);
        // Seven of these letters are outside Windows-1252 and appear in the message in the order
        // typed. The "ó" is inside it and is therefore not listed.
        form.edName->setText(QString::fromUtf8("Склад Łódź"));
        TMessageBoxAnswers answers;
        c.confirm(form);
        // An assertion that ends the test, since the next line reads the first text.
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "Name holds letters that the appliances and the suite's files cannot take "
                                    "(Windows-1252 only): U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A. "
                                    "Type it without them.");
        EXPECT_TRUE(form.sent.isEmpty());
        EXPECT_TRUE(form.isVisible());
        // The focus goes to the edit at fault, even in the case that had just moved it to OK.
        EXPECT_EQ(form.focusWidget(), form.edName);
        // The page's letters go on.
        form.edName->setText(QString::fromUtf8("Château Øresund €"));
        // The same way of confirming must now pass. The euro sign belongs to Windows-1252 although
        // its code point, U+20AC, is above 255, so a plain limit on the code would wrongly refuse
        // it.
        c.confirm(form);
        EXPECT_EQ(form.sent, QStringList{QString::fromUtf8("Château Øresund €")});
        EXPECT_EQ(form.result(), mrOk);
        EXPECT_EQ(answers.texts.size(), 1u);
    }
}
