/*
 * Checks which commands a refresh of the firewall kind sends to an emulated appliance, in which
 * order, and what it keeps of the answers. The test parameter is the command set number, which
 * decides the classification command and whether three further tables are asked. Each test takes a
 * mark in the command record, refreshes, and compares what was sent since. Refusing single
 * commands shows which failures end the chain and which are passed over.
 */
#include "crosspgui/kinds/system/ClientFwContainer.h"

#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const char* const TimeZone = "system timezone get";
const char* const OlderClassifications = "config zel alarm list type=classification";
const char* const NewerClassifications = "config securityinspection common alarm list type=classification";
const char* const Families = "config pvm data family";
const char* const ForcedSystems = "monitor pvm force list type=os";
const char* const ForcedServices = "monitor pvm force list type=service";

class ClientFwContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        fw = kind<ClientFwContainer>(SystemViews::FwRow);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use fw
        // without checking it for null.
        ASSERT_TRUE(fw);
        // The appliance's tables wait for its administrator sessions.
        ASSERT_TRUE(refreshed(container->sessions()));
    }
    bool vulnerabilityManager() const { return GetParam() >= 6; }
    std::vector<std::string> expectedChain() const
    {
        // The order counts, since the tests compare whole lists. Set 5 gives two commands, with
        // the older classification list; 6 and 7 give five, still with the older one; 8 and 9 give
        // five with the newer one.
        std::vector<std::string> chain = {TimeZone, GetParam() >= 8 ? NewerClassifications : OlderClassifications};
        if (vulnerabilityManager())
            chain.insert(chain.end(), {Families, ForcedSystems, ForcedServices});
        return chain;
    }

    ClientFwContainer* fw = nullptr;
};

} // namespace

TEST_P(ClientFwContainerTest, AsksTheClockAndTheTablesOfItsCommandSet)
{
    QSignalSpy changed(fw, &ClientDataTemplate::dataChanged);
    // Taken after SetUp, so the commands of the session refresh are not counted.
    const size_t before = mark();
    ASSERT_TRUE(refreshed(fw));
    EXPECT_EQ(commandsSince(before), expectedChain());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(fw->fwInfo().timeZone(), "Europe/Paris");
    EXPECT_EQ(fw->fwInfo().timeZoneAbbreviation(), "CET");
    EXPECT_EQ(fw->fwInfo().utcOffset(), "UTC+01:00");
    EXPECT_EQ(fw->classifications().value(7), "Malware");
    // Set 5 does not ask for families, and an unknown family number then has an empty name.
    EXPECT_EQ(fw->families().name(5), vulnerabilityManager() ? "Operating Systems" : "");
    ASSERT_EQ(fw->forcedSystems().size(), vulnerabilityManager() ? 3 : 0);
    if (vulnerabilityManager()) {
        EXPECT_EQ(fw->forcedSystems().indexOfDisplayName("Debian 12"), 1);
        EXPECT_TRUE(fw->forcedSystems().at(1).family);
        EXPECT_FALSE(fw->forcedServices().at(1).family);
        EXPECT_EQ(fw->forcedServices().at(0).name, "Apache_httpd");
    }
}

// The skew between the appliance's clock and ours follows the offset it
// reports, once the statistics gave its time.
TEST_P(ClientFwContainerTest, TheClockSkewFollowsTheReportedOffset)
{
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    // A copy is changed and handed back through setFwInfo, so the other values the kind already
    // holds are kept.
    FwInfo clock = fw->fwInfo();
    // The appliance's wall clock one hour ahead of UTC.
    clock.setFirewallTime(QDateTime(utc.date(), utc.time()).addSecs(3600), QString());
    fw->setFwInfo(clock);
    struct Case {
        const char* offset;
        int skew;
    };
    // The skew is our time minus the appliance's, both in UTC. At 12:00 UTC its wall clock shows
    // 13:00: with +01:00 that is 12:00 UTC, skew 0; with -01:00 it is 14:00, skew -7200; with
    // +03:30 it is 9:30, skew 9000. The order of the cases matters, as the last one expects the
    // skew left by the one before.
    const Case cases[] = {
        {"UTC+01:00", 0},
        {"UTC-01:00", -7200},
        {"UTC+03:30", 9000},
        {"", 9000},   // no offset: the skew stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        scenario().reference().setTimeZone("Somewhere", "SMW", c.offset);
        ASSERT_TRUE(refreshed(fw));
        EXPECT_EQ(fw->fwInfo().utcOffset(), c.offset);
        EXPECT_NEAR(fw->fwInfo().clockSkew(), c.skew, 5);
    }
}

TEST_P(ClientFwContainerTest, AFailedClockOrClassificationEndsTheChainAsChanged)
{
    // A complete refresh first fills the tables, so that the checks below can tell kept values
    // from ones that were never there.
    ASSERT_TRUE(refreshed(fw));
    struct Case {
        const char* refused;
        size_t sent;
    };
    // The second number counts the commands sent up to and including the refused one: the clock
    // comes first and the classifications second.
    const Case cases[] = {
        {TimeZone, 1},
        {GetParam() >= 8 ? NewerClassifications : OlderClassifications, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        scenario().refuse(c.refused, true);
        QSignalSpy changed(fw, &ClientDataTemplate::dataChanged);
        const size_t before = mark();
        ASSERT_TRUE(refreshed(fw));
        EXPECT_EQ(commandsSince(before).size(), c.sent);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_TRUE(changed.at(0).at(0).toBool());
        // The tables decoded at the last connection stay.
        EXPECT_EQ(fw->classifications().value(7), "Malware");
        // Lifted before the next case; with the clock still refused, the chain would stop after
        // one command instead of two.
        scenario().refuse(c.refused, false);
    }
    // A refused vulnerability-manager table is an empty one; the chain goes on.
    scenario().refuse(Families, true);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(fw));
    // Set 5 does not send the refused command at all, so its chain of two is the same as without
    // the refusal.
    EXPECT_EQ(commandsSince(before), expectedChain());
    EXPECT_TRUE(fw->families().isEmpty());
    EXPECT_EQ(fw->forcedServices().size(), vulnerabilityManager() ? 2 : 0);
}

// The values lie on both sides of each switch: 5 and 6 for the vulnerability tables, 7 and 8 for
// the classification command.
INSTANTIATE_TEST_SUITE_P(CommandSets, ClientFwContainerTest, ::testing::Values(5, 6, 7, 8, 9));
