// The SMTP filter rules sent as REMOVE and ADD lines by position: after each
// edit the appliance's FILTER LIST is exactly the edited list, also when the
// rules read hold two equal ones; a refused line ends the send and cancels
// the activation, and the state export answers through the binding.

#include "firewall/modules/Proxy/src/tests/ProxyFixture.h"
#include "firewall/modules/src/bind/IProxy.h"

#include <functional>
#include <optional>

namespace {

using proxytest::ProxyTest;
using proxytest::TModel;

using Lines = std::vector<std::string>;

// WithRules searches proxytest::kProxy for this text, so it must match the rules of profile 00
// there byte for byte, line ends included.
const char* const kRules = "rule=status=on action=pass from=*@example.net to=*@*\n"
                           "rule=status=on action=block from=spam@* to=*@*\n"
                           "rule=status=off action=pass from=none to=boss@example.net\n";

// The fixture with the SMTP rules of profile 00 replaced.
std::string WithRules(const std::string& rules)
{
    std::string proxy = proxytest::kProxy;
    // If kRules is not in the area, find gives npos and replace throws std::out_of_range, so a
    // changed fixture stops the test instead of running it on the wrong rules.
    proxy.replace(proxy.find(kRules), std::string(kRules).size(), rules);
    return proxy;
}

std::unique_ptr<TSmtpRule> Rule(bool enabled, uint8_t action, const std::string& from, const std::string& to)
{
    auto rule = std::make_unique<TSmtpRule>();
    rule->Enabled = enabled;
    rule->Action = action;
    rule->From = from;
    rule->To = to;
    return rule;
}

// Asks the appliance itself for its rules, so the comparison does not depend on what the model
// holds after the upload. A failed command is recorded as a test failure and whatever lines were
// collected are still returned.
Lines ListedRules(TZELProxyCmd& command, const TProfile& profile)
{
    TStringList lines;
    EXPECT_TRUE(command.SendCommandToList("CONFIG PROXY SMTP FILTER LIST config=" + profile.Key, &lines, 1, 0, 1));
    return lines.Lines();
}

TEST_F(ProxyTest, TheRuleEditsLeaveTheAppliancesListAsEdited)
{
    struct Case {
        const char* what;
        std::string rules;   // of the appliance
        std::function<void(TSmtpRuleList&)> edit;
        // An empty Lines demands that no FILTER line is sent, while nullopt leaves the lines
        // unchecked. The cases with two equal rules use nullopt, as only the resulting order
        // counts there.
        std::optional<Lines> sent;   // the FILTER lines sent (not looked at: none)
        Lines listed;        // FILTER LIST afterwards
    };
    const std::string add = "CONFIG PROXY SMTP FILTER ADD config=00 ";
    const std::string remove1 = "CONFIG PROXY SMTP FILTER REMOVE config=00 ruleid=1";
    const std::string a = "status=on action=pass from=*@example.net to=*@*";
    const std::string b = "status=on action=block from=spam@* to=*@*";
    const std::string c3 = "status=off action=pass from=none to=boss@example.net";
    // Builds the expected listing by numbering the rules from 1 in the order given, so { b, a }
    // becomes "ruleid=1 " + b and "ruleid=2 " + a.
    auto listed = [](std::initializer_list<std::string> rules) {
        Lines lines;
        int id = 0;
        for (const std::string& rule : rules)
            lines.push_back("ruleid=" + std::to_string(++id) + " " + rule);
        return lines;
    };
    // Every REMOVE names ruleid=1 because the rules below move up after each one. In "swap two"
    // the first two rules go, leaving c3, and b and a are then inserted at positions 1 and 2 in
    // front of it. In "delete the first" all three go, so b and c3 are added without a ruleid and
    // simply append.
    const Case cases[] = {
        { "append", kRules, [](TSmtpRuleList& r) { r.Append(Rule(true, kSmtpActionBlock, "*@*", "*@*")); },
            Lines { add + "status=on action=block from=*@* to=*@*" },
            listed({ a, b, c3, "status=on action=block from=*@* to=*@*" }) },
        { "edit the first", kRules, [](TSmtpRuleList& r) { r.Rule(0)->From = "*@example.org"; },
            Lines { remove1, add + "ruleid=1 status=on action=pass from=*@example.org to=*@*" },
            listed({ "status=on action=pass from=*@example.org to=*@*", b, c3 }) },
        { "delete the first", kRules, [](TSmtpRuleList& r) { r.Extract(0); },
            Lines { remove1, remove1, remove1, add + b, add + c3 }, listed({ b, c3 }) },
        { "swap two", kRules, [](TSmtpRuleList& r) { r.Insert(0, r.Extract(1)); },
            Lines { remove1, remove1, add + "ruleid=1 " + b, add + "ruleid=2 " + a }, listed({ b, a, c3 }) },
        { "move the last to the top", kRules, [](TSmtpRuleList& r) { r.Insert(0, r.Extract(2)); },
            Lines { remove1, remove1, remove1, add + c3, add + a, add + b }, listed({ c3, a, b }) },
        { "comments only", kRules, [](TSmtpRuleList& r) { r.Rule(1)->Comment = "spam"; }, Lines {}, listed({ a, b, c3 }) },
        { "two equal rules, one moved", std::string("rule=") + a + "\nrule=" + a + "\nrule=" + b + "\n",
            [](TSmtpRuleList& r) { r.Insert(1, r.Extract(2)); }, std::nullopt, listed({ a, b, a }) },
        { "two equal rules, one dropped", std::string("rule=") + b + "\nrule=" + a + "\nrule=" + b + "\n",
            [](TSmtpRuleList& r) { r.Extract(0); }, std::nullopt, listed({ a, b }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndDownload(7, WithRules(c.rules));
        // A fatal assertion inside StartAndDownload only leaves that helper, so the test has to
        // stop here before it dereferences downloader and downloaded.
        ASSERT_FALSE(HasFatalFailure());
        TZELProxyCmd& command = *downloader;
        TModel& model = *downloaded;
        c.edit(model.smtpList.Items(0)->Rules);
        EXPECT_TRUE(command.UploadSMTPConfig(model.smtpList));
        Lines filter = ProxyLines();
        // A send with FILTER lines ends with the activation, which is checked and taken off so
        // that only the FILTER lines are compared. "comments only" sends nothing at all, not even
        // the activation, hence the test for empty.
        if (!filter.empty()) {
            EXPECT_EQ(filter.back(), "CONFIG PROXY ACTIVATE");
            filter.pop_back();
        }
        if (c.sent) {
            EXPECT_EQ(filter, *c.sent);
        }
        // Runs after ProxyLines was read, because the listing is a CONFIG PROXY command too and
        // would otherwise mix with the upload's lines.
        EXPECT_EQ(ListedRules(command, *model.smtp.GetItem(0)), c.listed);
        // Each case starts its own appliance, so the previous one is taken down here. GoogleTest
        // calls TearDown once more after the test body.
        TearDown();
    }
}

TEST_F(ProxyTest, ARefusedRuleLineCancelsTheSmtpSend)
{
    StartAndDownload(7);
    ASSERT_FALSE(HasFatalFailure());
    TZELProxyCmd& command = *downloader;
    TModel& model = *downloaded;
    // The banner change goes out first and is accepted, so there is already a pending change when
    // the rule with the empty recipient is refused.
    model.smtpList.Items(0)->WelcomeMsgFiltering = false;
    model.smtpList.Items(0)->Rules.Rule(2)->To = "";
    EXPECT_FALSE(command.UploadSMTPConfig(model.smtpList));
    EXPECT_EQ(ProxyLines(),
        (Lines { "CONFIG PROXY smtp BANNER config=00 off", "CONFIG PROXY SMTP FILTER REMOVE config=00 ruleid=3",
            "CONFIG PROXY SMTP FILTER ADD config=00 status=off action=pass from=none to=", "CONFIG PROXY ACTIVATE CANCEL" }));
    // A fresh model shows what the appliance kept: the banner setting is back and so is rule 3,
    // although its REMOVE had been accepted before the ADD was refused.
    TModel again;
    ASSERT_TRUE(again.Download(command));
    EXPECT_TRUE(again.smtpList.Items(0)->WelcomeMsgFiltering) << "the pending changes were dropped";
    EXPECT_EQ(again.smtpList.Items(0)->Rules.Count(), 3);
}

TEST_F(ProxyTest, TheSmtpStateExportAnswersThroughTheBinding)
{
    struct Case {
        const char* what;
        const char* state;
        std::string refused;
        bool result, on;
    };
    const Case cases[] = {
        { "on", "on", {}, true, true },
        { "one", "1", {}, true, true },
        { "off", "off", {}, true, false },
        { "refused", "on", "CONFIG PROXY smtp STATE", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string proxy = proxytest::kProxy;
        // 21 is the length of the text searched for: 12 characters of section header, one line end
        // and 8 for "state=on". Only the value changes, and the rest of the section stays.
        proxy.replace(proxy.find("[proxy smtp]\nstate=on"), 21, std::string("[proxy smtp]\nstate=") + c.state);
        StartProxyAppliance(6, proxy, c.refused);
        // Starts as the opposite of the expected value, so the call has to write it. In the
        // refused case it starts true and must come back false along with the false result.
        bool on = !c.on;
        EXPECT_EQ(IProxy::ProxySMTPState(session.get(), on), c.result);
        EXPECT_EQ(on, c.on);
        EXPECT_EQ(ProxyLines(), (Lines { "CONFIG PROXY smtp STATE" }));
        TearDown();
    }
}

} // namespace
