/*
 * Feeds slot text to filter configurations and checks the rules that come out, the text they are
 * written back as, and the lines that are kept unread. The text cases run on configurations built
 * without a session, while the fixture case loads a slot from an emulated appliance over a
 * connected session and saves it again. The last test passes filter, NAT and URL slots through the
 * same collecting step and compares the names that reach an empty object configuration.
 */
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OUrlV5_0.h"

#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/FilterRuleText.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using OFilterV5_0::TFilterConfig;
using OFilterV5_0::TFilterRule;

using filtertest::Describe;

TEST(OFilterV5_0, LinesReadIntoRulesAndBackIntoTheSameRules)
{
    struct Case {
        const char* line;
        // In these descriptions the digit after "port" tells the comparison: 0 for a plain or "="
        // port, 1 for "!=", 3 for ">". The digit after "log" is 0 for a bare log, 1 for minor and
        // 2 for major.
        const char* fields;
        // Compared character by character, so the space at the end and the two spaces before a
        // port range belong to the expected form.
        const char* written;
    };
    const Case cases[] = {
        { "pass count rate 10,20,30 log level major on eth1 proto 6 from 10.0.0.0/24 port > 1024 to srv port web",
            "pass count rate=10,20,30 log2 if=eth1 proto=6 from [10.0.0.0/255.255.255.0] port3=1024 to srv port0=web",
            "pass count rate 10,20,30 log level major on eth1 proto 6 from 10.0.0.0/255.255.255.0 port > 1024 to srv "
            "port web " },
        { "block from user1@!srv to 10.0.0.1",
            "block if=auto proto=all from user1@!srv port0=any to [10.0.0.1/] port0=any",
            "block from user1@!srv to 10.0.0.1 " },
        { "off reset log proto icmp type 8 code 0 from a port 80:90 to \"b c\" port = 25",
            "off reset log0 if=auto proto=icmp/8/0 from a port0=80:90 to b c port0=25",
            "off reset log proto icmp type 8 code 0 from a port  80:90 to \"b c\" port 25 " },
        { "pass bandwidth 64 from a to b", "pass bw=64 if=auto proto=all from a port0=any to b port0=any",
            "pass bandwidth 64 from a to b " },
        { "log level minor from a port != http to b", "none log1 if=auto proto=all from a port1=http to b port0=any",
            "log level minor from a port != http to b " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TFilterConfig config(nullptr);
        config.DecodeSlotText({ "[Filter]", c.line });
        ASSERT_EQ(config.Count(), 1);
        // An unread line also takes a place among the rules, so the count of one does not prove
        // that the line was understood.
        ASSERT_FALSE(config.GetRule(0)->IsUnread());
        EXPECT_EQ(Describe(*config.GetRule(0)), c.fields);
        TStringList out;
        config.GetRule(0)->WriteTo(out, 1);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out[0], c.written);
        TFilterConfig again(nullptr);
        again.DecodeSlotText({ "[Filter]", out[0] });
        ASSERT_EQ(again.Count(), 1);
        EXPECT_EQ(Describe(*again.GetRule(0)), c.fields);
    }
}

TEST(OFilterV5_0, LinesThatNeitherReaderTakes)
{
    TFilterConfig config(nullptr);
    // A rate of two numbers is no rate clause, and nothing else reads it.
    config.DecodeSlotText({ "[Filter]", "from a to b", "pass in quick from <a> to <b>", "pass on eth0 to b",
        "log in from a to b", "pass rate 1,2 from a to b" });
    ASSERT_EQ(config.Count(), 4);
    EXPECT_TRUE(config.GetRule(0)->IsUnread());
    // This is the older form: "in quick" and the angle brackets leave no trace in the rule, and
    // the interface and protocol that the line does not name become auto and all.
    EXPECT_EQ(Describe(*config.GetRule(1)), "pass if=auto proto=all from a port0=any to b port0=any");
    EXPECT_TRUE(config.GetRule(2)->IsUnread());
    // The unread lines come back with their full text and in the order of the slot.
    EXPECT_EQ(config.UnreadLines(),
        (std::vector<std::string> { "from a to b", "pass on eth0 to b", "pass rate 1,2 from a to b" }));
}

TEST(OFilterV5_0, AnOlderLineThatThisFormCannotWriteStaysAsItStands)
{
    // The older form reads these as rules without an action or a log, which
    // this form has no line for: they are kept as written, save after save.
    const std::vector<std::string> lines = { "frobnicat in quick from <a> to <b>", "count in from a to b" };
    // Declared outside the loop because the second pass has to read what the first one saved.
    TStringList text({ "[Filter]", lines[0], lines[1] });
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        TFilterConfig config(nullptr);
        config.DecodeSlotText(text);
        EXPECT_EQ(config.UnreadLines(), lines);
        // The text still holds its section when it is saved into. Three lines afterwards show that
        // the section was replaced and not added a second time.
        config.SaveToStrings(text, true);
        EXPECT_EQ(text.Lines(), (std::vector<std::string> { "[Filter]", lines[0], lines[1] }));
    }
}

TEST(OFilterV5_0, WhatFollowsFromAndToIsReadAsWritten)
{
    // "2" alone is a prefix length, written as its mask; "2Con" is a name.
    TFilterConfig config(nullptr);
    config.DecodeSlotText({ "[Filter]", "pass from a to 2Con" });
    ASSERT_EQ(config.Count(), 1);
    // The whole word must land in the object name. Taking the leading digit as a prefix length
    // would leave "Con" behind and put a mask where a name belongs.
    EXPECT_EQ(config.GetRule(0)->DestinationObject, "2Con");
    EXPECT_EQ(config.GetRule(0)->DestinationAddress, "");

    // A side with nothing after its keyword is no rule: the line stays as written.
    TFilterConfig empty(nullptr);
    // The remark after "#" must not be taken for the destination. The kept line includes the
    // remark and the run of spaces before it.
    empty.DecodeSlotText({ "[Filter]", "pass from a to   # web" });
    EXPECT_EQ(empty.UnreadLines(), std::vector<std::string> { "pass from a to   # web" });
}

// Adds nothing to the harness fixture; the separate name gives the slot test a suite of its own.
class FilterV5SlotTest : public sessiontest::ApplianceSessionTest { };

TEST_F(FilterV5SlotTest, OldestSlotDownloadedAndSavedWithItsOtherSections)
{
    // The command version belongs to the appliance's configuration, so it is set as the appliance
    // starts, ahead of Connect.
    StartAppliance([](appliance::Config& config) { config.commandVersion = 1; });
    ASSERT_TRUE(session->Connect()) << Trace();
    TFilterConfig config(session.get());
    std::string name;
    ASSERT_TRUE(config.LoadSlot(2, nullptr, name));
    EXPECT_EQ(name, "Second");
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetRule(0)->SourceMask, "255.255.255.0");
    const std::vector<std::string> received = Received();
    // Searched for in the whole list, since the test does not depend on which other commands were
    // received before or after it.
    EXPECT_NE(std::find(received.begin(), received.end(), "CONFIG SLOT DOWNLOAD \"filter\" 2"), received.end());
    // Starts empty, so the Schedule and NAT sections found below can only have come through the
    // configuration, which carries them from the download to the save.
    TSections saved;
    config.SaveToStrings(saved, true);
    EXPECT_EQ(saved.Lines().back(),
        "pass count log level major on eth1 proto 6 from 10.0.0.0/255.255.255.0 port > 1024 to srv port web ");
    EXPECT_GE(saved.SectionIndex("Schedule"), 0);
    EXPECT_GE(saved.SectionIndex("NAT"), 0);
}

} // namespace

namespace {

// The objects the older slots name are copied with the groups' members; an
// object the result holds already stays as it is.
TEST(OFilterV5_0, SlotsCopyTheObjectsTheirRulesName)
{
    using OFWObjectsV5_0::TFWObjectConfig;
    // Declared before the source and the results, which are built with its address, so that it is
    // destroyed after them.
    ONetworkV5_0::TNetworkConfig network;
    TFWObjectConfig source(&network);
    source.DecodeObjectFile(
        { "[Host]", "web=10.0.0.80", "mail=10.0.0.25", "gw=10.0.0.254", "[Service]", "http=80/tcp", "smtp=25/tcp" },
        false, 1300);
    OFWObjectsV5_0::TFWGroup* servers = source.AddHostGroup();
    servers->Name = "servers";
    // Members are held as names, so copying the group alone would leave names in the result with
    // no objects behind them.
    servers->Members.Add("web");
    servers->Members.Add("mail");

    struct Case {
        const char* name;
        std::function<void(TFWObjectConfig&)> collect;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { "filter",
            [&](TFWObjectConfig& result) {
                TFilterConfig config(nullptr);
                // The group brings web and mail with it, the port brings the service http, and
                // "any" adds no object.
                config.DecodeSlotText({ "[Filter]", "pass from servers to any port http" });
                config.CollectObjects(source, result);
            },
            { "servers", "web", "mail", "http" } },
        { "nat",
            [&](TFWObjectConfig& result) {
                ONatV5_0::TNatConfig config(nullptr);
                // The address, the port and the redirect target each add an object; the interface
                // eth0 and "any" add none.
                config.DecodeSlotText({ "[NAT]", "rdr eth0 any to gw port smtp -> mail" });
                config.CollectObjects(source, result);
            },
            { "gw", "mail", "smtp" } },
        { "url",
            [&](TFWObjectConfig& result) {
                OUrlV5_0::TUrlConfig config(nullptr);
                // Only the part before the comma names an object here; "adult" must not show up in
                // the result.
                config.DecodeSlotText({ "[Rules]", "web,adult=Block" });
                config.CollectObjects(source, result);
            },
            { "web" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new result for each case keeps the objects of one slot kind from hiding a gap in the
        // next.
        TFWObjectConfig result(&network);
        c.collect(result);
        std::vector<std::string> names;
        for (int i = 0; i < result.Count(); ++i)
            names.push_back(result.GetItem(i)->Name);
        // Both lists are sorted because the copying order is not part of the check. An object
        // copied twice would still fail, as the lists would differ in length.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

} // namespace
