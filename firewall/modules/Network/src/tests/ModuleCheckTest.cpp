// The modules and groups that use an interface: the caption and picture of
// every module the check answer can name, the answer read into sections and
// children (one child per name, without regard to case), and the frame's
// tree (module sections only, "<No module involved>" when empty) on the
// answer of an emulated appliance. With NETWORK_PICTURES set, the frame is
// saved there as a picture (scripts/render.sh check-using).

#include "firewall/modules/Network/src/DModuleCheck.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frCheckUsing.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QDir>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// Fixes the caption and image index for every row, including names that differ only in letter
// case.
TEST(ModuleCaption, EveryModuleHasItsCaptionAndPicture)
{
    // An unknown name is returned unchanged as the caption, with image -1, as "webcache" shows.
    // "NAT" gives the same result as "nat".
    const struct {
        const char* name;
        const char* caption;
        int image;
    } cases[] = {
        {"Filter", "Filter", 0},
        {"GlobalFilter", "Global Filter", 0},
        {"nat", "Nat", 1},
        {"url", "URL", 2},
        {"zel", "ZEL", 3},
        {"proxy", "Proxy", 23},
        {"HTTPProxy", "Http Proxy", 23},
        {"POP3Proxy", "Pop3 Proxy", 23},
        {"SMTPProxy", "Smtp Proxy", 23},
        {"dns", "Dns", 6},
        {"dhcp", "Dhcp", 6},
        {"ntp", "Ntp", 6},
        {"snmp", "Snmp", 6},
        {"route", "Route", 7},
        {"network", "Interface default gateway", 7},
        {"autoupdate", "Livefeed", 6},
        {"dynamicdns", "Dynamic DNS", 6},
        {"pptpserver", "PPtP", 6},
        {"security", "Security", 6},
        {"logcomm", "Logs", 7},
        {"sslvpn", "VPN-SSL", 8},
        {"vpntunnel", "VPN", 9},
        {"vpnpresharedkey", "IPSec Pre-Shared Keys", 9},
        {"authentication", "Authentication", 10},
        {"pvm", "Veyrac", 8},
        // Any letter case; a name the table does not know.
        {"NAT", "Nat", 1},
        {"webcache", "webcache", -1},
    };
    for (const auto& c : cases) {
        // Both outputs are declared anew for each row, so a value left over from the previous row
        // cannot satisfy a check.
        std::string caption;
        int32_t image = 0;
        ModuleCaption(c.name, caption, image);
        EXPECT_EQ(caption, c.caption) << c.name;
        EXPECT_EQ(image, c.image) << c.name;
    }
}

// Feeds a hand-written answer through the reader, without an appliance, to check how lines become
// sections and children.
TEST(ModuleCheck, OneChildPerNameInEachSection)
{
    TSections answer;
    // The text holds the awkward forms on purpose: a second token after the module name, the same
    // module in capitals, a tab followed by a note, and a quoted name with a blank inside.
    answer.SetTextStr("[Configuration]\nModule=nat slot=2\nModule=NAT\nModule=url\n[Interface]\nModule=webcache\t# a note\n"
                      "[Group]\nGroup=\"lan hosts\"\n");
    TdmModuleCheck check;
    check.LoadFromSections(answer);
    const TModuleCheckNodeList& nodes = check.Nodes();
    // Checked with ASSERT because the lines below index the nodes.
    ASSERT_EQ(nodes.Count(), 3);
    const TModuleCheckNode& configuration = *nodes.GetItem(0);
    EXPECT_TRUE(configuration.IsSection);
    EXPECT_EQ(configuration.Caption, "Configuration");
    // Three Module lines give two children: "nat slot=2" and "NAT" count as the same module, and
    // "url" is the second.
    ASSERT_EQ(configuration.Children.Count(), 2);
    EXPECT_EQ(configuration.Children.GetItem(0)->Caption, "Nat");
    EXPECT_EQ(configuration.Children.GetItem(1)->Caption, "URL");
    // The note after the tab is not part of the name.
    EXPECT_EQ(nodes.GetItem(1)->Children.GetItem(0)->Caption, "webcache");
    EXPECT_EQ(nodes.GetItem(1)->Children.GetItem(0)->ImageIndex, -1);
    EXPECT_EQ(nodes.GetItem(2)->Kind, TModuleCheckNode::kGroups);
    // The quotes are dropped and the blank inside them is kept.
    EXPECT_EQ(nodes.GetItem(2)->Children.GetItem(0)->Name, "lan hosts");
    EXPECT_TRUE(check.HasModule(TModuleCheckNode::kModules, "URL"));
    // An empty name is answered with true here although the one group is called "lan hosts", while
    // the unlisted "dmz hosts" gives false.
    EXPECT_TRUE(check.HasModule(TModuleCheckNode::kGroups, ""));
    EXPECT_FALSE(check.HasModule(TModuleCheckNode::kModules, "dhcp"));
    EXPECT_FALSE(check.HasModule(TModuleCheckNode::kGroups, "dmz hosts"));
}

class CheckUsingTest : public sessiontest::ApplianceSessionTest {
protected:
    // Flattens the tree into lines in display order. An item with a parent gets two blanks in
    // front, so sections and their children can be told apart in the expected lists. The cast is
    // needed because the iterator takes a non-const tree.
    static std::vector<std::string> Tree(const QTreeWidget* tree)
    {
        std::vector<std::string> lines;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            lines.push_back(std::string((*it)->parent() ? "  " : "") + (*it)->text(0).toStdString());
        return lines;
    }
};

// Runs the frame against real answers of the emulated appliance: an interface with users, one
// without, and a name that does not exist.
TEST_F(CheckUsingTest, TheFrameShowsTheModulesOfTheAppliancesAnswer)
{
    // A check is defined for lan alone. Its answer also carries a group, which must not appear in
    // the tree because the frame is initialised with the modules kind.
    StartApplianceWithAreas(7, {{"network.txt", "[interface Ethernet0]\nState=1\nName=lan\n[interface Ethernet1]\n"
                                                 "State=1\nName=dmz\n"},
                                {"interfacechecks.txt", "[check lan]\nConfiguration=Module=nat\nConfiguration=Module=NAT\n"
                                                        "Configuration=Module=url\nGroup=Group=servers\n"}});
    TNetworkCmd command(session.get());
    const struct {
        const char* ifname;
        std::vector<std::string> tree;
    } cases[] = {
        {"lan", {"Configuration", "  Nat", "  URL"}},
        {"dmz", {"Configuration"}},
        {"gone", {"<No module involved>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ifname);
        TfrmCheckUsing frame;
        std::vector<std::string> focused;
        // Init gets the kinds to show, a callback for the focused node, and a function that
        // fetches the answer. If CheckInterface returns false, the answer is left as it was passed
        // in.
        frame.Init({TModuleCheckNode::kModules},
                   [&](const TModuleCheckNode& node) { focused.push_back(node.Caption); },
                   [&](TSections& answer) {
                       std::string text;
                       if (command.CheckInterface(c.ifname, text))
                           answer.SetTextStr(text);
                   });
        EXPECT_EQ(Tree(frame.Tree), c.tree);
        // The size condition holds for lan alone, so a later case cannot overwrite the picture
        // with an emptier tree.
        if (const char* folder = std::getenv("NETWORK_PICTURES"); folder && c.tree.size() > 1) {
            frame.resize(280, 160);
            frame.show();
            sessiontest::RunEvents(30);
            EXPECT_TRUE(frame.grab().save(QDir(folder).filePath("check-using.png"), "PNG"));
        }
        // The first node is focused; the placeholder is no node.
        EXPECT_EQ(focused, c.tree[0] == "Configuration" ? std::vector<std::string>{"Configuration"}
                                                        : std::vector<std::string>{});
    }
}

} // namespace
