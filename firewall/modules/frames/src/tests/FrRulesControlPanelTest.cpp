// The control panel beside a rules grid: its mode buttons kept in step with
// the frame whichever side changes the mode, and its new separator.

#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/tests/DemoRulesFrame.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelColors.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using demo::TDemoFrame;
using demo::TDemoRule;

// Joins a panel to an editable frame holding one rule, with no session. Each test calls the
// panel's Setup itself, since its two flags decide which parts are shown.
class RulesControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        rules.Add(std::make_unique<TDemoRule>());
        frame_ = std::make_unique<TDemoFrame>();
        panel_ = std::make_unique<TfrmRulesControlPanel>();
        frame_->Setup(nullptr, &rules, true, false);
        // Attached after Setup, so anything the frame might raise while being set up is not
        // counted.
        frame_->OnModeChanged = [this](QObject*) { ++modeChanges; };
    }
    // Which mode button is the one shown: "expanded" leads to the expanded mode.
    std::string Shown() const
    {
        // The windows are never shown, so isVisible would be false for both buttons; isHidden
        // tells which one was hidden explicitly.
        const bool toExpanded = !panel_->bExpandedMode->isHidden();
        EXPECT_NE(toExpanded, !panel_->bNormalMode->isHidden()) << "exactly one mode button";
        return toExpanded ? "expanded" : "normal";
    }
    // The frame is given the address of this list, which is declared first and so outlives it.
    TRulesConfig rules;
    // Made once the application is there; the panel goes first.
    std::unique_ptr<TDemoFrame> frame_;
    std::unique_ptr<TfrmRulesControlPanel> panel_;
    int modeChanges = 0;
};

TEST_F(RulesControlPanelTest, TheModeButtonsFollowTheFrameWhicheverSideSwitches)
{
    panel_->Setup(frame_.get(), true, true);
    ASSERT_FALSE(frame_->IsExpandedMode());
    EXPECT_EQ(Shown(), "expanded");
    // Asking for the mode already in force must neither raise the event nor swap the buttons.
    panel_->SyncMode(false);
    EXPECT_EQ(modeChanges, 0) << "already normal";

    panel_->bExpandedMode->click();
    EXPECT_TRUE(frame_->IsExpandedMode());
    EXPECT_EQ(Shown(), "normal");
    // The count of one comes from the click above; this call adds nothing.
    panel_->SyncMode(true);
    EXPECT_EQ(modeChanges, 1) << "already expanded";

    panel_->bNormalMode->click();
    EXPECT_FALSE(frame_->IsExpandedMode());
    EXPECT_EQ(Shown(), "expanded");
}

TEST_F(RulesControlPanelTest, WithTheModePanelHiddenTheGridsModeStillShowsOnTheButtons)
{
    panel_->Setup(frame_.get(), false, false);
    EXPECT_TRUE(panel_->panMode->isHidden());
    EXPECT_TRUE(panel_->panSeparator->isHidden());
    frame_->SetExpandedMode(true);
    // The check reads each button's own hidden state, so it holds although the pane around them is
    // hidden.
    EXPECT_EQ(Shown(), "normal");
    EXPECT_EQ(modeChanges, 1) << "the swap raises no second change";
    frame_->SetExpandedMode(false);
    EXPECT_EQ(Shown(), "expanded");
}

TEST_F(RulesControlPanelTest, ANewSeparatorTakesTheDialogsValuesAndCancelInsertsNothing)
{
    panel_->Setup(frame_.get(), true, true);
    // The answer is arranged before the click, because the click does not return until the dialog
    // is closed.
    AnswerNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("bCancel")->click(); });
    panel_->bAddSep->click();
    EXPECT_EQ(rules.Count(), 1);

    AnswerNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("bOK")->click(); });
    panel_->bAddSep->click();
    ASSERT_EQ(rules.Count(), 2);
    // The separator takes index 0 and the rule that was there moves to 1. The dialog was accepted
    // untouched, so the caption and colour below are its defaults.
    const TRule& separator = *rules.GetRule(0);
    EXPECT_TRUE(separator.Separator) << "before the focused rule";
    EXPECT_EQ(separator.Comment, "<empty>");
    EXPECT_EQ(separator.Color, TColor(0xFFE8E8));

    // A typed caption is taken trimmed, in the code page; with RULESFRAME_SCREENSHOT_DIR set the
    // editor is saved there.
    AnswerNextModal([](QWidget* dialog) {
        // The blanks at both ends must be gone from the stored caption, while the accented
        // letters, the dash and the quotes must survive the conversion to the code page and back.
        dialog->findChild<QLineEdit*>("edCaption")->setText(QString::fromUtf8(" Entrepôt nord – accès « invités » "));
        if (const QString folder = qEnvironmentVariable("RULESFRAME_SCREENSHOT_DIR"); !folder.isEmpty())
            EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("separator-edit.png")));
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    panel_->bAddSep->click();
    // The third entry also goes in at index 0, ahead of the separator added before it.
    ASSERT_EQ(rules.Count(), 3);
    EXPECT_EQ(AnsiToQString(rules.GetRule(0)->Comment), QString::fromUtf8("Entrepôt nord – accès « invités »"));
}

} // namespace
