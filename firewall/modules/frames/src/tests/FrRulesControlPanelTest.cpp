// The control panel beside a rules grid: its mode buttons kept in step with
// the frame whichever side changes the mode, and its new separator.

#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/tests/DemoRulesFrame.h"

#include "commonlib/ZelColors.h"
#include "compo/tests/TestApp.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using demo::TDemoFrame;
using demo::TDemoRule;

class RulesControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        auto rule = std::make_unique<TDemoRule>();
        rules.Add(std::move(rule));
        frame.Setup(nullptr, &rules, true, false);
        frame.OnModeChanged = [this](QObject*) { ++modeChanges; };
    }
    // Which mode button is the one shown: "expanded" leads to the expanded mode.
    std::string Shown() const
    {
        const bool toExpanded = !panel.bExpandedMode->isHidden();
        EXPECT_NE(toExpanded, !panel.bNormalMode->isHidden()) << "exactly one mode button";
        return toExpanded ? "expanded" : "normal";
    }
    TRulesConfig rules;
    TDemoFrame frame;
    TfrmRulesControlPanel panel;
    int modeChanges = 0;
};

TEST_F(RulesControlPanelTest, TheModeButtonsFollowTheFrameWhicheverSideSwitches)
{
    panel.Setup(&frame, true, true);
    ASSERT_FALSE(frame.IsExpandedMode());
    EXPECT_EQ(Shown(), "expanded");
    panel.SyncMode(false);
    EXPECT_EQ(modeChanges, 0) << "already normal";

    panel.bExpandedMode->click();
    EXPECT_TRUE(frame.IsExpandedMode());
    EXPECT_EQ(Shown(), "normal");
    panel.SyncMode(true);
    EXPECT_EQ(modeChanges, 1) << "already expanded";

    panel.bNormalMode->click();
    EXPECT_FALSE(frame.IsExpandedMode());
    EXPECT_EQ(Shown(), "expanded");
}

TEST_F(RulesControlPanelTest, WithTheModePanelHiddenTheGridsModeStillShowsOnTheButtons)
{
    panel.Setup(&frame, false, false);
    EXPECT_TRUE(panel.panMode->isHidden());
    EXPECT_TRUE(panel.panSeparator->isHidden());
    frame.SetExpandedMode(true);
    EXPECT_EQ(Shown(), "normal");
    EXPECT_EQ(modeChanges, 1) << "the swap raises no second change";
    frame.SetExpandedMode(false);
    EXPECT_EQ(Shown(), "expanded");
}

TEST_F(RulesControlPanelTest, ANewSeparatorTakesTheDialogsValuesAndCancelInsertsNothing)
{
    panel.Setup(&frame, true, true);
    AnswerNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("bCancel")->click(); });
    panel.bAddSep->click();
    EXPECT_EQ(rules.Count(), 1);

    AnswerNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("bOK")->click(); });
    panel.bAddSep->click();
    ASSERT_EQ(rules.Count(), 2);
    const TRule& separator = *rules.GetRule(0);
    EXPECT_TRUE(separator.Separator) << "before the focused rule";
    EXPECT_EQ(separator.Comment, "<empty>");
    EXPECT_EQ(separator.Color, TColor(0xFFE8E8));
}

} // namespace
