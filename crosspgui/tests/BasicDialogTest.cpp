/*
 * Drives BasicDialog with real clicks and key presses and watches what it asks of the widget it
 * holds. The content widget counts the calls it gets and gives the answers a test has set, so the
 * order of validating, applying and cancelling can be read from its counters. Questions shown by
 * the dialog are answered by a watcher created before the click that raises them.
 */
#include "crosspgui/common/BasicDialog.h"
#include "crosspgui/common/BasicDialogWidget.h"
#include "crosspgui/common/TranslationManager.h"
#include "crosspgui/tests/ModalHelper.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Stands for a page of the dialog: valid and modified are its answers, the counters record what
// the dialog called.
class Content : public BasicDialogWidget
{
public:
    Content()
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit;
        layout->addWidget(edit);
    }
    bool validate() override
    {
        ++validated;
        return valid;
    }
    void apply() override { ++applied; }
    bool isModified() override { return modified; }
    void cancel() override { ++cancelled; }

    QLineEdit* edit;
    bool valid = true;
    bool modified = false;
    int validated = 0;
    int applied = 0;
    int cancelled = 0;
};

class BasicDialogTest : public ::testing::Test
{
protected:
    BasicDialogTest()
    {
        // content is declared after dialog but already exists here, since member initialisers run
        // before the constructor body.
        dialog.setWidget(content);
        dialog.show();
    }
    // Finds a button by its object name, not its label, so it still works after setButtonText;
    // null if there is none.
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(name); }

    BasicDialog dialog;
    Content* content = new Content;
};

} // namespace

TEST_F(BasicDialogTest, OkValidatesThenApplies)
{
    content->valid = false;
    QTest::mouseClick(button("okButton"), Qt::LeftButton);
    // A refused validation stops the sequence: nothing is applied and the dialog stays open for a
    // correction.
    EXPECT_EQ(content->validated, 1);
    EXPECT_EQ(content->applied, 0);
    EXPECT_TRUE(dialog.isVisible());

    content->valid = true;
    QTest::keyClick(content->edit, Qt::Key_Return); // OK is the default button
    EXPECT_EQ(content->applied, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BasicDialogTest, UnmodifiedContentClosesWithoutAQuestion)
{
    bool asked = false;
    // Closes a question that should not come, so that a failure is reported instead of leaving the
    // test waiting.
    WhenModalShown question([&asked](QWidget* box) {
        asked = true;
        box->close();
    });
    QTest::keyClick(content->edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(content->cancelled, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Lets a question that is still queued appear before asked is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
}

TEST_F(BasicDialogTest, ModifiedContentAsksBeforeCancelling)
{
    struct Case {
        const char* answer;
        bool closes;
    };
    // "No" has to come first, as it leaves the dialog open for the second pass. The cancel count
    // therefore goes from 0 to 1.
    const Case cases[] = {{"No", false}, {"Yes", true}};
    content->modified = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QString text;
        WhenModalShown answer([&](QWidget* box) {
            text = static_cast<QMessageBox*>(box)->text();
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                if (b->text() == c.answer)
                    b->click();
            }
        });
        // Returns only after the question has been answered, so text is already filled in below.
        QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
        EXPECT_EQ(text, "Modification detected. Do you really want to cancel ?");
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(content->cancelled, c.closes ? 1 : 0);
    }
}

TEST_F(BasicDialogTest, ButtonsAndWindowLookup)
{
    // Index 0 is the cancel button and 1 the OK button; any other index is ignored.
    dialog.setButtonText(0, "Stop");
    dialog.setButtonText(1, "Connect");
    dialog.setButtonText(2, "ignored");
    dialog.setButtonText(-1, "ignored");
    EXPECT_EQ(button("cancelButton")->text(), "Stop");
    EXPECT_EQ(button("okButton")->text(), "Connect");
    dialog.setOkButtonDisabled(true);
    EXPECT_FALSE(button("okButton")->isEnabled());
    EXPECT_TRUE(button("cancelButton")->isEnabled());
    // Acts on both buttons, so it also lifts the lock set on OK alone.
    dialog.setButtonsDisabled(false);
    EXPECT_TRUE(button("okButton")->isEnabled());

    // The edit field lies inside the content, so the dialog is found through several parents; a
    // field in another window gives null.
    EXPECT_EQ(BasicDialog::fromWidget(content->edit), &dialog);
    QMainWindow window;
    auto* field = new QLineEdit(&window);
    EXPECT_EQ(BasicDialog::fromWidget(field), nullptr);
}

TEST(BasicDialogHelp, PageFollowsTheLanguage)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/Documents/Help/";
    struct Case {
        const char* language;
        const char* page;
    };
    // French has its own page; German falls back to the English one.
    const Case cases[] = {{"fr", "help_FRA.htm"}, {"de", "help_ENG.htm"}, {"en", "help_ENG.htm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Lives for one pass only, so each language starts with a new manager.
        TranslationManager manager(folder + "no-languages", c.language);
        EXPECT_EQ(BasicDialog::helpPagePath(), folder + c.page);
    }
}
