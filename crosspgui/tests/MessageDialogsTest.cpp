/*
 * Checks the message boxes by answering them from inside: each dialog call blocks in its own event
 * loop, so a WhenModalShown object must exist before the call and acts on the box from its timer.
 * The actions store the title, width or visibility in local variables, which are checked once the
 * call has returned.
 */
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/tests/ModalHelper.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The match is exact, so a mnemonic ampersand in the button's text would prevent it. Gives null
// when no button matches.
QPushButton* buttonWithText(QWidget* box, const QString& text)
{
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(MessageDialogs, InformationTitles)
{
    QString title;
    const auto readTitleAndPressEnter = [&title](QWidget* box) {
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    };
    WhenModalShown defaultTitle(readTitleAndPressEnter);
    MessageDialogs::information(nullptr, "text");
    EXPECT_EQ(title, "Information");
    // The earlier helper is still alive but stopped its timer when it acted, so this box is left
    // to the new one.
    WhenModalShown ownTitle(readTitleAndPressEnter);
    MessageDialogs::information(nullptr, "text", "Own title");
    EXPECT_EQ(title, "Own title");
    // Nothing is compared here: the point is that Escape ends the box, as the call would otherwise
    // not return.
    WhenModalShown escape([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    MessageDialogs::error(nullptr, "text");
}

// A short text leaves room for the whole title beside the buttons of the
// desktop's title bar.
TEST(MessageDialogs, TheBoxIsWideEnoughForItsWholeTitle)
{
    for (const QString& title : {QString("Report failure"), QString::fromUtf8("Échec de la génération du rapport")}) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        int needed = 0;
        WhenModalShown read([&](QWidget* box) {
            QFont bold = box->font();
            bold.setBold(true);
            // Measured while the box is open, in a bold copy of its own font, with 150 pixels
            // added for the rest of the title bar.
            needed = QFontMetrics(bold).horizontalAdvance(title) + 150;
            width = box->width();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageDialogs::information(nullptr, "1 report(s) failed:\nfw\n", title);
        EXPECT_GE(width, needed);
    }
}

TEST(MessageDialogs, KeysAnswerTheQuestions)
{
    struct Case {
        const char* name;
        std::function<QMessageBox::StandardButton()> ask;
        Qt::Key key;
        QMessageBox::StandardButton expected;
    };
    // The two questions differ in both keys: Enter means YesToAll in the first and No in the
    // second, while Escape means No in the first and Abort in the second, asked here with true as
    // its last argument.
    const Case cases[] = {
        {"Enter answers All", [] { return MessageDialogs::askYesNoAll(nullptr, "t"); }, Qt::Key_Return,
         QMessageBox::YesToAll},
        {"Escape answers No", [] { return MessageDialogs::askYesNoAll(nullptr, "t"); }, Qt::Key_Escape,
         QMessageBox::No},
        {"Escape answers Abort", [] { return MessageDialogs::askYesNo(nullptr, "t", true); }, Qt::Key_Escape,
         QMessageBox::Abort},
        {"Enter answers No", [] { return MessageDialogs::askYesNo(nullptr, "t", true); }, Qt::Key_Return,
         QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        WhenModalShown press([&](QWidget* box) {
            title = box->windowTitle();
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(c.ask(), c.expected);
        EXPECT_EQ(title, "Question");
    }
}

TEST(MessageDialogs, WithoutAnEscapeButtonTheUserMustChoose)
{
    bool stillOpen = false;
    WhenModalShown choose([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Read before Yes is clicked, since that click ends the box. Both Escape and close() must
        // have been ignored by then.
        stillOpen = box->isVisible();
        buttonWithText(box, "Yes")->click();
    });
    EXPECT_TRUE(MessageDialogs::question(nullptr, "Go on?"));
    EXPECT_TRUE(stillOpen);
}
