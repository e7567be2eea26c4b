#include "firewall/modules/src/rules/ONatV5_0.h"

#include <gtest/gtest.h>

namespace {

using ONatV5_0::TNatConfig;
using ONatV5_0::TNatRule;

std::string Describe(const TNatRule& r)
{
    std::string d = std::string(r.Enabled ? "" : "off ") + r.TypeText() + " " + r.Interface;
    d += " src=" + std::string(r.SourceNegated ? "!" : "") + r.Source + " port=" + r.Port + " dst=" + r.Destination;
    d += " map=" + r.MappedAddress + ":" + r.MappedPort;
    if (r.ProxyFlags)
        d += " proxy=" + std::to_string(r.ProxyFlags);
    return d;
}

std::vector<std::string> Written(const TNatRule& rule)
{
    TStringList out;
    rule.WriteTo(out, 1);
    return out.Lines();
}

TEST(ONatV5_0, LinesReadIntoRulesAndBackIntoTheSameRules)
{
    struct Case {
        const char* line;
        const char* fields;
        const char* written;
    };
    const Case cases[] = {
        // The port of a map rule is the source's: it is written after the source.
        { "map eth0 lan to dmz port web_in -> fw port web_out", "map eth0 src=lan port=web_in dst=dmz map=fw:web_out",
            "map eth0 lan port web_in to dmz -> fw port web_out " },
        { "map eth0 lan port web_in to dmz -> fw", "map eth0 src=lan port=web_in dst=dmz map=fw:any",
            "map eth0 lan port web_in to dmz -> fw " },
        { "on rdr eth0 any to pub port http -> srv port http_in", "rdr eth0 src=any port=http dst=pub map=srv:http_in",
            "rdr eth0 any to pub port http -> srv port http_in " },
        { "off nomap eth1 !lan -> none", "off nomap eth1 src=!lan port=any dst= map=none:any",
            "off nomap eth1 !lan -> none " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TNatConfig config(nullptr);
        config.DecodeSlotText({ "[NAT]", c.line });
        ASSERT_EQ(config.Count(), 1);
        ASSERT_FALSE(config.GetRule(0)->IsUnread());
        EXPECT_EQ(Describe(*config.GetRule(0)), c.fields);
        const std::vector<std::string> written = Written(*config.GetRule(0));
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0], c.written);
        TNatConfig again(nullptr);
        again.DecodeSlotText({ "[NAT]", written[0] });
        ASSERT_EQ(again.Count(), 1);
        EXPECT_EQ(Describe(*again.GetRule(0)), c.fields);
    }
}

TEST(ONatV5_0, ProxyLinesAndRefusedLines)
{
    TNatConfig config(nullptr);
    config.DecodeSlotText({ "[NAT]", "rdr eth0 a -> b proxy port 21 ftp/tcp", "rdr eth0 a to pub -> b",
        "map eth0 lan port 80 -> fw", "none eth0 a -> b", "map eth0 10.0.0.1 -> fw" });
    ASSERT_EQ(config.Count(), 4);
    EXPECT_EQ(config.GetRule(0)->ProxyFlags, NatProxy::Ftp);
    EXPECT_EQ(Written(*config.GetRule(0)),
        (std::vector<std::string> { "map eth0 a -> b proxy port 21 ftp/tcp", "rdr eth0 a to pub -> b " }));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(config.GetRule(i)->IsUnread()) << i;
    TStringList saved;
    config.SaveToStrings(saved, false);
    EXPECT_EQ(saved.Lines(),
        (std::vector<std::string> { "[NAT]", "map eth0 a -> b proxy port 21 ftp/tcp", "rdr eth0 a to pub -> b ",
            "map eth0 lan port 80 -> fw", "none eth0 a -> b", "map eth0 10.0.0.1 -> fw" }));
    EXPECT_EQ(ONatV5_0::ParseNatType("BIMAP"), TNatRuleType::Bimap);
    EXPECT_EQ(ONatV5_0::ParseNatType("other"), TNatRuleType::None);
}

} // namespace
