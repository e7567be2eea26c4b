#include "firewall/modules/src/rules/ONat.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

namespace {

std::string Describe(const TNatRule& r)
{
    std::string d = std::string(r.Enabled ? "" : "off ") + r.TypeText() + " " + r.Interface;
    d += " src=" + std::string(r.SourceNegated ? "!" : "") + r.Source + ":" + r.SourcePort;
    d += " dst=" + std::string(r.DestinationNegated ? "!" : "") + r.Destination + ":" + r.DestinationPort;
    d += " map=" + r.MappedAddress + ":" + r.MappedPort;
    if (r.ProxyFlags)
        d += " proxy=" + std::to_string(r.ProxyFlags) + "/" + std::to_string(r.FtpProxyPort);
    return d;
}

std::vector<std::string> Written(const TNatRule& rule, TCommandVersion version = 9)
{
    TStringList out;
    rule.WriteTo(out, version);
    return out.Lines();
}

TEST(ONat, LinesReadIntoRulesAndBackIntoTheSameRules)
{
    struct Case {
        const char* line;
        const char* fields;
        const char* written;
    };
    const Case cases[] = {
        { "map eth0 lan -> fw_out", "map eth0 src=lan:any dst=any:any map=fw_out:any",
            "map eth0 lan to any -> fw_out " },
        { "rdr eth0 fw_out port 21 -> srv port 2121 proxy ftp",
            "rdr eth0 src=any:any dst=fw_out:21 map=srv:2121 proxy=1/21",
            "rdr eth0 any to fw_out port 21 -> srv port 2121 proxy ftp " },
        { "nomap eth0 lan to dmz -> none", "nomap eth0 src=lan:any dst=dmz:any map=:any",
            "nomap eth0 lan to dmz -> none " },
        { "off bimap eth1 !srv to !any -> pub", "off bimap eth1 src=!srv:any dst=!any:any map=pub:any",
            "off bimap eth1 !srv to !any -> pub " },
        // A source port stands in the written line even with a destination.
        { "map eth0 lan port 1024 to dmz port 80 -> fw port ephemeral_fw",
            "map eth0 src=lan:1024 dst=dmz:80 map=fw:ephemeral_fw",
            "map eth0 lan port 1024 to dmz port 80 -> fw port ephemeral_fw " },
        { "split eth0 a port 53 to b -> c proxy netbios", "split eth0 src=a:53 dst=b:any map=c:any proxy=16/21",
            "split eth0 a port 53 to b -> c proxy netbios " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TNatRule rule;
        ASSERT_TRUE(rule.Decode(c.line));
        EXPECT_EQ(Describe(rule), c.fields);
        const std::vector<std::string> written = Written(rule);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0], c.written);
        TNatRule again;
        ASSERT_TRUE(again.Decode(written[0]));
        EXPECT_EQ(Describe(again), c.fields);
    }
}

TEST(ONat, MalformedLinesRaiseTheirMessages)
{
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        { "map eth0", "No local source specified in the rule" },
        { "map eth0 lan", "No \"->\" specified in the rule" },
        { "frob eth0 lan -> fw", "No operation specified in the rule" },
        { "map", "No interface specified in the rule" },
        { "rdr eth0", "No local or destination source specified in the rule" },
        { "map eth0 lan to", "No destination source specified in the rule" },
        { "map eth0 lan port", "No port specified after <port> keyword" },
        { "map eth0 lan ->", "No global source specified in the rule" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TNatRule rule;
        try {
            rule.Parse(c.line);
            ADD_FAILURE() << "read without error";
        } catch (const ENatDecodeException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ONat, ProxyLinesStandBeforeTheirRule)
{
    TNatConfig config;
    config.DecodeSlotText({ "[Config]", "KeepNAT=1", "[NAT]", "map eth0 lan to any -> fw proxy port 2121 ftp/tcp",
        "map eth0 lan to any -> fw proxy port 6970 raudio/tcp", "map eth0 lan to any -> fw", "this is no rule",
        "map eth0 b -> c  # last" });
    EXPECT_TRUE(config.KeepNAT);
    ASSERT_EQ(config.Count(), 3);
    EXPECT_EQ(Describe(*config.GetRule(0)), "map eth0 src=lan:any dst=any:any map=fw:any proxy=3/2121");
    EXPECT_TRUE(config.GetRule(1)->IsUnread());
    EXPECT_EQ(config.GetRule(2)->Comment, "last");
    EXPECT_EQ(config.UnreadLines().size(), 1u);
    const std::vector<std::string> expected = { "map eth0 lan to any -> fw proxy port 2121 ftp/tcp",
        "map eth0 lan to any -> fw proxy port 6970 raudio/tcp", "map eth0 lan to any -> fw " };
    EXPECT_EQ(Written(*config.GetRule(0)), expected);

    TStringList saved;
    config.SaveToStrings(saved, true, 9);
    const std::vector<std::string> slot = { "[Config]", "KeepNAT=1", "", "[NAT]",
        "map eth0 lan to any -> fw proxy port 2121 ftp/tcp", "map eth0 lan to any -> fw proxy port 6970 raudio/tcp",
        "map eth0 lan to any -> fw ", "this is no rule", "map eth0 b to any -> c  # last" };
    EXPECT_EQ(saved.Lines(), slot);
    TStringList old;
    config.SaveToStrings(old, false, 2);
    EXPECT_EQ(old[0], "[NAT]");
}

TEST(ONat, AHashInsideAWordStaysWhereItIsExactlyOnce)
{
    // The comment starts at the first "#": the rule before it is no rule
    // here, so the line is kept as it stands, save after save.
    const std::string line = "map eth#0 lan to any -> fw  # web";
    TStringList text({ "[NAT]", line });
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        TNatConfig config;
        config.DecodeSlotText(text);
        ASSERT_EQ(config.Count(), 1);
        EXPECT_TRUE(config.GetRule(0)->IsUnread());
        config.SaveToStrings(text, true, 9);
        EXPECT_EQ(text.Lines(), (std::vector<std::string> { "[Config]", "KeepNAT=0", "", "[NAT]", line }));
    }
}

class NatSlotTest : public sessiontest::ApplianceSessionTest { };

TEST_F(NatSlotTest, DownloadedSlotKeepsItsOtherSections)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect()) << Trace();
    TNatConfig config;
    std::string comment, name;
    ASSERT_TRUE(config.LoadSlot(session.get(), 1, nullptr, comment, name));
    EXPECT_EQ(name, "First");
    EXPECT_TRUE(config.KeepNAT);
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetRule(0)->FtpProxyPort, 2121);
    EXPECT_FALSE(config.LoadSlot(session.get(), 9, nullptr, comment, name));
    ASSERT_NE(config.SlotText(), nullptr);
    EXPECT_GE(config.SlotText()->SectionIndex("Schedule"), 0);
    const std::vector<std::string> received = Received();
    EXPECT_NE(std::find(received.begin(), received.end(), "CONFIG SLOT DOWNLOAD type=nat config=1"), received.end());
}

} // namespace
