/*
 * Reads filter rules from text lines, whole slots and an emulated appliance, and checks their
 * fields and the text written back. TFilterRule handles a single line, for which the command
 * version decides some keywords, and TFilterConfig keeps the rules of a slot together with the
 * sections and lines it does not interpret. Describe turns a rule into one comparable string, and
 * Written gives the line it would be saved as. Tests on a session must start the appliance before
 * they use the session.
 */
#include "firewall/modules/src/rules/OFilter.h"

#include "firewall/modules/src/rules/OQos.h"

#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/FilterRuleText.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"

#include "commonlib/ZelString.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using filtertest::Describe;

// Returns the line a rule writes. If there is not exactly one line, the count in angle brackets
// comes back, so that a comparison fails with a readable text.
std::string Written(const TFilterRule& rule, TCommandVersion version)
{
    TStringList out;
    rule.WriteTo(out, version);
    return out.Count() == 1 ? out[0] : "<" + std::to_string(out.Count()) + " lines>";
}

TEST(OFilter, LinesReadIntoRulesAndBackIntoTheSameRules)
{
    struct Case {
        const char* line;
        TCommandVersion version;
        const char* fields;
        const char* written;
    };
    const Case cases[] = {
        { "pass log from any to any", 9, "pass log0 if=auto proto=all from any port0=any to any port0=any",
            "pass log from any to any " },
        { "log from any to any", 9, "none log0 if=auto proto=all from any port0=any to any port0=any",
            "log from any to any " },
        { "off block proto tcp from \"lan hosts\" port > 1024 to 10.0.0.1 port 80:90", 9,
            "off block if=auto proto=tcp from lan hosts port3=1024 to [10.0.0.1/255.255.255.255] port0=80:90",
            "off block proto tcp from \"lan hosts\" port > 1024 to 10.0.0.1/255.255.255.255 port 80:90 " },
        { "pass settos 8 from any to any", 3, "pass settos=8 if=auto proto=all from any port0=any to any port0=any",
            "pass settos 8 from any to any " },
        { "pass tos 8 from any to any", 2, "pass settos=8 if=auto proto=all from any port0=any to any port0=any",
            "pass tos 8 from any to any " },
        { "block from user1@!server to any", 9, "block if=auto proto=all from user1@!server port0=any to any port0=any",
            "block from user1@!server to any " },
        { "block from @server to any", 9, "block if=auto proto=all from server port0=any to any port0=any",
            "block from server to any " },
        { "block from 10.0.0.0/255.0.0.0 to any", 9,
            "block if=auto proto=all from [10.0.0.0/255.0.0.0] port0=any to any port0=any",
            "block from 10.0.0.0/255.0.0.0 to any " },
        { "pass attach a1 count rate 1,2,3 bandwidth 64 log level major route gw qid q1 fairness host "
          "zel conf 3 noprobe nomatch on eth1 tos 16 proto icmp type 8 code 0 from lan port != 53 to dmz "
          "port < 1024 rulename r1",
            9,
            "pass attach=a1 count rate=1,2,3 bw=64 log2 route=gw qid=q1 fair=3 zel=3/3 if=eth1 tos=16 proto=icmp/8/0 "
            "from lan port1=53 to dmz port2=1024 name=r1",
            "pass attach a1 count rate 1,2,3 bandwidth 64 log level major route gw qid q1 fairness host zel conf 3 "
            "noplugin nomatch on eth1 tos 16 proto icmp type 8 code 0 from lan port != 53 to dmz port < 1024 "
            "rulename r1 " },
        { "reset zel noprobe proto 006 from a to b", 6, "reset zel=0/1 if=auto proto=6 from a port0=any to b port0=any",
            "reset zel noprobe proto 6 from a to b " },
        { "deleg log level minor fairness state from a port = http to b", 9,
            "deleg log1 fair=2 if=auto proto=all from a port0=http to b port0=any",
            "deleg log level minor fairness state from a port http to b " },
    };
    // The written line may differ from the one read, so it is decoded again and must give the same
    // fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TFilterRule rule;
        ASSERT_TRUE(rule.Decode(c.line, c.version));
        EXPECT_EQ(Describe(rule), c.fields);
        const std::string written = Written(rule, c.version);
        EXPECT_EQ(written, c.written);
        TFilterRule again;
        ASSERT_TRUE(again.Decode(written, c.version));
        EXPECT_EQ(Describe(again), c.fields);
    }
}

TEST(OFilter, MalformedClausesRaiseTheirMessages)
{
    struct Case {
        const char* line;
        TCommandVersion version;
        const char* message;
    };
    // Some messages name the place where reading stopped. In "pass proto from any to any" the word
    // "from" is taken as the protocol, so "any" stands where the keyword is expected. At version 2
    // "settos" is unknown in front of "from". A mask must be written with dots, and a rate needs
    // three numbers.
    const Case cases[] = {
        { "from any to any", 9, "If a rule has no action, it must have a log" },
        { "pass settos 8 from any to any", 2, "<From> keyword expected" },
        { "block from 10.0.0.0/8 to any", 9, "Error in IP address specification format" },
        { "pass rate 1,2 from any to any", 9, "Error in rate format" },
        { "pass bandwidth x from any to any", 9, "Error in bandwidth format, integer expected" },
        { "pass log level high from any to any", 9, "Error in log level format" },
        { "pass fairness none from any to any", 9, "Error in fairness format" },
        { "pass zel conf x from any to any", 9, "Error in ZEL conf format" },
        { "pass from any port 80: to any", 9, "Error in port specification format" },
        { "pass from any", 9, "<To> keyword expected" },
        { "pass from", 9, "Error in <from> specification format" },
        { "pass proto from any to any", 9, "<From> keyword expected" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TFilterRule rule;
        try {
            // Parse reports a bad line by throwing, and the caller sees the reason.
            rule.Parse(c.line, c.version);
            ADD_FAILURE() << "read without error: " << Describe(rule);
        } catch (const EFilterDecodeException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Decode turns the same failure into false. A new rule is used, because the failed Parse
        // may have filled some fields.
        TFilterRule fresh;
        EXPECT_FALSE(fresh.Decode(c.line, c.version));
    }
}

TEST(OFilter, InspectionFlagWordFollowsTheCommandVersion)
{
    TFilterRule rule;
    ASSERT_TRUE(rule.Decode("pass zel noplugin from a to b", 9));
    // One stored flag has two spellings: up to version 6 it is written "noprobe", from 7 on
    // "noplugin".
    EXPECT_EQ(Written(rule, 6), "pass zel noprobe from a to b ");
    EXPECT_EQ(Written(rule, 7), "pass zel noplugin from a to b ");
}

TEST(OFilter, OlderLineForm)
{
    struct Case {
        const char* line;
        bool ok;
        bool keep;
        const char* fields;
    };
    // The older form puts a direction after the action and object names in angle brackets. The
    // brackets are dropped, and so is a mask behind an object name. A line with just "log" becomes
    // a block rule with a log and is the one case that clears keep.
    const Case cases[] = {
        { "pass in log level info quick on eth0 proto tcp from <srv> port = 80 to any", true, true,
            "pass log0 if=eth0 proto=tcp from srv port0=80 to any port0=any" },
        { "log in on eth0 from a to b", true, false, "block log0 if=eth0 proto=all from a port0=any to b port0=any" },
        { "off block in from !a mask 255.0.0.0 to <b> mask x port != 25", true, true,
            "off block if=auto proto=all from !a port0=any to b port1=25" },
        { "none in from a to b", false, true, "" },
        { "from any to any", false, true, "" },
        { "block in log or-block level info from a to b", false, true, "" },
        { "pass in from a", false, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TFilterRule rule;
        // Starts as true, so the case that expects false proves that the function sets it.
        bool keep = true;
        EXPECT_EQ(TFilterConfig::DecodeOldRuleLine(rule, c.line, keep), c.ok);
        // For a refused line the contents of the rule and the flag mean nothing and are not
        // compared.
        if (c.ok) {
            EXPECT_EQ(keep, c.keep);
            EXPECT_EQ(Describe(rule), c.fields);
        }
    }
}

TEST(OFilter, SlotTextKeepsOtherSectionsAndLinesNoReaderUnderstands)
{
    // The lines cover a separator, a rule in the current form, one that cannot be read, and two in
    // the older form. The slot is surrounded by other sections to see that they survive.
    const TStringList text = { "[Config]", "Name=slot one", "", "[Filter]",
        "# Color=FF0000 Collapse=1 Comment=\"Servers\"", "pass from any to srv port http  # web",
        "frobnicate the packets", "log in from a to b", "pass in quick from <a> to <b>", "", "[Extra]", "key=value" };
    TFilterConfig config;
    config.DecodeSlotText(text, 9, nullptr);
    // Four, not five: "log in from a to b" is an older line that reads with keep cleared, so it is
    // left out.
    ASSERT_EQ(config.Count(), 4);
    EXPECT_TRUE(config.GetRule(0)->Separator);
    EXPECT_EQ(config.GetRule(1)->Comment, "web");
    // A line that cannot be read takes a place among the rules, which keeps its position when the
    // slot is saved.
    EXPECT_TRUE(config.GetRule(2)->IsUnread());
    EXPECT_EQ(config.GetRule(3)->SourceObject, "a");
    EXPECT_EQ(config.UnreadLines(), std::vector<std::string> { "frobnicate the packets" });

    TStringList saved;
    config.SaveToStrings(saved, 9, true);
    // The other sections move in front and [Filter] comes last. The unread line is written word
    // for word, while the older rule comes out in the current form.
    const std::vector<std::string> expected = { "[Config]", "Name=slot one", "", "[Extra]", "key=value", "", "[Filter]",
        "# Color=FF0000 Collapse=1 Comment=\"Servers\"", "pass from any to srv port http  # web",
        "frobnicate the packets", "pass from a to b " };
    EXPECT_EQ(saved.Lines(), expected);

    TStringList bare;
    config.SaveToStrings(bare, 9, false);
    EXPECT_EQ(bare[0], "[Filter]");
    // The header and the four entries, without the other sections.
    EXPECT_EQ(bare.Count(), 5);
}

TEST(OFilter, ASlotReadOverTheRulesOfAnEarlierReadGivesTheRulesOfAFreshRead)
{
    // Every field set, on lines of all kinds, then texts with rules added,
    // removed, changed, moved and turned into separators or kept lines: each
    // read over the rules of the one before must give what a fresh read gives.
    const TStringList full = { "[Filter]",
        "pass attach a1 count rate 1,2,3 bandwidth 64 settos 4 log level major route gw qid q1 fairness host "
        "zel conf 3 noplugin nomatch on eth1 tos 16 proto icmp type 8 code 0 from u1@!lan port != 53 to !dmz "
        "port < 1024 rulename r1  # first",
        "# Color=FF0000 Collapse=1 Comment=\"Servers\"", "frobnicate the packets",
        "off deleg log level minor proto tcp from 10.0.0.0/255.0.0.0 port > 1024 to 10.1.0.1 port 80:90 rulename r2",
        "pass from a to b # c" };
    const TStringList changed = { "[Filter]", "block from any to any", "pass from a to b",
        "log from x to y port http", "# Color=00FF00 Comment=\"Other\"", "reset from c to d", "pass qid q2 from e to f",
        "off block from u2@g to h", "[Other]", "key=value" };
    const TStringList fewer = { "[Filter]", "frobnicate again", "pass from a to b" };
    const TStringList empty = { "[Filter]" };
    // The full text stands between the others, so shorter and different texts are read over rules
    // in which every field was set. What a read forgets to reset shows up in the next comparison.
    const TStringList* const texts[] = { &full, &changed, &full, &fewer, &full, &empty, &changed };

    TFilterConfig reread;
    reread.DecodeSlotText(full, 9, nullptr);
    // Ranges and ports do not come from the slot text, so they are added by hand. The next read
    // has to empty them.
    reread.GetRule(0)->SourceRanges().AddAddress("10.0.0.1");
    reread.GetRule(0)->DestinationPorts().AddPort(80, true);
    // Begins at 1, because the first text was already read above.
    for (size_t i = 1; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        reread.DecodeSlotText(*texts[i], 9, nullptr);
        TFilterConfig fresh;
        fresh.DecodeSlotText(*texts[i], 9, nullptr);
        // The loop below uses the same index for both lists, so equal counts are required first.
        ASSERT_EQ(reread.Count(), fresh.Count());
        for (int r = 0; r < fresh.Count(); ++r) {
            SCOPED_TRACE(r);
            const TFilterRule& again = *reread.GetRule(r);
            const TFilterRule& once = *fresh.GetRule(r);
            EXPECT_TRUE(again.IsEqual(once));
            EXPECT_EQ(Describe(again), Describe(once));
            // Collapsed is compared by itself, in addition to IsEqual and Describe.
            EXPECT_EQ(again.Collapsed, once.Collapsed);
            EXPECT_EQ(again.SourceRanges().Count() + again.DestinationPorts().Count(), 0);
        }
        EXPECT_EQ(reread.UnreadLines(), fresh.UnreadLines());
        TStringList savedAgain, savedOnce;
        reread.SaveToStrings(savedAgain, 9, true);
        fresh.SaveToStrings(savedOnce, 9, true);
        EXPECT_EQ(savedAgain.Lines(), savedOnce.Lines());
    }
}

// The least a queue needs for these tests: a name. It compares without regard to case, and the
// flag passed to IsEqual has no effect.
class TestQueue : public TQosId {
public:
    explicit TestQueue(std::string name) { Name = std::move(name); }
    bool IsValid() const override { return true; }
    bool IsEqual(const TQosId& other, bool) const override { return SameText(Name, other.Name); }
};

TEST(OFilter, AHashInsideAWordBeginsTheCommentOnce)
{
    // The rule is what comes before the first "#", the comment all after it:
    // a second save writes what the first one wrote.
    TStringList text({ "[Filter]", "pass from a to b#c port http  # web" });
    TStringList saved;
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        TFilterConfig config;
        // The second round reads what the first one saved, where the comment already stands apart
        // from the rule.
        config.DecodeSlotText(save == 0 ? text : saved, 9, nullptr);
        ASSERT_EQ(config.Count(), 1);
        // The second "#" is part of the comment, and so is the port, since it stands behind the
        // first one.
        EXPECT_EQ(config.GetRule(0)->Comment, "c port http  # web");
        TStringList out;
        config.SaveToStrings(out, 9, true);
        if (save == 1) {
            EXPECT_EQ(out.Lines(), saved.Lines());
        }
        saved = out;
    }
}

TEST(OFilter, KeepUsedQueuesRemovesTheQueuesNoRuleNames)
{
    TFilterConfig config;
    // Two rules name the same queue in different case, and "gone" names a queue that does not
    // exist.
    config.DecodeSlotText({ "[Filter]", "pass qid Web from a to b", "pass qid mail from a to b",
                              "pass qid gone from a to b", "pass qid web from c to d" },
        9, nullptr);
    TQosConfig qos;
    for (const char* name : { "web", "bulk", "Mail", "idle" })
        qos.Add(std::make_unique<TestQueue>(name));
    // "web" and "Mail" are found without regard to case and keep their own spelling and order.
    // "bulk" and "idle" go, and nothing is created for "gone".
    config.KeepUsedQueues(qos);
    ASSERT_EQ(qos.Count(), 2);
    EXPECT_EQ(qos.GetItem(0)->Name, "web");
    EXPECT_EQ(qos.GetItem(1)->Name, "Mail");
}

class FilterSlotTest : public sessiontest::ApplianceSessionTest { };

TEST_F(FilterSlotTest, DownloadedSlotIsSavedWithItsOtherSectionsAndAFailedDownloadKeepsIt)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect()) << Trace();
    // The failed download below is expected to show a message box, which is counted.
    session->EnableErrorMessages(true);
    TFilterConfig config;
    std::string comment, name;
    // Fills the rules and also hands back the name and comment of the slot, which the upload below
    // sends again.
    ASSERT_TRUE(config.LoadSlot(session.get(), 2, kScopeDefault, nullptr, comment, name));
    EXPECT_EQ(name, "Second");
    EXPECT_EQ(comment, "second slot");
    // A separator, one rule and one line that cannot be read.
    ASSERT_EQ(config.Count(), 3);
    EXPECT_EQ(config.GetRule(1)->DestinationPort, "http");
    EXPECT_TRUE(config.GetRule(2)->IsUnread());

    // The appliance has no slot 9: the rules and the slot text of slot 2 stay.
    ui.boxes.clear();
    // A failed load must leave the object usable: the save further down still has to write the
    // sections of slot 2.
    EXPECT_FALSE(config.LoadSlot(session.get(), 9, kScopeDefault, nullptr, comment, name));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(config.Count(), 3);

    // The change shows as "off" in front of the rule in the uploaded text, and the other lines
    // stay as they were downloaded.
    config.GetRule(1)->Enabled = false;
    TStringList saved;
    // The text has to be written for the version this session speaks, since some keywords depend
    // on it.
    config.SaveToStrings(saved, session->GetCommandVersion(), true);
    TSlotCmd cmd(session.get(), kScopeLocal);
    ASSERT_TRUE(cmd.UploadSlotByKind(TSlotKind::Filter, 2, kScopeDefault, name, comment, &saved, false));
    const std::optional<std::string> uploaded = emulator->file("slot-filter-2");
    ASSERT_TRUE(uploaded);
    // The sections before [Filter] were never interpreted, so the comparison covers them letter by
    // letter.
    EXPECT_EQ(*uploaded,
        "[Config]\nKeepNAT=1\n[NAT]\nmap eth0 lan to any -> fw proxy port 2121 ftp/tcp\n"
        "map eth0 lan to any -> fw\n[Rules]\noff lan,blacklist=Block # staff\n[Schedule]\n"
        "owner=admin\n\n[Filter]\n# Color=FF0000 Collapse=0 Comment=\"Servers\"\n"
        "off pass log from any to srv port http  # web\nfrobnicate the packets\n");
    EXPECT_EQ(Received().back(), "CONFIG SLOT UPLOAD type=filter config=2 name=\"Second\" comment=\"second slot\"");
}

TEST(OFilter, EqualityComparesEveryStoredField)
{
    TFilterRule base;
    // All changes below are made on copies of this rule, so each case differs from it in one thing
    // at most.
    ASSERT_TRUE(base.Decode("pass log from lan port 1024 to dmz port http rulename web", 9));
    struct Case {
        const char* name;
        std::function<void(TFilterRule&)> change;
        bool equal;
    };
    // Address ranges are worked out for analysis and are no part of the rule, so filling them
    // keeps two rules equal. Rule names are compared with case, so "Web" differs from "web".
    const Case cases[] = {
        { "nothing", [](TFilterRule&) {}, true },
        { "analysis cache", [](TFilterRule& r) { r.SourceRanges().Add()->Low = "10.0.0.1"; }, true },
        { "queue", [](TFilterRule& r) { r.Queue = "q1"; }, false },
        { "route", [](TFilterRule& r) { r.Route = "gw"; }, false },
        { "fairness", [](TFilterRule& r) { r.Fairness = 1; }, false },
        { "match TOS", [](TFilterRule& r) { r.Tos = 8; }, false },
        { "attach", [](TFilterRule& r) { r.Attachment = "a"; }, false },
        { "rule name case", [](TFilterRule& r) { r.RuleName = "Web"; }, false },
        { "port operator", [](TFilterRule& r) { r.SourcePortOperator = 3; }, false },
        { "comment", [](TFilterRule& r) { r.Comment = "x"; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFilterRule other;
        other.AssignRule(base);
        c.change(other);
        // Checked both ways, so a field compared on one side only would be noticed.
        EXPECT_EQ(base.IsEqual(other), c.equal);
        EXPECT_EQ(other.IsEqual(base), c.equal);
    }
}

TEST(OFilter, RuleListsCopyDeeplyAndCompareInOrder)
{
    TFilterConfig a, b;
    for (const char* line : { "# Color=E8E8FF Collapse=1 Comment=\"Web\"", "pass route gw from a to b", "off block from any to any" }) {
        auto rule = std::make_unique<TFilterRule>();
        ASSERT_TRUE(rule->Decode(line, 9));
        a.Add(std::move(rule));
    }
    // This rule must disappear: AssignRules replaces the contents, so the count is three and not
    // four.
    b.Add(std::make_unique<TFilterRule>());
    b.AssignRules(a);
    ASSERT_EQ(b.Count(), 3);
    // The copies are separate objects. Otherwise disabling a rule in one list would change the
    // other too.
    EXPECT_NE(b.GetRule(1), a.GetRule(1));
    EXPECT_TRUE(RulesEqual(a, b));
    EXPECT_TRUE(b.GetRule(0)->Separator);
    EXPECT_TRUE(a.HasEnabledRouteRule());
    // A disabled rule no longer counts as a route rule, and the flag is part of the comparison as
    // well.
    b.GetRule(1)->Enabled = false;
    EXPECT_FALSE(RulesEqual(a, b));
    EXPECT_FALSE(b.HasEnabledRouteRule());
    b.Add(a.GetRule(2)->Clone());
    EXPECT_FALSE(RulesEqual(a, b));
    EXPECT_EQ(GetActionCaption(*a.GetRule(1)), "pass");
    EXPECT_EQ(GetActionCaption(*a.GetRule(2)), "block");
}

TEST(OFilter, PastedLinesAreReadStrictlyAndALineThatFailsRefusesThem)
{
    std::string error;
    // The empty line at the end is skipped, so three lines give two rules.
    const TStringList good = { "# Color=E8E8FF Collapse=1 Comment=\"Web\"", "pass from lan to any port http # web", "" };
    std::unique_ptr<TFilterConfig> rules = TFilterConfig::RulesFromLines(good, 9, error);
    ASSERT_NE(rules, nullptr) << error;
    ASSERT_EQ(rules->Count(), 2);
    EXPECT_TRUE(rules->GetRule(0)->Collapsed);
    EXPECT_EQ(rules->GetRule(1)->Comment, "web");
    EXPECT_TRUE(rules->UnreadLines().empty());

    const TStringList bad = { "pass from lan to any", "pass rate 1,x from a to b" };
    // One bad line refuses the whole text, even though the line before it is good. A slot read
    // would keep such a line as unread instead.
    EXPECT_EQ(TFilterConfig::RulesFromLines(bad, 9, error), nullptr);
    // Finding the text at position 0 means that the message begins with the quoted line; the next
    // check makes sure that a reason follows it.
    EXPECT_EQ(error.rfind("\"pass rate 1,x from a to b\": ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("\"pass rate 1,x from a to b\": ").size());
}

class FilterValidityTest : public sessiontest::ApplianceSessionTest {};

TEST_F(FilterValidityTest, RulesNameWhatTheApplianceHas)
{
    StartStatefulAppliance(9);
    TFWObjectV2List& objects = session->GetObjectList();
    TInterfaces interfaces;
    // The one interface the rules can name. "LAN" matches it without regard to case, and "dmz"
    // matches nothing.
    interfaces.AddEthernet("Ethernet0")->Name = "lan";
    struct Case {
        const char* line;
        bool valid;
    };
    // Decoding accepts all these lines; validity is a separate question about names and ports.
    // "webs" may be a destination port but not a source port, a range must not run downwards, and
    // port 0 is refused.
    const Case cases[] = {
        { "pass from any to any", true },
        { "pass route gw on LAN from web port 1024:2048 to servers port webs", true },
        { "pass on IPSec proto icmp from 10.0.0.1 to Global_dns", true },
        { "pass on dmz from any to any", false },
        { "pass from nowhere to any", false },
        { "pass from any to any port nosuchservice", false },
        { "pass from any port webs to any", false },
        { "pass from any port 2048:1024 to any", false },
        { "pass from any to any port 0", false },
        { "pass route nosuchrouter from any to any", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TFilterRule rule;
        ASSERT_TRUE(rule.Decode(c.line, 9));
        EXPECT_EQ(rule.IsValid(interfaces, objects), c.valid);
    }
    TFilterConfig slot;
    for (const char* line : { "# Color=E8E8FF Collapse=0 Comment=\"Web\"", "pass route gw from web to servers port webs",
             "pass from any port http to web port 8080", "block from lan to nosuch" }) {
        auto rule = std::make_unique<TFilterRule>();
        ASSERT_TRUE(rule->Decode(line, 9));
        slot.Add(std::move(rule));
    }
    // The null entry must be gone after the call, which shows that the list is emptied before it
    // is filled; the loop below would otherwise dereference it.
    std::vector<TFWObjectV2*> used { nullptr };
    slot.CollectUsedObjects(objects, used);
    std::vector<std::string> names;
    for (TFWObjectV2* object : used)
        names.push_back(object->GetName());
    // Each object appears once, in the order of its first use, with the route after the addresses
    // and ports of its rule. "web" is not repeated for the second rule, and "8080" and "nosuch"
    // are no objects of the appliance and are left out.
    EXPECT_EQ(names, (std::vector<std::string> { "web", "servers", "webs", "gw", "http", "lan" }));

    TFilterRule rule;
    rule.Protocol = "tcp";
    // An empty port is an error for tcp, which uses ports, but not for icmp, which has none.
    rule.DestinationPort.clear();
    EXPECT_FALSE(rule.IsDestinationPortValid(objects));
    rule.Protocol = "icmp";
    EXPECT_TRUE(rule.IsDestinationPortValid(objects));
}

TEST(OFilter, RuleNamesThatWouldReadBackDifferentlyAreRefused)
{
    for (const char* name : { "web", "web-1", "r_2" })
        EXPECT_TRUE(TFilterRule::IsRuleNameAcceptable(name)) << name;
    // A blank or line break would end the name early, a "#" would begin the comment, and a quote
    // would upset the reading of words.
    for (const char* name : { "two words", "a#b", "q\"", "tab\there", "cr\r", "lf\n" })
        EXPECT_FALSE(TFilterRule::IsRuleNameAcceptable(name)) << name;
}

TEST(OFilter, ANewRuleAndItsLine)
{
    // A rule that nobody has filled in blocks everything. The value -1 stands for a number that is
    // not set.
    TFilterRule rule;
    EXPECT_TRUE(rule.Enabled);
    EXPECT_EQ(rule.Action, TFilterAction::Block);
    EXPECT_EQ(rule.Interface, "auto");
    EXPECT_EQ(rule.Protocol, "all");
    EXPECT_EQ(rule.Tos, -1);
    EXPECT_EQ(rule.IcmpType, -1);
    // Defaults are left out of the line: neither the interface "auto" nor the protocol "all" is
    // written.
    EXPECT_EQ(Written(rule, 9), "block from any to any ");
}

} // namespace
