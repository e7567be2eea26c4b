/*
 * Runs a session against the test appliance with the library's own windows installed, checking
 * which boxes and wait windows come up. TBoxAnswerer polls for a modal box, has Describe record it
 * and then answers it, all while the session call that opened the box is still blocked. When the
 * call returns, the tests compare the recorded boxes, and in places the commands the appliance
 * received, with what they expect.
 */
#include "compo/ZelSessionUi.h"

#include "compo/FNewWaitForm.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelMessageDlgHtml.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The wait windows of the program that are up.
std::vector<TCustomforWait*> VisibleWaitWindows()
{
    std::vector<TCustomforWait*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* wait = dynamic_cast<TCustomforWait*>(widget); wait && wait->isVisible())
            shown.push_back(wait);
    return shown;
}

// What a box showed when it came up.
struct TBoxSeen {
    bool html;
    std::string title;
    std::string text;
    Qt::Alignment alignment;
    std::string defaultButton;
    bool waitWindowUp;
};

// Must run before the box is answered, because it reads live state, including whether a wait
// window is up behind the box. A modal window of neither known class leaves the text empty.
TBoxSeen Describe(QWidget* modal)
{
    TBoxSeen seen { false, modal->windowTitle().toStdString(), {}, {}, {}, !VisibleWaitWindows().empty() };
    // Buttons of unused rows exist but are hidden, so being the default isn't enough; the button
    // must be visible too.
    for (QPushButton* button : modal->findChildren<QPushButton*>())
        if (button->isVisible() && button->isDefault())
            seen.defaultButton = button->objectName().toStdString();
    if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
        seen.text = box->LabMessage->toPlainText().toStdString();
        seen.alignment = box->LabMessage->document()->defaultTextOption().alignment();
    } else if (auto* report = dynamic_cast<TforHtmlDialog*>(modal)) {
        seen.html = true;
        seen.text = report->izHtmlInfo->Caption();
    }
    return seen;
}

// Answers every modal box of the library while it lives, recording what each showed.
class TBoxAnswerer {
public:
    explicit TBoxAnswerer(std::function<void(QWidget*)> answer)
    {
        // The timer also fires inside the event loop of a modal box, which is how a blocked call
        // gets its answer. A box that survived its answer would be recorded again at the next
        // tick, so the checks for one entry also catch that.
        timer_.setInterval(1);
        // Capturing this is sound because the timer is a member: it is destroyed with the
        // answerer, and before the vector it fills.
        QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen.push_back(Describe(modal));
                answer(modal);
            }
        });
        timer_.start();
    }

    std::vector<TBoxSeen> seen;

private:
    QTimer timer_;
};

// Return goes to the focused widget, so a test using this accepts the box's default answer.
const auto pressDefault
    = [](QWidget* modal) { QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return); };

class ZelSessionUiTest : public sessiontest::ApplianceSessionTest {
protected:
    // The application comes first, as widgets need it, and the library's windows are installed
    // before the session connects. A failed connection ends the test here, before its body runs.
    void SetUp() override
    {
        TestApp();
        InstallZelSessionUi();
        StartAppliance();
        ASSERT_TRUE(session->Connect()) << Trace();
    }
};

TEST_F(ZelSessionUiTest, WarningAnswerShowsOneWarningReport)
{
    TBoxAnswerer boxes(pressDefault);
    session->EnableErrorMessages(true);
    TCommandDomain domain(session.get());
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));

    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].html);
    EXPECT_EQ(boxes.seen[0].title, CommonText("Warning"));
    EXPECT_NE(boxes.seen[0].text.find("Object host1 is not used (00700700)"), std::string::npos) << boxes.seen[0].text;
    // The harness's own list of boxes stays empty, so the report came from the library alone.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ZelSessionUiTest, NestedWaitsKeepTheWindowUpAndMessagesHideIt)
{
    IWaitForm* wait = session->WaitForm();
    ASSERT_NE(wait, nullptr);
    wait->ShowWait("Reading the objects...");
    // A second show without a text reuses the same window and replaces the first text with the
    // standard one.
    wait->ShowWait(std::nullopt);
    ASSERT_EQ(VisibleWaitWindows().size(), 1u);
    TCustomforWait* window = VisibleWaitWindows()[0];
    EXPECT_EQ(window->labInfo->text().toStdString(), TranslateResourceString("Wait please..."));

    struct Case {
        int kind;
        int alignment;
        const char* title;
        Qt::Alignment shown;
    };
    // Alignments 0, 1 and 2 mean left, right and centre. The last case is out of range in both
    // columns and gets "Information" and centre.
    const Case cases[] = {
        { 0, 0, "Warning", Qt::AlignLeft },
        { 1, 1, "Error", Qt::AlignRight },
        { 2, 2, "Information", Qt::AlignHCenter },
        { 7, 9, "Information", Qt::AlignHCenter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Made anew for each case, so that the list starts empty and holds just this case's box.
        TBoxAnswerer boxes(pressDefault);
        session->ShowMessage("Line one\r\nline 100%", c.kind, c.alignment);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_FALSE(boxes.seen[0].html);
        EXPECT_EQ(boxes.seen[0].title, CommonText(c.title));
        EXPECT_EQ(boxes.seen[0].text, "Line one\nline 100%");
        // The mask drops the vertical bits, which would otherwise spoil the comparison.
        EXPECT_EQ(boxes.seen[0].alignment & Qt::AlignHorizontal_Mask, c.shown);
        EXPECT_EQ(boxes.seen[0].defaultButton, "BitOk");
        // The wait window is hidden while the message is up and back once it is answered.
        EXPECT_FALSE(boxes.seen[0].waitWindowUp);
        EXPECT_TRUE(window->isVisible());
    }

    // Shows are counted: after two, the first hide leaves the window up and the second takes it
    // down.
    wait->HideWait(false);
    EXPECT_TRUE(window->isVisible());
    wait->HideWait(false);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(wait->IsVisible());
}

TEST_F(ZelSessionUiTest, ModifyQuestionDefaultsToNo)
{
    ASSERT_TRUE(session->RequestPrivilege(false, false, false));
    {
        // The inner block ends this answerer before the next one is made; two alive at once would
        // both try to answer the same box.
        TBoxAnswerer boxes(pressDefault);
        EXPECT_FALSE(session->EnsureModifyPrivilege(false));
        ASSERT_EQ(boxes.seen.size(), 1u);
        std::string question = GlobalTranslationContainer().GetMessage(1779);
        std::erase(question, '\r'); // the box breaks lines at "\r\n"
        EXPECT_EQ(boxes.seen[0].text, question);
        EXPECT_EQ(boxes.seen[0].title, CommonText("Confirmation"));
        EXPECT_EQ(boxes.seen[0].defaultButton, "BitNo");
        EXPECT_EQ(boxes.seen[0].alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // With No, the last command is still "MODIFY off", so nothing was sent after the question.
        // Yes, further down, sends "MODIFY on force".
        EXPECT_EQ(Received().back(), "MODIFY off");
    }
    TBoxAnswerer boxes([](QWidget* modal) { modal->findChild<QPushButton*>("BitYes")->click(); });
    EXPECT_TRUE(session->EnsureModifyPrivilege(false));
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(Received().back(), "MODIFY on force");
    EXPECT_TRUE(VisibleWaitWindows().empty());
}

TEST_F(ZelSessionUiTest, ProgressBeyondTheBarRangeKeepsItsShare)
{
    IWaitForm* wait = session->WaitForm();
    wait->ShowWait("Sending the update...");
    wait->SetProgressVisible(true);
    struct Case {
        int64_t position, maximum;
        int percent;
    };
    // QProgressBar counts in int, which ends at 2147483647, so the last two cases can't be passed
    // through as they are. What must survive is the share: 3 of 6 thousand million is 50 percent.
    const Case cases[] = {
        { 250, 1000, 25 },
        { 3'000'000'000, 6'000'000'000, 50 },
        { 9'000'000'000'000, 12'000'000'000'000, 75 },
    };
    TCustomforWait* window = VisibleWaitWindows().at(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        wait->SetProgress(c.position, 0, c.maximum);
        // Guards the division below against zero.
        ASSERT_GT(window->ProgressBar->maximum(), 0);
        EXPECT_EQ(window->ProgressBar->minimum(), 0);
        // Multiplying as long long avoids overflow. The division truncates, so a share even
        // slightly too low, such as 49.9, would give 49 and fail.
        EXPECT_EQ(100LL * window->ProgressBar->value() / window->ProgressBar->maximum(), c.percent);
    }
    wait->HideWait(true);
    EXPECT_TRUE(VisibleWaitWindows().empty());
}

TEST_F(ZelSessionUiTest, DisabledWaitWindowShowsNothing)
{
    // A wait form created with false accepts the same calls but never puts up a window.
    std::unique_ptr<IWaitForm> wait = SessionUi()->CreateWaitForm(false);
    wait->ShowWait("Hidden");
    EXPECT_FALSE(wait->IsVisible());
    EXPECT_TRUE(VisibleWaitWindows().empty());
    wait->HideWait(true);
}

} // namespace
