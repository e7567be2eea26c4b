#include "firewall/modules/src/rules/OZEL.h"

#include <gtest/gtest.h>

namespace {

using namespace OZEL;

TEST(OZEL, DefaultsOfAFreshConfiguration)
{
    TZELConfig config;
    EXPECT_FALSE(config.AutoIcmp);
    EXPECT_FALSE(config.ConnectionLoadBalancing);
    EXPECT_EQ(config.MssLimit, 100);
    EXPECT_EQ(config.TcpDataTimeout, 1800);
    config.NatOrder = true;
    config.MssLimit = 5;
    config.Alarms.Add()->Number = 1;
    config.Reset();
    EXPECT_TRUE(config.NatOrder); // a reset leaves it
    EXPECT_EQ(config.MssLimit, 100);
    EXPECT_EQ(config.Alarms.Count(), 0);
}

TEST(OZEL, ChangedAlarmsAreTheOtherListsEntries)
{
    struct Case {
        const char* name;
        void (*change)(TAlarmProperty&);
        bool reported;
    };
    const Case cases[] = {
        { "message", [](TAlarmProperty& a) { a.Message = "other"; }, false },
        { "category", [](TAlarmProperty& a) { a.Category = "other"; }, false },
        { "modifiable", [](TAlarmProperty& a) { a.Modifiable = true; }, false },
        { "action", [](TAlarmProperty& a) { a.Action = 1; }, true },
        { "level", [](TAlarmProperty& a) { a.Level = 2; }, true },
        { "dump", [](TAlarmProperty& a) { a.Dump = true; }, true },
        { "sensitivity", [](TAlarmProperty& a) { a.Sensitivity = 3; }, true },
        { "verification", [](TAlarmProperty& a) { a.VerificationState = 1; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAlarmList mine, theirs;
        for (int n : { 4, 5 }) {
            mine.Add()->Number = n;
            theirs.Add()->Number = n;
        }
        c.change(*theirs.GetItem(1));
        std::vector<TAlarmProperty*> changed;
        mine.GetChanged(theirs, changed);
        if (c.reported)
            EXPECT_EQ(changed, std::vector<TAlarmProperty*> { theirs.GetItem(1) });
        else
            EXPECT_TRUE(changed.empty());
    }
    TAlarmList copy;
    TAlarmList source;
    source.Add()->Message = "m";
    AssignAlarmList(copy, source);
    EXPECT_EQ(copy.GetItem(0)->Message, "m");
}

TEST(OZEL, ChangedAndMissingProbes)
{
    TPortProbeList mine, theirs;
    auto add = [](TPortProbeList& list, int port, const char* protocol, const char* message) {
        TPortProbeProperty* probe = list.Add();
        probe->Port = port;
        probe->Protocol = protocol;
        probe->Message = message;
        return probe;
    };
    TPortProbeProperty* web = add(mine, 80, "TCP", "web");
    add(mine, 53, "udp", "dns");
    TPortProbeProperty* ssh = add(mine, 22, "tcp", "ssh");
    add(theirs, 80, "tcp", "Web");
    add(theirs, 53, "UDP", "dns");
    EXPECT_EQ(mine.Find(80, "tcp"), web);
    std::vector<TPortProbeProperty*> changed, missing;
    mine.GetChanged(theirs, changed);
    EXPECT_EQ(changed, std::vector<TPortProbeProperty*> { web });
    mine.GetMissing(theirs, missing);
    EXPECT_EQ(missing, std::vector<TPortProbeProperty*> { ssh });
}

TEST(OZEL, ChangedAnalysersAndTheirParameters)
{
    auto param = [](TPluginProperty& plugin, const char* name, const char* value) {
        TPluginParamItem* item = plugin.Parameters.Add();
        item->Owner = plugin.Name;
        item->Name = name;
        item->Value = value;
    };
    TPluginList mine;
    TPluginProperty* http = mine.Add();
    http->Name = "HTTP";
    param(*http, "MaxUrl", "4096");
    TPluginProperty* ftp = mine.Add();
    ftp->Name = "FTP";
    TPluginProperty* sip = mine.Add();
    sip->Name = "SIP";
    mine.Shoutcast = true;

    TPluginList theirs;
    theirs.Assign(mine);
    EXPECT_TRUE(theirs.Shoutcast);
    ASSERT_EQ(theirs.Count(), 3);
    EXPECT_EQ(theirs.GetItem(0)->Parameters.GetItem(0)->Value, "4096");
    std::vector<TPluginProperty*> changed;
    mine.GetChanged(theirs, changed);
    EXPECT_TRUE(changed.empty());

    param(*theirs.Find("ftp"), "extra", "1"); // one more parameter
    theirs.GetItem(0)->Parameters.GetItem(0)->Value = "8192";
    theirs.Find("sip")->Log = { true, true };
    mine.Add()->Name = "POP3"; // not held by theirs
    mine.GetChanged(theirs, changed);
    EXPECT_EQ(changed.size(), 4u);
}

TEST(OZEL, AddressListEntries)
{
    TAddressList list;
    TAddressListProperty* single = list.Add();
    single->FirstName = "Host1";
    TAddressListProperty* pair = list.Add();
    pair->FirstName = "a";
    pair->SecondName = "B";
    EXPECT_EQ(list.IndexOfEntry("host1", ""), 0);
    EXPECT_EQ(list.IndexOfEntry("host1", "x"), -1);
    EXPECT_EQ(list.IndexOfEntry("A", "b"), 1);
    TAddressList copy;
    AssignAddressList(copy, list);
    EXPECT_EQ(copy.GetItem(1)->SecondName, "B");
}

} // namespace
