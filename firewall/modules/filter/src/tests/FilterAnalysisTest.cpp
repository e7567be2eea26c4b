// Which rules an earlier rule makes useless, on rules naming the objects of
// an emulated appliance, and the background pass that an edit restarts.

#include "firewall/modules/filter/src/FilterAnalysis.h"
#include "firewall/modules/filter/src/tests/GeneratedRuleBase.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host laptop]
ip=10.0.0.7
resolve=dynamic
[network lan]
ip=10.0.0.0
mask=24
[range pool]
begin=10.0.0.100
end=10.0.0.150
[group servers]
member=web
member=inner
[group inner]
member=pool
[service http]
port=80
proto=tcp
[service high]
port=2000
toport=3000
proto=tcp
[servicegroup webs]
member=http
)";

class FilterAnalysisTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(9, { { "objects.txt", kObjects } });
    }
    // Decodes the lines into rules numbered from 1, analyses them in one go and returns the
    // message texts in the order the analysis gave them. An empty result means that no rule was
    // found useless.
    std::vector<std::string> Useless(std::initializer_list<const char*> lines, int* progressCalls = nullptr)
    {
        TFilterConfig rules;
        for (const char* line : lines) {
            auto rule = std::make_unique<TFilterRule>();
            EXPECT_TRUE(rule->Decode(line, 9)) << line;
            rules.Add(std::move(rule));
        }
        // Objects are named in the rules only as text, so the session's object list is passed
        // along; it is what gives web or lan an address.
        const auto snapshot = TakeAnalysisSnapshot(rules, &session->GetObjectList());
        TDiagnosticMessageList messages;
        int calls = 0;
        // The cancel callback keeps answering false, so the pass must run to its end and return
        // true. With an interval of 500 pairs, a case of three rules (three pairs) stays below one
        // interval.
        EXPECT_TRUE(FindHiddenRules(*snapshot, messages, 500, [] { return false; }, [&](int64_t, int64_t) { ++calls; }));
        if (progressCalls)
            *progressCalls = calls;
        std::vector<std::string> texts;
        for (const TDiagnosticMessage& message : messages) {
            texts.push_back(message.Text);
            EXPECT_EQ(message.Column, -1);
        }
        return texts;
    }
};

TEST_F(FilterAnalysisTest, EarlierRulesThatTakeAllTrafficMakeLaterOnesUseless)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> rules;
        std::vector<std::string> useless;
    };
    const Case cases[] = {
        { "any before a host", { "pass from any to any", "pass from web to any" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "a disabled rule hides nothing", { "off pass from any to any", "pass from web to any" }, {} },
        { "the first covering rule is named once",
            { "block from lan to any", "pass from any to any", "pass from web to any" },
            { "Rule 3 is useless (inhibited by rule 1)" } },
        { "an action none hides nothing", { "log from any to any", "pass from web to any" }, {} },
        { "another interface", { "pass on in from any to any", "pass on out from web to any" }, {} },
        { "a network holds a host", { "pass from lan to any", "pass from web to any" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "a host does not hold a network", { "pass from web to any", "pass from lan to any" }, {} },
        { "a dynamic host is never covered by ranges", { "pass from lan to any", "pass from laptop to any" }, {} },
        { "a nested group holds its member", { "pass from servers to any", "pass from pool to any" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "the range of a group", { "pass from servers to any", "pass from 10.0.0.120/255.255.255.255 to any" }, {} },
        { "the same negated object", { "pass from !lan to any", "pass from !lan to web" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "a literal address is covered by any alone", { "pass from lan to any", "pass from 10.0.0.5/255.255.255.255 to any" },
            {} },
        { "below 1024 holds http", { "pass proto tcp from any to any port < 1024", "pass proto tcp from any to any port http" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "above 1024 does not", { "pass proto tcp from any to any port > 1024", "pass proto tcp from any to any port http" },
            {} },
        { "above 1024 holds a range above it",
            { "pass proto tcp from any to any port > 1024", "pass proto tcp from any to any port high" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "a service group holds its service", { "pass from any to any port webs", "pass proto tcp from any to any port http" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
        { "another ICMP type", { "pass proto icmp type 8 code 0 from any to any", "pass proto icmp type 0 code 0 from any to any" },
            {} },
        { "a user needs the same user", { "pass from alice@any to any", "pass from bob@web to any" }, {} },
        { "any user holds every user", { "pass from any@any to any", "pass from bob@web to any" },
            { "Rule 2 is useless (inhibited by rule 1)" } },
    };
    for (const Case& c : cases) {
        // The cases share one fixture and one appliance, so the name in the trace is what tells
        // which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Useless(c.rules), c.useless);
    }
}

TEST_F(FilterAnalysisTest, NoPairNoProgressAndTheBarEndsFull)
{
    // Starts at -1, a value no count can give, so that reading 0 below proves that the helper
    // stored its count.
    int calls = -1;
    EXPECT_TRUE(Useless({}, &calls).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Useless({ "pass from any to any" }, &calls).empty());
    EXPECT_EQ(calls, 0);

    TFilterConfig rules;
    // Forty rules give 40 * 39 / 2 = 780 pairs, which is not a multiple of the interval of 100
    // used below; the last report is therefore a partial step, from 700 to 780.
    for (int i = 0; i < 40; ++i) {
        auto rule = std::make_unique<TFilterRule>();
        rule->Decode("pass from 10.0.0." + std::to_string(i) + " to any", 9);
        rules.Add(std::move(rule));
    }
    const auto snapshot = TakeAnalysisSnapshot(rules, &session->GetObjectList());
    TDiagnosticMessageList messages;
    std::vector<std::pair<int64_t, int64_t>> reports;
    // The cancel callback is left empty here, so the analysis must also work with nothing to ask.
    FindHiddenRules(*snapshot, messages, 100, {}, [&](int64_t done, int64_t pairs) { reports.emplace_back(done, pairs); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(int64_t(100), int64_t(40 * 39 / 2)));
    EXPECT_EQ(reports.back(), std::make_pair(int64_t(40 * 39 / 2), int64_t(40 * 39 / 2)));
}

TEST_F(FilterAnalysisTest, AnEditDuringAPassAbandonsItAndANewPassRuns)
{
    TFilterConfig rules;
    // 5000 rules make 12,497,500 pairs, enough work for the first pass to be still running when
    // its first progress report triggers the edit.
    for (int i = 0; i < 5000; ++i) {
        auto rule = std::make_unique<TFilterRule>();
        // From any to any, each on a port of its own: no pair can be passed
        // over, every one is compared, and none covers.
        rule->Decode("pass proto tcp from any to any port " + std::to_string(i + 1), 9);
        rules.Add(std::move(rule));
    }
    std::vector<std::tuple<int, int64_t, int64_t>> progress;
    std::vector<int> finished;
    // Declared before it is created because the progress callback calls Recompute on it. It also
    // comes after the vectors that the callbacks fill, so on an early return it is destroyed
    // before them.
    std::unique_ptr<TWarningComputer> computer;
    bool edited = false;
    computer = std::make_unique<TWarningComputer>(
        [&](int pass, int64_t done, int64_t pairs) {
            progress.emplace_back(pass, done, pairs);
            // The flag is raised before Recompute and never lowered, so exactly one edit happens
            // however many reports follow; without it each report would restart the analysis and
            // no pass would finish.
            if (!edited) {
                // An edit: the list changes and the analysis is asked again.
                edited = true;
                // Port 60000 lies outside the 1 to 5000 already in use, so the edited list still
                // holds no covered rule. The number of rules is unchanged too, so both passes
                // report the same total of pairs.
                static_cast<TFilterRule*>(rules.GetRule(1))->DestinationPort = "60000";
                // The restart is asked from inside a progress report of the first pass, which
                // makes this also a check that Recompute can be called from its own callback.
                computer->Recompute(TakeAnalysisSnapshot(rules, &session->GetObjectList()));
            }
        },
        [&](int pass, const TDiagnosticMessageList& messages) {
            finished.push_back(pass);
            // The streamed text is evaluated only when the check fails, that is when there is a
            // message, so front() is not reached on an empty list.
            EXPECT_TRUE(messages.empty()) << messages.front().Text;
        });
    computer->Recompute(TakeAnalysisSnapshot(rules, &session->GetObjectList()));
    // Waits in up to 60 rounds, because one wait may end before a pass over this many pairs does.
    // The loop stops as soon as a pass has finished.
    for (int i = 0; i < 60 && finished.empty(); ++i)
        sessiontest::RunEventsUntil([&] { return !finished.empty(); });
    ASSERT_FALSE(finished.empty());
    // The computer goes away before the recorded passes are examined, so what is checked below is
    // the complete record.
    computer.reset();
    EXPECT_EQ(finished, std::vector<int> { 2 });
    const int64_t pairs = int64_t(5000) * 4999 / 2;
    // The furthest point that pass 1 reported. Staying below the total shows that it stopped
    // early, and the single entry 2 in finished shows that it delivered no messages.
    int64_t firstPassEnd = 0;
    for (const auto& [pass, done, all] : progress) {
        EXPECT_EQ(all, pairs);
        if (pass == 1)
            firstPassEnd = std::max(firstPassEnd, done);
    }
    EXPECT_LT(firstPassEnd, pairs) << "the first pass was abandoned";
    // The last report must belong to pass 2 and stand at the full total; a late report of the
    // abandoned pass would show up here.
    EXPECT_EQ(std::get<0>(progress.back()), 2);
    EXPECT_EQ(std::get<1>(progress.back()), pairs) << "the new pass ran to its end";
}

// The analysis against the loop over every pair, each enabled rule with every
// later line: the same useless rules, messages and order, and progress up to
// every pair. Returns the number of useless rules.
size_t ExpectPairLoopFindings(const TAnalysisSnapshot& snapshot)
{
    const auto& rules = snapshot.Rules;
    // Separators are lines of the list but neither cover nor get covered, the same as disabled
    // rules.
    const auto active = [&](size_t i) { return rules[i]->Enabled && !rules[i]->Separator; };
    TDiagnosticMessageList expected;
    // Set once a rule has been reported, so that it is named only with its earliest covering rule.
    // A marked rule still takes its turn as the covering one.
    std::vector<char> marked(rules.size(), 0);
    int64_t pairs = 0;
    // Written as i + 1 < size() rather than i < size() - 1, which would wrap around to a huge
    // number on an empty list.
    for (size_t i = 0; i + 1 < rules.size(); ++i) {
        if (!active(i))
            continue;
        // The pair is counted in the loop header, so later lines that are disabled, separators or
        // already marked count as well; only an inactive earlier rule contributes nothing. With
        // four lines of which the second is disabled, the total is 3 + 0 + 1 = 4.
        for (size_t j = i + 1; j < rules.size(); ++j, ++pairs)
            if (!marked[j] && active(j) && IsCoveredBy(*rules[j], *rules[i])) {
                marked[j] = 1;
                // The covered rule's number comes first and the covering one's second. Since the
                // outer loop runs over covering rules, messages are ordered by these and not by
                // the useless rule: "4 by 1" comes before "3 by 2".
                expected.push_back({ Format(GlobalTranslationContainer().GetMessage(1990),
                                         { rules[j]->Number, rules[i]->Number }),
                    rules[j]->Number, -1 });
            }
    }
    TDiagnosticMessageList messages;
    int64_t last = 0, reported = 0;
    EXPECT_TRUE(FindHiddenRules(snapshot, messages, 500, [] { return false; }, [&](int64_t done, int64_t all) {
        EXPECT_EQ(all, pairs);
        // Strictly greater: a report may not repeat a position, and the first may not be 0.
        EXPECT_GT(done, last);
        last = done;
        ++reported;
    }));
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(last, pairs);
    // One report for each full 500 pairs and one more for a remainder: 780 pairs give 2 reports,
    // 1000 give 2 as well, and no pairs give none.
    EXPECT_EQ(reported, pairs / 500 + (pairs % 500 != 0 ? 1 : 0));
    return expected.size();
}

TEST(FilterAnalysisIndexTest, FindsWhatThePairLoopFindsOnGeneratedRuleBases)
{
    TestApp();
    struct Case {
        int rules;
        uint32_t seed;
    };
    // Sizes go from a base with at most one pair to 800 rules with up to 319,600 pairs. Size and
    // seed are in the trace, so a failing base can be generated again.
    const Case cases[] = { { 2, 1 }, { 30, 1 }, { 30, 2 }, { 200, 3 }, { 200, 4 }, { 800, 5 }, { 800, 6 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rules) + " rules, seed " + std::to_string(c.seed));
        const size_t useless = ExpectPairLoopFindings(*generatedrules::GenerateRuleBase(c.rules, c.seed));
        // The small bases are exempt from the minimum, as two rules can yield at most one useless
        // rule.
        if (c.rules >= 200) {
            EXPECT_GT(useless, 5u) << "a rule base where few rules are useless proves little";
        }
    }
}

// A rule base written by hand: objects, and rules from "any" to "any" that
// the tests narrow.
class THandMadeBase {
public:
    // kind decides the key: an address or a service object.
    const TAnalysisObject* Object(const std::string& name, TFWObjectType kind, std::set<std::string> members = {})
    {
        auto made = std::make_unique<TAnalysisObject>();
        made->Name = name;
        made->Kind = kind;
        made->Members = std::move(members);
        // The plain pointer is taken before the move, which passes on ownership without moving the
        // object itself; it stays valid as long as this base lives.
        const TAnalysisObject* kept = made.get();
        const bool service = kind == fwoSERVICE || kind == fwoSERVICEGROUP;
        // The prefix lets an address and a service share a name. Within each kind a name must be
        // new: on a key already present emplace keeps the old object, and the returned pointer
        // would not be that of a stored one.
        snapshot_->Objects.emplace((service ? "S:" : "A:") + name, std::move(made));
        return kept;
    }

    // An enabled rule that blocks everything on "in", appended.
    TAnalysisRule& Rule()
    {
        auto made = std::make_unique<TAnalysisRule>();
        made->Enabled = true;
        // Taken before the rule is appended, so numbers run from 1 in list order, as the messages
        // expect them.
        made->Number = int(snapshot_->Rules.size()) + 1;
        made->Action = TFilterAction::Block;
        made->Interface = "in";
        made->Protocol = "all";
        made->Source.Any = true;
        made->SourcePort.Any = true;
        made->Destination.Any = true;
        made->DestinationPort.Any = true;
        snapshot_->Rules.push_back(std::move(made));
        // Each rule is allocated on its own, so the reference stays usable when later calls make
        // the list grow.
        return *snapshot_->Rules.back();
    }

    // Mostly of use for naming: a test that adds a rule after each object gets a fresh name from
    // "net" plus this count.
    size_t Rules() const { return snapshot_->Rules.size(); }
    const TAnalysisSnapshot& Snapshot() const { return *snapshot_; }

private:
    std::unique_ptr<TAnalysisSnapshot> snapshot_ = std::make_unique<TAnalysisSnapshot>();
};

// Earlier destinations of ranges over several blocks of addresses, of each
// width the index files by, and of several ranges; later rules to hosts at
// their bounds, inside them, in each block they span and just outside.
TEST(FilterAnalysisIndexTest, RangesOverSeveralBlocksFindWhatThePairLoopFinds)
{
    TestApp();
    const rangealgebra::TRanges earlier[] = {
        { { 0x0A000000, 0x0A0002FF } }, // three blocks of 256 addresses
        { { 0x0B000000, 0x0B04FFFF } }, // five of 65,536
        { { 0x0C000000, 0x0EFFFFFF } }, // three of 2^24
        { { 0x20000000, 0x60FFFFFF } }, // wider
        { { 0x14000010, 0x1400001F }, { 0x14000500, 0x140006FF }, { 0x14030000, 0x1403FFFF } },
    };
    THandMadeBase base;
    // Any has to be cleared along with setting the ranges, since Rule() starts from a destination
    // of "any".
    const auto rule = [&](const TAnalysisObject* destination, rangealgebra::TRanges ranges) {
        TAnalysisRule& made = base.Rule();
        made.Destination.Any = false;
        made.Destination.Object = destination;
        made.Destination.Ranges = std::move(ranges);
    };
    std::vector<uint64_t> hosts;
    // Every earlier rule is appended before the first host rule, because a rule can only be made
    // useless by one above it.
    for (const rangealgebra::TRanges& ranges : earlier) {
        rule(base.Object("net" + std::to_string(base.Rules()), fwoNETWORK), ranges);
        for (const auto& [low, high] : ranges)
            for (const uint64_t block : { uint64_t(0x100), uint64_t(0x10000), uint64_t(0x1000000) })
                for (uint64_t at = low; at <= high && at - low < 20 * block; at += block)
                    hosts.insert(hosts.end(), { low - 1, at, at + block / 2, high, high + 1 });
    }
    for (const uint64_t host : hosts)
        rule(base.Object("host" + std::to_string(base.Rules()), fwoHOST), { { host, host } });
    // Comparing two empty lists would prove nothing, so more than a third as many rules as there
    // are hosts must be useless.
    EXPECT_GT(ExpectPairLoopFindings(base.Snapshot()), hosts.size() / 3);
}

// Destination ports: each earlier rule to a network of its own, then, to the
// same network, rules with every kind of port: TCP and UDP ports and ranges
// at the bounds of the earlier ranges (blocks of 256 ports, several ranges,
// the whole range), services and service groups with and without an
// operator, ports of both protocols, a service that was not found and "any".
TEST(FilterAnalysisIndexTest, DestinationPortsFindWhatThePairLoopFinds)
{
    TestApp();
    using Ranges = rangealgebra::TRanges;
    THandMadeBase base;
    const TAnalysisObject* http = base.Object("http", fwoSERVICE);
    const TAnalysisObject* https = base.Object("https", fwoSERVICE);
    const TAnalysisObject* dns = base.Object("dns", fwoSERVICE);
    const TAnalysisObject* mail = base.Object("mail", fwoSERVICE);
    const TAnalysisObject* webs = base.Object("webs", fwoSERVICEGROUP, { "HTTP", "HTTPS" });
    const TAnalysisObject* mixed = base.Object("mixed", fwoSERVICEGROUP, { "DNS", "HTTP" });
    // The protocol and destination port of one rule. The ranges are given next to the object and
    // not derived from it, so each row has to state ports that agree with its object and operator:
    // http with operator 2 carries 0 to 79, https 0 to 442.
    struct Port {
        const char* protocol;
        bool any;
        const TAnalysisObject* object;
        TPortOperator op;
        Ranges tcp, udp;
    };
    const Port earlier[] = {
        { "all", false, nullptr, 0, { { 256, 511 } }, {} },
        { "all", false, nullptr, 0, { { 4096, 8191 } }, {} },
        { "all", false, nullptr, 0, { { 100, 199 }, { 1024, 1279 }, { 60000, 65535 } }, {} },
        { "all", false, nullptr, 0, { { 0, 65535 } }, {} },
        { "all", false, nullptr, 0, {}, { { 256, 511 } } },
        { "all", false, nullptr, 0, { { 1000, 2000 } }, { { 1000, 2000 } } },
        { "tcp", true, nullptr, 0, {}, {} },
        { "tcp", false, http, 0, { { 80, 80 } }, {} },
        { "all", false, http, 2, { { 0, 79 } }, {} },
        { "group", false, webs, 0, { { 80, 80 }, { 443, 443 } }, {} },
        { "all", false, mixed, 0, { { 80, 80 } }, { { 53, 53 } } },
        { "udp", false, dns, 0, {}, { { 53, 53 } } },
        { "tcp", false, nullptr, 0, {}, {} },
    };
    std::vector<Port> later;
    // Mostly bounds of the earlier ranges with their neighbours, such as 255, 256, 511 and 512
    // around 256 to 511. Each port is tried once as TCP and once as UDP.
    for (const uint64_t port : { 0, 25, 53, 79, 80, 81, 99, 100, 199, 200, 255, 256, 257, 443, 510, 511, 512, 999,
             1000, 1023, 1024, 1279, 1280, 2000, 2001, 4095, 4096, 8191, 8192, 59999, 60000, 65535 }) {
        later.push_back({ "tcp", false, nullptr, 0, { { port, port } }, {} });
        later.push_back({ "udp", false, nullptr, 0, {}, { { port, port } } });
    }
    // Exact matches, ranges one port too wide on either side, and 100 to 1279, which bridges the
    // gap between 199 and 1024 and so is not held by the earlier rule that has both pieces.
    for (const Ranges& ranges : { Ranges { { 256, 511 } }, Ranges { { 255, 511 } }, Ranges { { 256, 512 } },
             Ranges { { 1000, 2000 } }, Ranges { { 999, 1500 } }, Ranges { { 100, 1279 } },
             Ranges { { 150, 160 }, { 1100, 1200 } }, Ranges { { 0, 65535 } } }) {
        later.push_back({ "tcp", false, nullptr, 0, ranges, {} });
        later.push_back({ "udp", false, nullptr, 0, {}, ranges });
        later.push_back({ "tcp", false, nullptr, 0, ranges, ranges });
    }
    const Port objects[] = {
        { "tcp", false, http, 0, { { 80, 80 } }, {} },
        { "tcp", false, http, 2, { { 0, 79 } }, {} },
        { "tcp", false, https, 0, { { 443, 443 } }, {} },
        { "tcp", false, https, 2, { { 0, 442 } }, {} },
        { "tcp", false, mail, 0, { { 25, 25 } }, {} },
        { "tcp", false, webs, 0, { { 80, 80 }, { 443, 443 } }, {} },
        { "udp", false, dns, 0, {}, { { 53, 53 } } },
        { "tcp", false, mixed, 0, { { 80, 80 } }, { { 53, 53 } } },
        { "tcp", false, nullptr, 0, {}, {} },
        // Last: before the others, they would cover every port of their
        // protocol that the network's first rule leaves.
        { "tcp", true, nullptr, 0, {}, {} },
        { "udp", true, nullptr, 0, {}, {} },
    };
    // Each network now gets 64 single ports, 24 rules with ranges and these 11, 99 later rules in
    // all, with the two "any" rules still at the end.
    later.insert(later.end(), std::begin(objects), std::end(objects));
    const auto rule = [&](const TAnalysisObject* destination, uint64_t network, const Port& port) {
        TAnalysisRule& made = base.Rule();
        made.Protocol = port.protocol;
        made.Destination.Any = false;
        made.Destination.Object = destination;
        made.Destination.Ranges = Ranges { { network, network + 255 } };
        made.DestinationPort.Any = port.any;
        made.DestinationPort.Object = port.object;
        made.DestinationPort.Operator = port.op;
        made.DestinationPort.Tcp = port.tcp;
        made.DestinationPort.Udp = port.udp;
    };
    uint64_t network = 0x0A000000;
    for (const Port& port : earlier) {
        // One object serves all 100 rules of a network, so that only the ports decide between
        // them.
        const TAnalysisObject* destination = base.Object("net" + std::to_string(base.Rules()), fwoNETWORK);
        rule(destination, network, port);
        for (const Port& each : later)
            rule(destination, network, each);
        // The next network starts right after the 256 addresses of this one. The networks never
        // overlap, so no earlier row can cover rules written for another.
        network += 256;
    }
    EXPECT_GT(ExpectPairLoopFindings(base.Snapshot()), std::size(earlier) * 10);
}

} // namespace
