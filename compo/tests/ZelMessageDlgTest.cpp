/*
 * Exercises the message boxes through the calls that programs make: questions, plain messages,
 * button sets, formatted texts and the check box variant. Most calls block until the box is
 * closed, so a callback is armed with AnswerNextModal first; it inspects the open box, stores what
 * it saw in locals of the test and then closes it. The checks run once the call has returned.
 * Where no box should appear, the callback acts as a guard and has to be removed afterwards.
 */
#include "compo/ZelMessageDlg.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Null when the modal window is of another class. Callers that dereference the result directly
// rely on their call having opened a message box.
TForZelMessageDlg* box(QWidget* modal)
{
    return dynamic_cast<TForZelMessageDlg*>(modal);
}

// Searches all descendants by object name, so buttons inside the row panels are found too. An
// unknown name gives null.
QPushButton* button(QWidget* modal, const char* name)
{
    return modal->findChild<QPushButton*>(name);
}

} // namespace

class ZelMessageDlgTest : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is built, so this runs ahead of the
    // suite's tests.
    static void SetUpTestSuite() { TestApp(); }
};

TEST_F(ZelMessageDlgTest, ConfirmReturnsWhatTheUserChose)
{
    struct Case {
        const char* name;
        bool yesIsDefault;
        std::function<void(QWidget*)> answer;
        bool expected;
    };
    // Builds an answer for later use. The name is captured by value, because the callback runs
    // after this outer lambda has returned.
    const auto click = [](const char* name) { return [name](QWidget* m) { button(m, name)->click(); }; };
    // The key goes to the focused widget, as real typing would, and to the box itself when nothing
    // has the focus.
    const auto key
        = [](Qt::Key k) { return [k](QWidget* m) { QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, k); }; };
    // Enter follows the default button, while Escape and closing the window answer false even when
    // Yes is the default.
    const Case cases[] = {
        { "Yes clicked", true, click("BitYes"), true },
        { "No clicked", true, click("BitNo"), false },
        { "Enter, Yes default", true, key(Qt::Key_Return), true },
        { "Escape, Yes default", true, key(Qt::Key_Escape), false },
        { "Enter, No default", false, key(Qt::Key_Return), false },
        { "Escape, No default", false, key(Qt::Key_Escape), false },
        { "title-bar close", true, [](QWidget* m) { m->close(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerNextModal(c.answer);
        EXPECT_EQ(ZelConfirm("Delete the rule?", 2, taCenter, "", c.yesIsDefault), c.expected);
    }
}

TEST_F(ZelMessageDlgTest, EmptyTextShowsNothing)
{
    bool shown = false;
    // No box is expected, so the timer may still be waiting at the end and could answer a box of a
    // later test. QPointer becomes null if the timer has already deleted itself, and deleting null
    // does nothing.
    QPointer<QTimer> guard = AnswerNextModal([&](QWidget* m) {
        shown = true;
        m->close();
    });
    EXPECT_FALSE(ZelConfirm(""));
    ZelShowMessage("");
    // Gives a box that was merely queued the chance to appear before the check.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    delete guard.data();
}

TEST_F(ZelMessageDlgTest, CheckBoxVariantReturnsItsState)
{
    // The flag works both ways. False on entry hides the check box and stays false; true on entry
    // shows it, and on return the flag holds the tick.
    bool flag = false;
    bool checkVisible = true;
    AnswerNextModal([&](QWidget* m) {
        checkVisible = box(m)->cbDoNotDisplayAgain->isVisible();
        button(m, "BitYes")->click();
    });
    EXPECT_TRUE(ZelConfirmWithCheck("Exit?", flag));
    EXPECT_FALSE(checkVisible);
    EXPECT_FALSE(flag);

    flag = true;
    // Starts at the wrong value on purpose, so the later check passes only if the callback has
    // read an unticked box.
    bool startsTicked = true;
    AnswerNextModal([&](QWidget* m) {
        QCheckBox* check = box(m)->cbDoNotDisplayAgain;
        checkVisible = check->isVisible();
        startsTicked = check->isChecked();
        // Aims near the left edge, at the indicator. The centre of a wide check box can lie
        // outside the part that reacts to clicks.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        // Answering No still hands the tick back to the caller.
        button(m, "BitNo")->click();
    });
    EXPECT_FALSE(ZelConfirmWithCheck("Exit?", flag));
    EXPECT_TRUE(checkVisible);
    EXPECT_FALSE(startsTicked);
    EXPECT_TRUE(flag);
}

TEST_F(ZelMessageDlgTest, ButtonSetsShowTheirRowAndResults)
{
    struct Case {
        TMsgDlgButtons buttons;
        const char* row;
        const char* pressed;
        int result;
    };
    // Each set has its own row with its own buttons, hence BitOk2 for the OK beside Cancel. The
    // combination mbOK | mbYesNo matches no row, so nothing can be pressed and closing the box
    // yields mrCancel.
    const Case cases[] = {
        { mbYesNo, "PanYesno", "BitNo", mrNo },
        { mbOK, "PanOk", "BitOk", mrOk },
        { mbYesNoCancel, "PanYesNoCancel", "BitCancel", mrCancel },
        { mbOKCancel, "panOkCancel", "BitOk2", mrOk },
        { mbAbortIgnore, "PanAbortIgnore", "BitIgnore", mrIgnore },
        { mbOK | mbYesNo, nullptr, nullptr, mrCancel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        QStringList visibleRows;
        AnswerNextModal([&](QWidget* m) {
            // Visibility has to be read while the box is open, as the rows of a closed box are all
            // invisible.
            for (const char* row : { "PanOk", "PanAbortIgnore", "PanYesno", "panOkCancel", "PanYesNoCancel" })
                if (m->findChild<QWidget*>(row)->isVisible())
                    visibleRows << row;
            if (c.pressed)
                button(m, c.pressed)->click();
            else
                m->close();
        });
        bool flag = false;
        EXPECT_EQ(ZelMessageDlgEx("Text", mtInformation, c.buttons, flag, taCenter, "", true, true, nullptr), c.result);
        EXPECT_EQ(visibleRows, c.row ? QStringList { c.row } : QStringList {});
    }
}

TEST_F(ZelMessageDlgTest, EscapeGivesTheHarmlessAnswerWhateverTheDefault)
{
    struct Case {
        TMsgDlgButtons buttons;
        bool firstIsDefault;
        int result;
    };
    // Escape picks No, Cancel or Abort where the set has one, and OK where it is the sole answer.
    // Swapping the default button changes none of these.
    const Case cases[] = {
        { mbYesNo, true, mrNo },
        { mbYesNo, false, mrNo },
        { mbOK, true, mrOk },
        { mbOK, false, mrOk },
        { mbYesNoCancel, true, mrCancel },
        { mbYesNoCancel, false, mrCancel },
        { mbOKCancel, true, mrCancel },
        { mbOKCancel, false, mrCancel },
        { mbAbortIgnore, true, mrAbort },
        { mbAbortIgnore, false, mrAbort },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + (c.firstIsDefault ? ", first default" : ", second default"));
        // The focused button, the default one, gets the key.
        AnswerNextModal([](QWidget* m) { QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape); });
        bool flag = false;
        EXPECT_EQ(ZelMessageDlgEx("Text", mtConfirmation, c.buttons, flag, taCenter, "", c.firstIsDefault, true,
                                  nullptr),
                  c.result);
    }
}

TEST_F(ZelMessageDlgTest, CustomCaptionsApplyOnlyWhenTheListCoversTheRow)
{
    const TStringList two { "&Keep", "&Drop" };
    struct Case {
        TMsgDlgButtons buttons;
        const char* first;
        const char* expected;
    };
    // Two captions cover Yes/No, and also OK alone, which takes the first. Yes/No/Cancel needs
    // three, so the list is ignored as a whole and even its first button keeps "&Yes".
    const Case cases[] = {
        { mbYesNo, "BitYes", "&Keep" },
        { mbYesNoCancel, "BitYes2", "&Yes" },
        { mbOK, "BitOk", "&Keep" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        QString caption;
        AnswerNextModal([&](QWidget* m) {
            caption = button(m, c.first)->text();
            m->close();
        });
        bool flag = false;
        ZelMessageDlgEx("Text", mtConfirmation, c.buttons, flag, taCenter, "Title", true, true, &two);
        EXPECT_EQ(caption, c.expected);
    }
}

TEST_F(ZelMessageDlgTest, TitlesAndTextFollowTheKind)
{
    struct Case {
        uint8_t kind;
        const char* title;
    };
    // Kinds 0 and 1 have titles of their own; both 2 and the out-of-range 7 give "Information".
    const Case cases[] = { { 0, "Warning" }, { 1, "Error" }, { 2, "Information" }, { 7, "Information" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString title, text;
        AnswerNextModal([&](QWidget* m) {
            title = m->windowTitle();
            text = box(m)->LabMessage->toPlainText();
            button(m, "BitOk")->click();
        });
        // A percent sign in a plain message is text, not a format.
        ZelShowMessage("Line 1\rUsing 50% of memory", c.kind);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, "Line 1\nUsing 50% of memory");
    }
}

TEST_F(ZelMessageDlgTest, MessageAreaFitsTheText)
{
    int oneLine = 0, manyLines = 0;
    bool scrolls = false;
    AnswerNextModal([&](QWidget* m) {
        oneLine = box(m)->LabMessage->height();
        m->close();
    });
    ZelShowMessage("One line");
    std::string tall;
    // 500 lines are meant to exceed the screen, so the box has to stop growing and scroll instead.
    for (int i = 0; i < 500; ++i)
        tall += "line\r\n";
    AnswerNextModal([&](QWidget* m) {
        manyLines = m->height();
        scrolls = box(m)->LabMessage->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        m->close();
    });
    ZelShowMessage(tall);
    EXPECT_EQ(oneLine, 40);
    EXPECT_TRUE(scrolls);
    EXPECT_LE(manyLines, QApplication::primaryScreen()->geometry().height());
}

TEST_F(ZelMessageDlgTest, BoxWithoutWaitingStaysOnTopUntilOk)
{
    // The last argument makes the call return at once, so the box is looked up among the top-level
    // windows instead of being answered by a callback.
    ZelShowMessage("Saved.", 2, taCenter, false);
    TForZelMessageDlg* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = dynamic_cast<TForZelMessageDlg*>(w); dlg && dlg->isVisible())
            shown = dlg;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(shown->cbDoNotDisplayAgain->isVisible());
    // The click may delete the box or only hide it. The QPointer turns null on deletion, so the
    // check holds in both cases without touching a dead object.
    QPointer<TForZelMessageDlg> watch = shown;
    shown->BitOk->click();
    EXPECT_FALSE(watch && watch->isVisible());
}

TEST_F(ZelMessageDlgTest, FormatFailureIsLoggedAndShowsNothing)
{
    // Switched on before the failing calls, so their entries reach the log read below.
    EnableDebugLog();
    bool shown = false;
    QPointer<QTimer> guard = AnswerNextModal([&](QWidget* m) {
        shown = true;
        m->close();
    });
    // Two kinds of failure: text given for %d, then one argument for two %s. The log is searched
    // for the unexpanded format, and the question counts as not confirmed.
    ZelShowMessageFmt("Port %d is closed", { FormatArg("eth0") });
    EXPECT_FALSE(ZelConfirmFmt("Delete %s and %s?", { FormatArg("a") }));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    delete guard.data();
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("Port %d is closed"), std::string::npos) << log;
    EXPECT_NE(log.find("Delete %s and %s?"), std::string::npos) << log;
}

TEST_F(ZelMessageDlgTest, WarningWithAbortAndIgnoreIsTrueOnIgnoreOnly)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        bool ignored;
    };
    const Case cases[] = {
        { "Ignore", [](QWidget* m) { button(m, "BitIgnore")->click(); }, true },
        { "Abort", [](QWidget* m) { button(m, "BitAbort")->click(); }, false },
        { "title-bar close", [](QWidget* m) { m->close(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shownText;
        AnswerNextModal([&](QWidget* m) {
            // Another kind of window leaves the text empty, which the check after the call
            // reports.
            shownText = box(m) ? box(m)->windowTitle() : QString();
            EXPECT_FALSE(m->findChild<QCheckBox*>() && m->findChild<QCheckBox*>()->isVisible());
            // Comes last because it closes the box that the lines above inspect.
            c.answer(m);
        });
        EXPECT_EQ(ZelWarningAbortIgnore("The address 10.0.0.300 is not valid: keep it?", taLeftJustify), c.ignored);
        EXPECT_FALSE(shownText.isEmpty());
    }
    bool shown = false;
    QPointer<QTimer> guard = AnswerNextModal([&](QWidget* m) {
        shown = true;
        m->close();
    });
    // An empty warning counts as not ignored, the same result as Abort.
    EXPECT_FALSE(ZelWarningAbortIgnore("", taCenter));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    delete guard.data();
}
