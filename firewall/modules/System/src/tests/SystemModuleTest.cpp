// The system module library through its binding, against the emulated
// appliance: each export's command lines for both command forms and the
// answers decoded by the matching reader.

#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"
#include "firewall/modules/src/OFirewallSession.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SystemModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { TestApp(); }

    void Start(int commandVersion = 9)
    {
        StartAppliance([commandVersion](appliance::Config& c) {
            c.commandVersion = commandVersion;
            c.date = "2026-12-27 06:30:00";
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        mark = Received().size();
    }

    // An answer handler that keeps the identifier of each answer it gets.
    TAnswerHandler Recorder()
    {
        return [this](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&, TResponseCategory) {
            tags.push_back(tag);
        };
    }

    bool Answered() { return sessiontest::RunEventsUntil([this] { return !tags.empty(); }); }

    size_t mark = 0;
    std::vector<int32_t> tags;
};

TEST_F(SystemModuleTest, QueuedReadsReachTheHandlerAndTheirReadersDecodeThem)
{
    Start();
    const TAnswerHandler handler = Recorder();
    struct Case {
        const char* what;
        std::function<bool()> send;
        const char* line;
        int32_t number;
        std::function<void()> check;
    };
    const Case cases[] = {
        { "properties", [&] { return ISystem::SystemProp(session.get(), &handler); }, "SYSTEM PROPERTY", 2,
            [&] {
                TFirewallProperties properties;
                ISystem::FillFwProp(&properties, session.get());
                EXPECT_EQ(properties.SerialNumber, appliance::Config().serial);
                EXPECT_EQ(properties.Model, "Emulated appliance");
                EXPECT_EQ(properties.FirmwareVersion, "9.1.0");
                EXPECT_EQ(properties.Ethernet, 4);
                EXPECT_EQ(properties.ModelCode, 0);
            } },
        { "partitions", [&] { return ISystem::SystemCloneCallBack(session.get(), &handler); }, "SYSTEM CLONE", 3,
            [&] {
                uint8_t partition = 9;
                std::string other;
                TDateTime lastSave = 0;
                ISystem::FillSystemClone(&partition, &other, &lastSave, session.get());
                EXPECT_EQ(partition, 1);
                EXPECT_EQ(other, "9.0.2.0");
                EXPECT_EQ(FormatDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", lastSave), "2026-12-01 03:00:00");
            } },
        { "date", [&] { return ISystem::SystemDate(session.get(), &handler); }, "SYSTEM DATE", 10,
            [&] {
                TDateTime date = 0;
                ISystem::FillSystemDate(&date, session.get());
                EXPECT_EQ(FormatDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", date), "2026-12-27 06:30:00");
            } },
        { "time zone", [&] { return ISystem::SystemTimeZoneGetCallBack(session.get(), &handler); },
            "SYSTEM TIMEZONE GET", 14,
            [&] {
                std::string region, city, offset;
                ISystem::FillSystemTimeZone(&region, &city, &offset, session.get());
                EXPECT_EQ(region, "Europe");
                EXPECT_EQ(city, "Paris");
                EXPECT_EQ(offset, "+0100");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tags.clear();
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(Answered()) << Trace();
        EXPECT_THAT(tags, ElementsAre(5 * 4096 + c.number));
        EXPECT_THAT(ReceivedSince(mark), ElementsAre(c.line));
        c.check();
    }
}

TEST_F(SystemModuleTest, CommandsSentAndWaitedForByCommandVersion)
{
    struct Case {
        const char* what;
        int commandVersion;
        std::function<bool(TFirewallSession*)> send;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { "copy, current form", 9, [](TFirewallSession* s) { return ISystem::SystemCloneDump(s, 0, nullptr); },
            { "SYSTEM CLONE type=DUMP fwserial=local" } },
        { "boot sectors, current form", 8, [](TFirewallSession* s) { return ISystem::SystemCloneDump(s, 1, nullptr); },
            { "SYSTEM CLONE type=BOOTDUMP fwserial=local" } },
        { "copy, older form", 7, [](TFirewallSession* s) { return ISystem::SystemCloneDump(s, 0, nullptr); },
            { "SYSTEM CLONE DUMP" } },
        { "boot sectors, older form", 5, [](TFirewallSession* s) { return ISystem::SystemCloneDump(s, 1, nullptr); },
            { "SYSTEM CLONE BOOTDUMP" } },
        { "halt", 9, [](TFirewallSession* s) { return ISystem::SystemHalt(s); }, { "SYSTEM HALT" } },
        { "LEDs", 9, [](TFirewallSession* s) { return ISystem::SystemClearLed(s); }, { "SYSTEM LED ACK" } },
        { "properties into the session", 9, [](TFirewallSession* s) {
             return ISystem::SystemProp(s, nullptr) && s->Properties.Model == "Emulated appliance";
         },
            { "SYSTEM PROPERTY" } },
        { "system data", 7, [](TFirewallSession* s) {
             return ISystem::LoadSystemDatas(s) && s->Properties.FirmwareVersion == "9.1.0";
         },
            { "SYSTEM PROPERTY", "SYSTEM OPTION" } },
        { "date read at once", 9, [](TFirewallSession* s) {
             TDateTime date = 0;
             return ISystem::SystemDateGet(s, &date)
                 && FormatDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", date) == "2026-12-27 06:30:00";
         },
            { "SYSTEM DATE" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.commandVersion);
        EXPECT_TRUE(c.send(session.get())) << Trace();
        EXPECT_THAT(ReceivedSince(mark), ElementsAreArray(c.sent));
        TearDown();
    }
}

TEST_F(SystemModuleTest, AnUnreadableDateIsNoDate)
{
    StartAppliance([](appliance::Config& c) { c.faults.push_back({ "SYSTEM DATE", appliance::FaultKind::Malformed, 0 }); });
    ASSERT_TRUE(session->Connect()) << Trace();
    TDateTime date = 12;
    EXPECT_FALSE(ISystem::SystemDateGet(session.get(), &date));
    EXPECT_EQ(date, 12);
}

TEST_F(SystemModuleTest, RebootTakesTheApplianceDownAndItComesBack)
{
    StartAppliance([](appliance::Config& c) { c.rebootMs = 300; });
    ASSERT_TRUE(session->Connect()) << Trace();
    EXPECT_TRUE(ISystem::SystemReboot(session.get(), nullptr)) << Trace();
    EXPECT_TRUE(LastReceivedBecomes("SYSTEM REBOOT"));
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return !emulator->serving(); }));
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return emulator->serving(); }));
    auto again = NewSession("admin", "admin");
    EXPECT_TRUE(again->Connect());
}

TEST_F(SystemModuleTest, PartitionRebootWindowGivesThePartitionChosen)
{
    struct Case {
        const char* what;
        const char* choose; // the radio button clicked, or none
        bool accept;
        bool result;
        int32_t partition;
    };
    const Case cases[] = {
        { "the backup partition", "rbBackup", true, true, 2 },
        { "the running one, as offered", nullptr, true, true, 1 },
        { "cancelled", "rbBackup", false, false, -1 },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString caption, running;
        AnswerNextModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            running = modal->findChild<QLabel*>("lblCurrent")->text();
            if (c.choose)
                modal->findChild<QRadioButton*>(c.choose)->click();
            modal->findChild<QPushButton*>(c.accept ? "bOK" : "bCancel")->click();
        });
        int32_t partition = -1;
        EXPECT_EQ(ISystem::EditBootPartition(session.get(), &partition), c.result);
        EXPECT_EQ(partition, c.partition);
        EXPECT_EQ(caption, "Partition reboot");
        EXPECT_EQ(running, "Main");
        EXPECT_THAT(ReceivedSince(mark), ElementsAre("SYSTEM CLONE"));
    }
}

} // namespace
