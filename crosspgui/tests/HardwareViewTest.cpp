#include "crosspgui/systemviews/HardwareDialog.h"
#include "crosspgui/systemviews/HardwareWidget.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/trafficviews/TrafficViews.h"

#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// The hardware view over one emulated appliance with the system views'
// kinds and the interfaces (which carry the 3G modem).
class HardwareViewTest : public SystemViewsFixture
{
protected:
    void installKinds() override
    {
        SystemViews::installTemplates();
        TrafficViews::installTemplates();
    }
    void TearDown() override
    {
        delete dialog;
        SystemViewsFixture::TearDown();
    }
    // The properties first (the RAID and card kinds wait for them), then
    // the hardware kinds.
    bool hardwareFed() const
    {
        return fed({SystemViews::PropertiesRow, SystemViews::RaidRow, SystemViews::CryptoCardRow,
                    TrafficViews::InterfacesRow, SystemViews::SystemDiskRow});
    }
    void open()
    {
        dialog = new HardwareDialog;
        dialog->setClientId(ClientSelection(client()));
        dialog->show();
    }
    template <typename Widget = QLabel>
    Widget* part(const char* name) const
    {
        return dialog->hardwareWidget()->findChild<Widget*>(QLatin1String(name));
    }
    bool shown(const char* name) const { return !part<QGroupBox>(name)->isHidden(); }
    static QImage imageOf(const char* path, int size) { return QIcon(QLatin1String(path)).pixmap(size, size).toImage(); }
    QImage pictureOf(const char* name) const { return part(name)->pixmap().toImage(); }

    QPointer<HardwareDialog> dialog;
};

} // namespace

// The boxes follow the properties and the answers: a missing modem, card,
// RAID or disk list hides its box; the card's error shows in red with the
// warning picture; the modem shows its operator and level.
TEST_P(HardwareViewTest, EachBoxShowsItsHardwareOrHides)
{
    const struct {
        const char* raid;
        const char* card;
        const char* stateError;
        const char* symError;
        const char* modemOperator;
        const char* quality;
        bool modem;
        const char* operatorText;
        const char* signal;
    } cases[] = {
        {"1", "1", "", "", "TestNet", "4", true, "TestNet", ":/Resources/16x16/3g-signal-4.png"},
        {"0", "1", "DMA timeout", "AES engine stalled", "unknown", "3", true, "Gprs device is unplugged",
         ":/Resources/16x16/3g-signal-0.png"},
        {"1", "0", "", "AES engine stalled", "Roamer", "5", true, "Roamer", ":/Resources/16x16/3g-signal-5.png"},
        {"0", "0", "", "", "", "", false, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.raid) + c.card + c.symError + c.modemOperator);
        scenario().properties().setProperty("Raid", c.raid);
        scenario().properties().setProperty("CryptoCard", c.card);
        scenario().cryptoCard().setErrors(c.stateError, c.symError);
        if (*c.modemOperator)
            scenario().modem().set(c.modemOperator, c.quality);
        scenario().modem().setPresent(c.modem);
        ASSERT_TRUE(hardwareFed());
        open();

        const bool raid = std::string(c.raid) == "1";
        const bool card = std::string(c.card) == "1";
        const bool error = *c.stateError || *c.symError;
        EXPECT_EQ(shown("gbRaid"), raid);
        if (raid) {
            const auto* tree = part<QTreeView>("tvRaid");
            ASSERT_GT(tree->model()->rowCount(), 0);
            EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
        }
        EXPECT_EQ(shown("gbCryptocard"), card);
        if (card) {
            EXPECT_EQ(shown("gbCryptoCardError"), error);
            const QString state = part("labCryptoState")->text();
            // The emulated card is disabled while it reports a state error.
            EXPECT_TRUE(state.startsWith(*c.stateError ? "Cryptographic card is disabled." : "Cryptographic card is enabled."))
                << state.toStdString();
            EXPECT_EQ(state.contains(QStringLiteral("Error occured ! (state error: %1)").arg(c.stateError)), error);
            EXPECT_EQ(state.contains("#ff0000"), error);
            EXPECT_EQ(pictureOf("imgCryptoState"), error ? imageOf(":/Resources/16x16/warning.png", 16)
                                                         : imageOf(":/Resources/12x12/led_green.png", 12));
            EXPECT_EQ(part("labDESRequestValue")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            EXPECT_EQ(part("labSymErrorValue")->text(), c.symError);
            EXPECT_EQ(part("labLibVersionValue")->text(), "4.2.1");
            // 250 DES requests more at each query.
            const int requests = part("labDESRequestValue")->text().toInt();
            EXPECT_TRUE(requests > 0 && requests % 250 == 0) << requests;
        }
        EXPECT_EQ(shown("gbGprs"), c.modem);
        if (c.modem) {
            EXPECT_EQ(part("labOperatorValue")->text(), c.operatorText);
            EXPECT_EQ(pictureOf("labGprsSignalQualityIcon"), imageOf(c.signal, 16));
        }
        // Command set 9 reports two disks, 8 none.
        EXPECT_EQ(shown("gbDisks"), GetParam() >= 9);
        delete dialog;
    }
}

// A notice whose changed flag is false leaves the box as it was; the
// interfaces' notice always redraws the modem.
TEST_P(HardwareViewTest, UnchangedNoticesLeaveTheBoxes)
{
    scenario().properties().setProperty("Raid", "1");
    ASSERT_TRUE(hardwareFed());
    open();
    ASSERT_TRUE(shown("gbRaid"));
    scenario().properties().setProperty("Raid", "0");
    scenario().modem().setPresent(false);
    ASSERT_TRUE(fed({SystemViews::PropertiesRow}));
    HardwareWidget* widget = dialog->hardwareWidget();
    widget->updateRaid(false);
    EXPECT_TRUE(shown("gbRaid"));
    widget->updateRaid(true);
    EXPECT_FALSE(shown("gbRaid"));
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow}));
    EXPECT_FALSE(shown("gbGprs"));
}

// Refresh asks the appliance what the five kinds ask and nothing else.
TEST_P(HardwareViewTest, RefreshAsksTheFiveKinds)
{
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    ASSERT_TRUE(hardwareFed());
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->windowTitle().contains("updating"); }, 20000));
    const size_t from = mark();
    dialog->refreshButtonClick();
    // The high-availability kind asks in the form of its command set.
    std::set<std::string> expected = {"config ha show", "ha info", "monitor raid", "monitor cryptocard all",
                                      "monitor interface", "monitor gprs"};
    if (GetParam() >= 9) {
        expected.insert("SYSTEM LOGDISK LIST");
        expected.insert("SYSTEM LOGDISK STATE");
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::set<std::string> got;
            for (const std::string& line : commandsSince(from))
                got.insert(line);
            return std::includes(got.begin(), got.end(), expected.begin(), expected.end());
        },
        20000));
    std::vector<std::string> lines = commandsSince(from);
    std::set<std::string> got(lines.begin(), lines.end());
    EXPECT_EQ(got, expected);
}

// The picture of the view: a modem at level 4, a card in error, an array
// being rebuilt and two log disks (scripts/system-views-screenshot.sh).
TEST_P(HardwareViewTest, DrawsTheView)
{
    if (GetParam() < 9)
        GTEST_SKIP() << "drawn with the log disks of command set 9";
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    scenario().cryptoCard().setErrors("DMA timeout", "AES engine stalled");
    scenario().raid().setReconstruction(42);
    ASSERT_TRUE(hardwareFed());
    open();
    dialog->resize(760, 720);
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hardware-view.png")));
}

INSTANTIATE_TEST_SUITE_P(CommandSets, HardwareViewTest, ::testing::Values(8, 9));
