// What the module adds to the translation rule model, on the objects of an
// emulated appliance: the type change, the port and interface checks, the
// interface an object stands behind, rule list copies and comparisons, the
// objects the rules use, and the rules of a clipboard text.

#include "firewall/modules/Nat/src/tests/NatTestFixture.h"

#include <gtest/gtest.h>

namespace nattest {
namespace {

using T = TNatRuleType;

// Exercises the rule and rule list classes directly, with no window involved. Rules are mostly
// built from their text form with Rule() and then checked against the objects and interfaces of
// the session that the fixture opens. Apart from the copy and used-object tests, each test runs a
// table of inputs and expected results, with a trace naming the failing row.
class NatModelTest : public NatSessionTest {
protected:
    void SetUp() override { StartNatAppliance(9); }
};

TEST_F(NatModelTest, ATypeChangeClearsWhatTheNewTypeCannotHold)
{
    // Two starting rules: one naming objects of every column, one naming "any" and single ports.
    const char* const starts[] = { "off map out !pool port any to !pub port http -> !lan port high",
        "map in any to any -> web port http" };
    struct Case {
        // Index into the starting rules above. Only start 0 is given a proxy option, so its rows
        // also show which types drop it.
        int start;
        T type;
        const char *source, *destination, *destinationPort, *translated, *translatedPort;
        bool sourceNegated, destinationNegated, translatedNegated;
        uint8_t options;
    };
    // Start 0 as map keeps the source "pool" without its negation, turns the destination into
    // "any", and replaces the translated port "high" by "ephemeral_fw". As rdr it keeps "pub" and
    // "http" but loses the translated "lan". Start 1 shows values that one type takes and another
    // refuses: the source "any" is emptied for map and kept for rdr, while the destination port
    // "any" is emptied for rdr. The proxy option survives for map, rdr and split only.
    const Case cases[] = {
        { 0, T::Nomap, "pool", "any", "any", "", "", false, true, true, 0 },
        { 0, T::Map, "pool", "any", "http", "lan", "ephemeral_fw", false, true, false, NatProxy::Ftp },
        { 0, T::Bimap, "pool", "any", "any", "", "any", false, false, false, 0 },
        { 0, T::Rdr, "any", "pub", "http", "", "http", true, false, true, NatProxy::Ftp },
        { 0, T::Split, "any", "pub", "http", "", "http", true, false, true, NatProxy::Ftp },
        { 1, T::Nomap, "", "any", "any", "", "", false, false, false, 0 },
        { 1, T::Map, "", "any", "any", "web", "ephemeral_fw", false, false, false, 0 },
        { 1, T::Rdr, "any", "any", "", "web", "http", false, false, false, 0 },
        { 1, T::Split, "any", "any", "", "web", "http", false, false, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(starts[c.start]) + " as " + NatTypeText(c.type));
        auto rule = Rule(starts[c.start]);
        if (c.start == 0)
            rule->ProxyFlags = NatProxy::Ftp;
        // The new type is set first, since the next call clears the columns according to the type
        // it finds in the rule.
        rule->Type = c.type;
        rule->NormalizeForType(Objects());
        EXPECT_EQ(rule->Source, c.source);
        EXPECT_EQ(rule->Destination, c.destination);
        EXPECT_EQ(rule->DestinationPort, c.destinationPort);
        EXPECT_EQ(rule->MappedAddress, c.translated);
        EXPECT_EQ(rule->MappedPort, c.translatedPort);
        EXPECT_EQ(rule->SourceNegated, c.sourceNegated);
        EXPECT_EQ(rule->DestinationNegated, c.destinationNegated);
        EXPECT_EQ(rule->MappedNegated, c.translatedNegated);
        EXPECT_EQ(rule->ProxyFlags, c.options);
    }
}

TEST_F(NatModelTest, PortsAndInterfacesAreValidWhenEmptyAnyKnownOrWellFormed)
{
    // Empty counts as valid here because a missing port is a finding of its own in CheckNatRules.
    // A number or range must be well formed: "1000:2000" passes, while "0" and the reversed
    // "2000:1000" do not.
    const std::pair<const char*, bool> ports[] = { { "", true }, { "any", true }, { "http", true }, { "webs", true },
        { "8080", true }, { "1000:2000", true }, { "nosuch", false }, { "0", false }, { "2000:1000", false } };
    for (const auto& [port, valid] : ports) {
        SCOPED_TRACE(port);
        TNatRule rule;
        // Both port columns get the same text, so each row tests the two checks alike.
        rule.DestinationPort = rule.MappedPort = port;
        EXPECT_EQ(rule.DestinationPortValid(Objects()), valid);
        EXPECT_EQ(rule.TranslatedPortValid(Objects()), valid);
    }
    // "ipsec" passes as a keyword, just as the empty text does; any other name is looked up in the
    // session's interfaces.
    const std::pair<const char*, bool> interfaces[]
        = { { "", true }, { "ipsec", true }, { "out", true }, { "in", true }, { "eth7", false } };
    for (const auto& [name, valid] : interfaces) {
        SCOPED_TRACE(name);
        TNatRule rule;
        rule.Interface = name;
        EXPECT_EQ(rule.IsInterfaceValid(session->GetNetworkConfig().Interfaces()), valid);
    }
}

TEST_F(NatModelTest, AnObjectStandsBehindTheInterfaceItNamesOrWhoseNetworkHoldsIt)
{
    struct Case {
        const char *name, *address, *fallback, *expected;
    };
    const Case cases[] = {
        { "Firewall_out", "", "keep", "out" },
        { "Firewall_dmz", "", "keep", "keep" },
        { "web", "10.0.0.1", "keep", "in" },
        { "pub", "192.168.1.10", "", "out" },
        { "far", "172.16.0.1", "keep", "keep" },
        { "pool", "", "keep", "keep" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterfaceOfObjectAddress(session->GetNetworkConfig(), c.name, c.address, c.fallback), c.expected);
    }
    // A host gives its own address and a network its network address; a range gives an empty text,
    // which leads to the fallback above.
    EXPECT_EQ(ObjectInterfaceAddress(Object("web")), "10.0.0.1");
    EXPECT_EQ(ObjectInterfaceAddress(Object("lan")), "10.0.0.0");
    EXPECT_EQ(ObjectInterfaceAddress(Object("pool")), "");
}

TEST_F(NatModelTest, ACopyIsTheSameUntilAFieldOrTheSessionFlagDiffers)
{
    TNatConfig rules;
    rules.Add(Rule("map out lan to any -> Firewall_out port ephemeral_fw"));
    rules.Add(Rule("rdr out pub port http -> web port http"));
    rules.KeepNAT = true;
    TNatConfig copy;
    // The copy starts with a rule of its own, which CopyFrom has to replace and not merely add to.
    copy.Add(Rule("bimap in web -> pub"));
    copy.CopyFrom(rules);
    EXPECT_TRUE(TNatConfig::SameAs(rules, copy));
    // Also proves that the copy owns its rules: if both lists shared them, this change would show
    // in both and they would still compare equal.
    copy.GetRule(1)->FtpProxyPort = 2121;
    EXPECT_FALSE(TNatConfig::SameAs(rules, copy));
    copy.CopyFrom(rules);
    // The rules are equal again after the new copy, so only the flag of the list itself can make
    // the difference.
    copy.KeepNAT = false;
    EXPECT_FALSE(TNatConfig::SameAs(rules, copy));
    copy.CopyFrom(rules);
    copy.GetRule(0)->Interface = "OUT";
    EXPECT_FALSE(TNatConfig::SameAs(rules, copy)) << "texts compare exactly";
}

TEST_F(NatModelTest, TheUsedObjectsComeOnceEachInRuleOrder)
{
    TNatConfig rules;
    rules.Add(Rule("map out lan to any -> Firewall_out port ephemeral_fw"));
    rules.Add(Rule("# a separator"));
    rules.Add(Rule("rdr out pub port http -> web port http"));
    rules.Add(Rule("nomap in web to any -> none"));
    std::vector<TFWObjectV2*> used;
    rules.CollectUsedObjects(Objects(), used);
    std::vector<std::string> names;
    for (TFWObjectV2* object : used)
        names.push_back(object->GetName());
    // Within a rule the addresses come before the ports, so "web" precedes "http" although the
    // destination port already names "http". "any", "none" and the separator add nothing, and the
    // last rule only repeats "web".
    EXPECT_EQ(names, (std::vector<std::string> { "lan", "Firewall_out", "ephemeral_fw", "pub", "web", "http" }));
}

TEST_F(NatModelTest, ClipboardLinesGiveRulesWithTheOptionsTheirProxyLinesMark)
{
    struct Case {
        std::vector<std::string> lines;
        int count;
        uint8_t options;
        int ftpPort;
        const char* comment;
        const char* error;
    };
    // Proxy lines are not rules of their own: they mark options on the rule that follows. The
    // second row has two of them, whose options are combined in one rule, with the ftp port left
    // at 21. In the last row one bad line is enough to lose the two good ones around it, and the
    // error quotes that line.
    const Case cases[] = {
        { { "map out lan to any -> Firewall_out proxy port 2121 ftp/tcp",
              "map out lan to any -> Firewall_out port ephemeral_fw # outbound" },
            1, NatProxy::Ftp, 2121, "outbound", "" },
        { { "map out lan -> pub proxy port 6970 raudio/tcp", "map out lan -> pub proxy port 138 netbios/udp",
              "map out lan -> pub" },
            1, NatProxy::Raudio | NatProxy::Netbios, 21, "", "" },
        { { "# Color=FF0000 Collapse=0 Comment=\"Mail\"", "bimap in mail -> pub" }, 2, 0, 21, "", "" },
        { { "map out lan -> pub", "allow everything", "bimap in mail -> pub" }, 0, 0, 0, "",
            "\"allow everything\": No operation specified in the rule" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        TStringList lines;
        for (const std::string& line : c.lines)
            lines.Add(line);
        std::string error;
        std::unique_ptr<TNatConfig> rules = TNatConfig::RulesFromLines(lines, error);
        EXPECT_EQ(error, c.error);
        // A null result stands for a refused text and is counted as 0. The loop then moves on, so
        // the remaining columns of such a row are not read.
        ASSERT_EQ(rules ? rules->Count() : 0, c.count);
        if (!rules)
            continue;
        // Looks at the last rule, because in the third row a separator comes first and counts as
        // an entry.
        const TNatRule& rule = *rules->GetRule(rules->Count() - 1);
        EXPECT_EQ(rule.ProxyFlags, c.options);
        EXPECT_EQ(rule.FtpProxyPort, c.ftpPort);
        EXPECT_EQ(rule.Comment, c.comment);
    }
}

} // namespace
} // namespace nattest
