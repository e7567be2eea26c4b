// The blinking label driven through its timer's events (no wall time): the
// phases alternate from a shown start, the state changes are reported, off
// leaves the text shown, hiding the label pauses its timer.

#include "firewall/modules/Antivirus/src/ZELFlashLabel.h"

#include "compo/tests/TestApp.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {

struct TReport {
    bool state;
    int visible, hide;
    QString caption;
    bool operator==(const TReport&) const = default;
};

class FlashLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        label = std::make_unique<TFlashLabel>();
        label->setText("Viral database update process is running on the firewall...");
        label->FlashParams = {500, 100};
        label->OnFlashStateChange = [this](bool state, const TFlashParams& params, const QString& caption) {
            reports.push_back({state, params.Visible, params.Hide, caption});
        };
        label->show();
    }
    // One phase ends, as the timer would end it.
    void Tick()
    {
        ASSERT_TRUE(label->Running());
        QTimerEvent event(label->TimerId());
        QCoreApplication::sendEvent(label.get(), &event);
    }

    std::unique_ptr<TFlashLabel> label;
    std::vector<TReport> reports;
};

TEST_F(FlashLabelTest, TheDefaultsAreAShortHiddenAndALongShownPhase)
{
    TFlashLabel fresh;
    EXPECT_EQ(fresh.FlashParams.Visible, 1000);
    EXPECT_EQ(fresh.FlashParams.Hide, 200);
    EXPECT_FALSE(fresh.Flash());
    EXPECT_TRUE(fresh.TextShown());
}

TEST_F(FlashLabelTest, OnAlternatesFromAShownStartAndReportsEachChange)
{
    label->SetFlash(true);
    EXPECT_TRUE(label->TextShown());
    // The first wait is the hidden phase's length, then the text stays on
    // for the shown phase: the first shown phase lasts both.
    const bool expected[] = {true, false, true, false, true};
    for (bool shown : expected) {
        Tick();
        EXPECT_EQ(label->TextShown(), shown);
    }
    label->SetFlash(true);
    EXPECT_TRUE(label->TextShown());
    label->SetFlash(false);
    EXPECT_TRUE(label->TextShown());
    EXPECT_FALSE(label->Running());
    EXPECT_TRUE(label->isVisible());
    const QString caption = label->text();
    EXPECT_EQ(reports, (std::vector<TReport>{{true, 500, 100, caption}, {true, 500, 100, caption},
                                             {false, 500, 100, caption}}));
}

TEST_F(FlashLabelTest, HidingPausesTheBlinkingAndShowingResumesIt)
{
    label->SetFlash(true);
    Tick();
    Tick();
    EXPECT_FALSE(label->TextShown());
    label->hide();
    EXPECT_FALSE(label->Running());
    EXPECT_TRUE(label->Flash());
    label->show();
    EXPECT_TRUE(label->Running());
    Tick();
    EXPECT_TRUE(label->TextShown());
}

} // namespace
