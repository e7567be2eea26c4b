/*
 * Checks how system answers become records, and which commands one refresh of the properties
 * container sends. The record tests decode literal text; the parameterised ones run against a
 * scenario whose answers they change or refuse. Each of those refreshes the container, then reads
 * the records it holds and, where the chain matters, the commands sent since a mark. The container
 * lives through the whole test, so a later refresh starts from what an earlier one left.
 */
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"

#include "crosspgui/kinds/system/ClientFwContainer.h"

#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(SystemRecords, DecodeTheirAnswers)
{
    SystemProperties properties;
    // Set beforehand because the answer has no name key: decode must overwrite what it finds and
    // leave the rest.
    properties.name = "kept";
    // HighAvail=2 must read as true, so a flag is any non-zero number here, and the non-numeric
    // VLAN=x falls back to 0.
    properties.decode("[Result]\nModel=EMU-500\nversion=9.1.2\nClone=1\nHighAvail=2\nRaid=0\nVLAN=x\n");
    EXPECT_EQ(properties.model, "EMU-500");
    EXPECT_EQ(properties.version, "9.1.2");   // keys without regard to case
    EXPECT_EQ(properties.clone, 1);
    EXPECT_TRUE(properties.highAvail);
    EXPECT_FALSE(properties.raid);
    EXPECT_EQ(properties.vlan, 0);
    EXPECT_EQ(properties.name, "kept");

    struct Case {
        const char* answer;
        const char* passive;
        const char* active;
    };
    // An empty answer still gives displayable texts. N/A counts as no backup version, and BACKUP
    // in capitals is shown as Backup.
    const Case cases[] = {
        {"", "<None>", "Main"},
        {"[Result]\nBackupVersion=N/A\nActive=BACKUP\n", "<None>", "Backup"},
        {"[Result]\nBackupVersion=9.0.4\nActive=Main\nDate=2024-03-11 18:02:00\n", "9.0.4", "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SystemClone clone;
        clone.decode(c.answer);
        EXPECT_EQ(clone.passiveVersionText(), c.passive);
        EXPECT_EQ(clone.activePartitionText(), c.active);
    }

    MonitorPolicies policies;
    policies.vpn.name = "Sites";
    policies.nat.name = "Old NAT";
    // Three outcomes for a slot: a matching section replaces the name, [NAT] misses the lower-case
    // nat section and changes nothing, and [url] with an empty name really empties it, which is
    // displayed as <None>.
    policies.decode("[globalfilter]\nname=Global\nactive=01\nsync=1\n[NAT]\nname=Shouted\n[url]\nname=\n");
    EXPECT_EQ(policies.globalFilter.name, "Global");
    EXPECT_TRUE(policies.globalFilter.sync);
    EXPECT_EQ(policies.nat.name, "Old NAT");   // section names as written
    EXPECT_EQ(policies.vpn.name, "Sites");     // left out: kept
    EXPECT_EQ(slotDisplayName(policies.url.name), "<None>");
    EXPECT_EQ(slotDisplayName(policies.vpn.name), "Sites");
}

namespace {

class PropertiesContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        properties = kind<ClientPropertiesContainer>(SystemViews::PropertiesRow);
        ASSERT_TRUE(properties);
    }
    // The commands one refresh must send, in order. Without a backup partition there are three for
    // any command set; with one, set 7 sends four and sets 8 and 9 send eight.
    std::vector<std::string> expectedChain(bool clone) const
    {
        std::vector<std::string> chain = {"monitor policy", "system property", "system ident"};
        if (!clone)
            return chain;
        chain.push_back("system clone");
        if (GetParam() >= 8)
            chain.insert(chain.end(), {"CONFIG SECURITYINSPECTION CONFIG LIST", "CONFIG MAILFILTERING LIST",
                                       "CONFIG SSLFILTERING LIST", "CONFIG URLFILTERING LIST"});
        return chain;
    }

    ClientPropertiesContainer* properties = nullptr;
};

} // namespace

TEST_P(PropertiesContainerTest, TheChainFollowsTheCommandSetAndTheBackupPartition)
{
    // The pass with the partition has to come first: it fills the clone record and the filtering
    // lists, which the second pass no longer asks for but still expects to find.
    for (bool clone : {true, false}) {
        SCOPED_TRACE(clone ? "with a backup partition" : "without");
        scenario().properties().setProperty("Clone", clone ? "1" : "0");
        QSignalSpy changed(properties, &ClientDataTemplate::dataChanged);
        // Taken right before the refresh, so that commands of the setup or of the previous pass
        // are not counted.
        const size_t before = mark();
        ASSERT_TRUE(refreshed(properties));
        EXPECT_EQ(commandsSince(before), expectedChain(clone));
        ASSERT_EQ(changed.size(), 1);
        EXPECT_TRUE(changed.at(0).at(0).toBool());
        EXPECT_EQ(properties->properties().model, "EMU-500");
        EXPECT_EQ(properties->properties().name, "fw-paris-01");
        EXPECT_TRUE(properties->properties().highAvail);
        EXPECT_EQ(properties->policies().filter.name, "Office filter");
        // What a refresh does not ask again stays as it was.
        EXPECT_EQ(properties->clone().passiveVersionText(), "9.0.4");
    }
    // These lists date from the first pass. With command set 7 they were never asked for, and
    // item() must then still give an entry with an empty name.
    const bool lists = GetParam() >= 8;
    // Shown as security inspection, URL, mail and SSL filtering.
    EXPECT_EQ(properties->slotList(ClientPropertiesContainer::SecurityInspectionSlots).item(3).name(),
              lists ? "Strict" : "");
    EXPECT_EQ(properties->slotList(ClientPropertiesContainer::UrlFilteringSlots).item(2).name(), lists ? "Office" : "");
    EXPECT_EQ(properties->slotList(ClientPropertiesContainer::MailFilteringSlots).size(), lists ? 2 : 0);
    EXPECT_EQ(properties->slotList(ClientPropertiesContainer::SslFilteringSlots).item(1).name(),
              lists ? "SSL_default" : "");
}

TEST_P(PropertiesContainerTest, AnUnnamedApplianceAndAFailedStep)
{
    scenario().properties().setName("");
    // Besides the name, this refresh brings in the model and the option flags that the checks
    // after the refusal compare with.
    ASSERT_TRUE(refreshed(properties));
    EXPECT_EQ(properties->properties().name, "<Unnamed>");
    // A refused property answer would have cleared the option flags: the
    // chain ends there and the shown set stays.
    scenario().refuse("system property", true);
    QSignalSpy changed(properties, &ClientDataTemplate::dataChanged);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(properties));
    // "system ident" is missing: the refusal of the second step ends the chain before the third.
    EXPECT_EQ(commandsSince(before), std::vector<std::string>({"monitor policy", "system property"}));
    ASSERT_EQ(changed.size(), 1);
    // A failed chain still reports exactly once, with false as the argument.
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(properties->properties().highAvail);
    EXPECT_EQ(properties->properties().model, "EMU-500");
}

TEST_P(PropertiesContainerTest, TheApplianceRecordLearnsTheModelNumber)
{
    ClientFwContainer* fw = SystemViews::fwContainer(client());
    ASSERT_TRUE(fw);
    struct Case {
        const char* model;
        int index;
    };
    // Model names match without regard to case. The unknown model comes after one with number 58,
    // so the expected 0 shows that the old number is reset and not merely left alone.
    const Case cases[] = {{"TVM200", 31}, {"tvvx2", 58}, {"EMU-500", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        scenario().properties().setProperty("Model", c.model);
        ASSERT_TRUE(refreshed(properties));
        EXPECT_EQ(fw->fwInfo().modelIndex(), c.index);
    }
    // A refused step keeps the displayed model, and so its number.
    scenario().properties().setProperty("Model", "TVM200");
    // The loop ended on number 0; this good refresh sets 31 first, so that keeping it can be told
    // from resetting it.
    ASSERT_TRUE(refreshed(properties));
    scenario().refuse("system property", true);
    // True here means that the refresh ran to its end, not that the appliance accepted every step.
    ASSERT_TRUE(refreshed(properties));
    EXPECT_EQ(fw->fwInfo().modelIndex(), 31);
}

// One set below the limit of 8 where the filtering lists begin, one at it and one above.
INSTANTIATE_TEST_SUITE_P(CommandSets, PropertiesContainerTest, ::testing::Values(7, 8, 9));
