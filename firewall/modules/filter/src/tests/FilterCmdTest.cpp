// The filter command builder and the filter slot transfer against the
// stateful emulator: the lines sent at each command version, what the
// answers become, and the slot file the appliance receives.

#include "firewall/modules/filter/src/FilterCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

// Declared by hand with C linkage, under which the symbol carries no parameter types; the linker
// would not notice if this line and the definition disagreed.
extern "C" bool FilterShow(TFirewallSession* session, OFilterV5_0::TFilterServiceList* services);

namespace {

// CONFIG FILTER SHOW answers from the settings and CONFIG FILTER IMPLICIT from the rule lines.
// Keys are in no alphabetical order, which lets the tests see that the answer's order is kept.
constexpr const char* kFilter = R"(
[global]
StrictUsers=0
[services]
ssh=1
http=0
snmp=1
[config]
antispoofing=1
Implicit=1
icmp=0
[implicit]
line=pass from any to Firewall_in port ssh # admin
line=pass proto icmp from any to any
)";

// The rules sit between two foreign sections, and the Owner line ends in two blanks; both must
// come through a load and save untouched.
constexpr const char* kSlots = R"(
[filter]
active=1
[filter 1]
name=Office
comment=weekdays
lastmod=2026-01-02 10:11:12
line=[Header]
line=Owner="ops"  
line=[Filter]
line=# Color=E8E8FF Collapse=0 Comment="Outgoing"
line=pass log from lan to any port http # web
line=off block from any to any
line=[Trailer]
line=kept as it stands
)";

class FilterCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    // Remembers how many commands the emulator has received once the session is up, so that Sent()
    // returns only what the test itself caused.
    void Start(int version)
    {
        TestApp();
        StartApplianceWithAreas(version, { { "filter.txt", kFilter }, { "slots.txt", kSlots } });
        session->EnableErrorMessages(true);
        first = Received().size();
    }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all = Received();
        return std::vector<std::string>(all.begin() + long(first), all.end());
    }
    size_t first = 0;
};

TEST_F(FilterCmdTest, ImplicitConfigReadInAnswerOrderAndWrittenBack)
{
    Start(9);
    TFilterCmd cmd(session.get());
    TFilterShowConfig config;
    ASSERT_TRUE(cmd.ReadImplicitConfig(config));
    // Categories and services are kept apart, each in the order of the answer. StrictUsers appears
    // in neither list.
    const TFilterShowConfig read {
        { { "antispoofing", true }, { "Implicit", true }, { "icmp", false } },
        { { "ssh", true }, { "http", false }, { "snmp", true } },
    };
    EXPECT_EQ(config, read);
    EXPECT_EQ(config.EnabledServiceCount(), 2);

    // Turning icmp on and ssh off leaves snmp as the only enabled service, hence icmp=1 and
    // services=snmp in the command below. Categories are sent with their 0 or 1, services only
    // when enabled.
    config.Configs[2].Enabled = true;
    config.Services[0].Enabled = false;
    ASSERT_TRUE(cmd.WriteImplicitConfig(config));
    ASSERT_TRUE(cmd.Activate());
    TFilterShowConfig again;
    ASSERT_TRUE(cmd.ReadImplicitConfig(again));
    EXPECT_EQ(again, config);
    EXPECT_EQ(Sent(),
        (std::vector<std::string> { "CONFIG FILTER SHOW",
            "CONFIG FILTER MANAGE antispoofing=1 Implicit=1 icmp=1 services=snmp", "CONFIG FILTER ACTIVATE",
            "CONFIG FILTER SHOW" }));
}

TEST(FilterCmd, ManageLineWithoutAndWithEnabledServices)
{
    TFilterShowConfig config { { { "a", false }, { "b", true } }, { { "x", false }, { "y", false } } };
    // With no service enabled the services argument is dropped altogether and not sent empty.
    EXPECT_EQ(TFilterCmd::ManageCommand(config), "CONFIG FILTER MANAGE a=0 b=1");
    config.Services[0].Enabled = config.Services[1].Enabled = true;
    EXPECT_EQ(TFilterCmd::ManageCommand(config), "CONFIG FILTER MANAGE a=0 b=1 services=x,y");
    // A name read from the appliance stays one key of the line: a category or
    // a service holding a blank would add an argument of its own.
    for (const std::string& name : hostile::Words(true)) {
        SCOPED_TRACE(name);
        for (bool service : { false, true }) {
            // A fresh copy for each name, so that only one field at a time is bad and the refusal
            // can be put down to it.
            TFilterShowConfig hostileConfig = config;
            (service ? hostileConfig.Services[1].Name : hostileConfig.Configs[1].Name) = name;
            try {
                TFilterCmd::ManageCommand(hostileConfig);
                // "a,b" is tolerated as a category name only; within services= it would read as
                // two services, so there it has to be refused.
                if (service || name != "a,b")   // a comma is only a list's separator
                    ADD_FAILURE() << "not refused";
            } catch (const ECommandValueError& e) {
                EXPECT_TRUE(hostile::NamesField(e.what(), "Implicit rule"));
            }
        }
    }
}

TEST_F(FilterCmdTest, AFailedShowLeavesTheConfigurationAsItWas)
{
    Start(9);
    TFilterCmd cmd(session.get());
    TFilterShowConfig config { { { "kept", true } }, {} };
    // With the session closed the command cannot succeed, so the entry put in beforehand must
    // still be there after the call.
    session->Disconnect();
    EXPECT_FALSE(cmd.ReadImplicitConfig(config));
    EXPECT_EQ(config.Configs.size(), 1u);
}

TEST_F(FilterCmdTest, OldestFamilyServicesAndImplicitRules)
{
    Start(1);
    OFilterV5_0::TFilterCmd cmd(session.get());
    OFilterV5_0::TFilterServiceList services;
    ASSERT_TRUE(cmd.ReadFilterShow(services));
    EXPECT_FALSE(services.StrictUsers);
    // Of the three keys under [config] only antispoofing and icmp become items; Implicit does not,
    // and neither do the entries of [services].
    ASSERT_EQ(services.Items.size(), 2u);
    EXPECT_EQ(services.Items[0], (TFilterService { "antispoofing", true }));
    EXPECT_EQ(services.Items[1], (TFilterService { "icmp", false }));

    OFilterV5_0::TFilterConfig rules(session.get());
    ASSERT_TRUE(cmd.ReadImplicitRules(rules));
    ASSERT_EQ(rules.Count(), 2);
    EXPECT_EQ(rules.GetRule(0)->DestinationObject, "Firewall_in");
    // The text after "#" on the rule line becomes the comment, without the mark and the blank.
    EXPECT_EQ(rules.GetRule(0)->Comment, "admin");
    EXPECT_EQ(rules.GetRule(1)->Protocol, "icmp");
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG FILTER SHOW", "CONFIG FILTER IMPLICIT" }));
}

TEST_F(FilterCmdTest, FilterShowExportReadsTheOldestFamilysServices)
{
    Start(1);
    OFilterV5_0::TFilterServiceList services;
    ASSERT_TRUE(FilterShow(session.get(), &services));
    EXPECT_EQ(services.Items.size(), 2u);
    // The exported function answers a null list with false, just as it does a closed session
    // below.
    EXPECT_FALSE(FilterShow(session.get(), nullptr));
    session->Disconnect();
    EXPECT_FALSE(FilterShow(session.get(), &services));
}

TEST_F(FilterCmdTest, OldestFamilyWithoutGlobalSectionKeepsStrictUsers)
{
    StartApplianceWithAreas(1, { { "filter.txt", "[config]\nicmp=1\n" } });
    OFilterV5_0::TFilterCmd cmd(session.get());
    OFilterV5_0::TFilterServiceList services;
    // Set to the opposite of the expected result: without a [global] section the read itself must
    // turn the flag to true.
    services.StrictUsers = false;
    ASSERT_TRUE(cmd.ReadFilterShow(services));
    EXPECT_TRUE(services.StrictUsers);
}

TEST_F(FilterCmdTest, SlotRoundTripKeepsOtherSectionsAndSendsLineFeedsOnly)
{
    for (int version : { 2, 9 }) {
        SCOPED_TRACE(version);
        Start(version);
        TFilterConfig rules;
        std::string name, comment;
        // LoadSlot fills the comment before the name, while SaveSlot below takes the name first.
        // Both are strings, so the compiler would not catch a swap.
        ASSERT_TRUE(rules.LoadSlot(session.get(), 1, kScopeDefault, nullptr, comment, name));
        EXPECT_EQ(name, "Office");
        EXPECT_EQ(comment, "weekdays");
        ASSERT_EQ(rules.Count(), 3);
        // The separator line counts as rule 0, so index 2 is the block rule. Enabling it removes
        // the "off" from the saved line.
        rules.GetRule(2)->Enabled = true;
        auto* waitForm = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
        ASSERT_TRUE(rules.SaveSlot(session.get(), 4, kScopeDefault, "Copy", "of office", true));
        // Back at 0, every wait shown during the transfer has been closed again.
        EXPECT_EQ(waitForm->level, 0);
        EXPECT_NE(std::find(waitForm->texts.begin(), waitForm->texts.end(), "Getting file..."), waitForm->texts.end());
        EXPECT_EQ(Sent().back(), "CONFIG SLOT UPLOAD type=filter config=4 name=\"Copy\" comment=\"of office\"");
        const std::vector<appliance::UploadedFile> uploads = emulator->uploads();
        ASSERT_FALSE(uploads.empty());
        // The foreign sections come first and [Filter] moves to the end after an empty line. Rule
        // lines are written anew, which gives the two blanks before "# web" and the one after the
        // last rule.
        EXPECT_EQ(uploads.back().content,
            "[Header]\nOwner=\"ops\"  \n[Trailer]\nkept as it stands\n\n[Filter]\n"
            "# Color=E8E8FF Collapse=0 Comment=\"Outgoing\"\npass log from lan to any port http  # web\n"
            "block from any to any \n");
        TStringList text;
        TSlotCmd download(session.get(), kScopeLocal);
        ASSERT_TRUE(download.DownloadSlotByKind(TSlotKind::Filter, 4, kScopeDefault, text));
        // The blank that ended the last rule is gone after the download, while the two after Owner
        // are still there.
        const TStringList expected = { "[Header]", "Owner=\"ops\"  ", "[Trailer]", "kept as it stands", "", "[Filter]",
            "# Color=E8E8FF Collapse=0 Comment=\"Outgoing\"", "pass log from lan to any port http  # web",
            "block from any to any" };
        EXPECT_EQ(text.Text(), expected.Text());
        // Called by hand so that the next version starts on a new appliance. The framework calls
        // it once more after the test, so it has to stand being run twice.
        TearDown();
    }
}

} // namespace
