// The check of a whole slot before sending, over the emulated appliance's
// objects and interfaces: every failure in one report, each line naming
// its tunnel, proposal or policy.

#include "firewall/modules/Vpn/src/VpnCheck.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "compo/tests/MessageBoxAnswers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each tunnel breaks the rules its name says.
const std::vector<std::string> kBroken = {
    "[Global]",
    "Tunnels=Tunnel_1,Tunnel_2,Tunnel_3,Tunnel_4,Tunnel_5,Tunnel_6,Tunnel_7,Tunnel_8,Tunnel_9,Tunnel_10",
    "[Tunnel_1]", "Name=Short life", "Method=PSK", "Mode=MAIN", "Lifetime=59", "Src=Firewall_lan", "Peer=gw",
    "[Tunnel_1_1_1]", "Dh=3", "Hash=9/160", "Enc=1/100",
    "[Tunnel_1_1_2]", "Dh=2", "Hash=1/999", "Enc=7/128",
    "[Tunnel_1_2_1]", "Auth=", "Enc=1/128", "Src=nowhere", "Dst=any",
    "[Tunnel_2]", "Name=Same ends", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw",
    "[Tunnel_2_1_1]", "Dh=2", "Hash=1/160", "Enc=1/128",
    "[Tunnel_2_2_1]", "Auth=3/0", "Enc=0/0", "Src=lan", "Dst=lan",
    "[Tunnel_3]", "Name=Lost interface", "Method=PSK", "Mode=MAIN", "Src=Firewall_nowhere", "Peer=nobody",
    "[Tunnel_3_2_1]", "Auth=9/160", "Enc=1/100", "Src=lan", "Dst=web",
    "[Tunnel_4]", "Name=Bad identity", "Method=PSK", "Mode=AGGRESSIVE", "Fqdn=nodot", "Src=Firewall_dmz",
    "Peer=web",
    "[Tunnel_4_1_1]", "Dh=2", "Hash=1/160", "Enc=1/128",
    "[Tunnel_4_2_1]", "Auth=1/161", "Enc=9/128", "Src=lan", "Dst=web",
    "[Tunnel_5]", "Name=No identity", "Method=PSK", "Mode=AGGRESSIVE", "AdvancedMode=1", "Src=Firewall_isp",
    "Peer=any",
    "[Tunnel_5_1_1]", "Dh=2", "Hash=1/160", "Enc=1/128",
    "[Tunnel_5_2_1]", "Auth=1/160", "Enc=1/128", "Src=servers", "Dst=web",
    "[Tunnel_5_2_2]", "Auth=1/160", "Enc=1/128", "Src=lan", "Dst=gw",
    "[Tunnel_6]", "Name=Second anonymous", "Method=PKI", "Mode=MAIN", "Src=Firewall_br", "Peer=any",
    "[Tunnel_7]", "Name=Manual any", "Method=MANUAL", "Src=Firewall_lan", "Peer=any",
    "[Tunnel_7_2_1]", "Auth=1/160", "Enc=0/0", "Spiin=300", "Spiout=300", "Src=web", "Dst=gw",
    "[Tunnel_8]", "Name=Loop", "Method=PSK", "Mode=MAIN", "Src=Firewall_dmz", "Peer=Firewall_DMZ",
    "[Tunnel_9]", "Name=Plain", "Method=Noenc",
    "[Tunnel_9_2_1]", "Src=any", "Dst=nobody",
    "[Tunnel_10]", "Name=Local any", "Method=PSK", "Mode=MAIN", "AdvancedMode=1", "Src=any", "Peer=web",
    "[Tunnel_10_2_1]", "Auth=1/160", "Enc=1/128", "Src=lan", "Dst=servers",
};

// Adds to the editor fixture a way to check a slot written as plain lines, without going through
// the form's own check and its message boxes.
class VpnCheckTest : public VpnEditorTest {
protected:
    // Joins the lines into slot text, takes the algorithms and static keys from an editor form,
    // and returns the report of CheckSlot. Start must have run, since the objects and the command
    // version come from the session.
    TVpnCheckReport Check(const std::vector<std::string>& lines, const std::vector<TStaticKey>& keys = {})
    {
        TBTreeSections slot;
        std::string text;
        // Each line, the last included, ends in CRLF.
        for (const std::string& line : lines)
            text += line + "\r\n";
        slot.LoadFromText(text);
        // The form is opened for its algorithm table and key store; the slot under test is not
        // loaded into it. It stays alive until CheckSlot has returned, as the context is built
        // from its stores.
        auto form = OpenEditor();
        for (const TStaticKey& key : keys)
            form->StaticKeys().Add(key.Name, key.Key);
        TSessionVpnObjects objects(*session);
        const TVpnCheckContext context{form->Algorithms(), form->StaticKeys(), objects, session->GetCommandVersion(),
                                       false, 3};
        return CheckSlot(slot, context);
    }
};

// A single slot of ten tunnels shows that one failure does not end the check. The expected list is
// complete and ordered, so a rule that reports twice, falls silent or moves breaks the test.
TEST_F(VpnCheckTest, EveryBrokenRuleIsReportedOnceNamingItsItem)
{
    Start(3);
    const TVpnCheckReport report = Check(kBroken);
    EXPECT_FALSE(report.Ok);
    // Lines come tunnel by tunnel: first those of the tunnel itself, then its proposals, then its
    // policies. Short life and Same ends share Firewall_lan and gw, and the pair is reported once,
    // under the earlier one. Loop shows that object names are compared without regard to case, as
    // Firewall_dmz and Firewall_DMZ count as identical. Manual any has equal SPIs of 300, but its
    // wrong key size is reported instead. The odd spacing and spelling are part of the compared
    // text.
    EXPECT_THAT(report.Lines,
                ElementsAre("Tunnel Short life is a duplicated tunnel of Same ends",
                            "Tunnel Short life : The lifetime must be 1 minute or more.",
                            "Tunnel Short life Proposal  1 : Invalid key group",
                            "Tunnel Short life Proposal  1 : No hash algorithm selected!",
                            "Tunnel Short life Proposal  1 : Error in the encryption strength",
                            "Tunnel Short life Phase1 2 : Error in the hash strength",
                            "Tunnel Short life Proposal  2 : No encryption algorithm selected!",
                            "Tunnel Short life Policy  1 : No authentification algorithm selected!",
                            "Tunnel Short life Policy  1 : Local is not in Object database.",
                            "Tunnel Short life Policy  1 : 'Any' in remote host is not allowed!",
                            "Tunnel Same ends Policy  1 : IPSEC does not allow the combination containing only "
                            "\"neither encryption nor authentication\". ",
                            "Tunnel Same ends Policy  1 : 'Peers' are identical!",
                            "Tunnel Lost interface : Interface Firewall_nowhere does not exists. Either it has been "
                            "deleted or renamed.",
                            "Tunnel Lost interface is a duplicated tunnel of Bad identity",
                            "Tunnel Lost interface Policy  1 : Authentication algorithm does not exist",
                            "Tunnel Lost interface Policy  1 : Encryption strength is not valid",
                            "Tunnel Bad identity : Identity is wrong!",
                            "Tunnel Bad identity Policy  1 : Authentication strenght is not valid",
                            "Tunnel Bad identity Policy  1 : Encryption algorithm does not exist",
                            "Tunnel No identity : You must choose an identity type!",
                            "Tunnel No identity Policy  1 : Group object are not allowed for anonymous tunnel",
                            "Tunnel No identity Policy  2 : Only one proposal of phase 2 is allowed for anonymous "
                            "tunnels",
                            "Tunnel Second anonymous : You must choose a private key",
                            "Tunnel Second anonymous : Only one Anonymous tunnel is allowed!",
                            "Tunnel Manual any Policy  1 : Size of authentication key is wrong!",
                            "Tunnel Loop : Peer is not in Object database.",
                            "Tunnel Loop : 'Local' and 'Peer' are identical!",
                            "Tunnel Plain Policy  1 : 'Any' in local is not allowed!",
                            "Tunnel Plain Policy  1 : Peer is not in Object database.",
                            "Tunnel Local any Policy  1 : Groups are not allowed as remote if <any> in local"));
    // The Any peer of the manual tunnel is kept apart from the other lines and names no tunnel.
    // The form shows it in a box of its own.
    EXPECT_THAT(report.Separate, ElementsAre("'Any' in peer is not allowed!"));
}

TEST_F(VpnCheckTest, TheShippedSlotPassesAndTheFormShowsOneBoxForAllFailures)
{
    Start();
    // Guards the opposite direction: a sound slot must pass, or the long list above could come
    // from a check that refuses everything.
    EXPECT_TRUE(Check(kSlotLines).Ok);
    auto form = OpenEditor();
    {
        // The block limits these answers to the passing check, so the failing one below counts its
        // boxes from zero.
        TMessageBoxAnswers boxes;
        EXPECT_TRUE(form->CheckAllTunnels());
        EXPECT_THAT(boxes.texts, IsEmpty());
    }
    TStringList broken;
    for (const std::string& line : kBroken)
        broken.Add(line);
    // Loads the broken slot into the form that has just passed, so the second verdict must come
    // from the new content.
    form->LoadSlot(broken);
    TMessageBoxAnswers boxes;
    EXPECT_FALSE(form->CheckAllTunnels());
    // An assertion that stops the test, because the next lines index the list. All 30 ordinary
    // failures share the second box.
    ASSERT_EQ(boxes.texts.size(), 2u) << "the manual tunnel's Any peer, then the report";
    EXPECT_EQ(boxes.texts[0].toStdString(), "'Any' in peer is not allowed!");
    // Only the heading is compared here; the lines under it are covered by the test above.
    EXPECT_TRUE(boxes.texts[1].startsWith("CONFIGURATION FILE CHECKED, ERRORS BELOW:"));
}

TEST_F(VpnCheckTest, SmallRulesAtTheirEdges)
{
    Start(6);
    // An empty list of lines means the tunnel must pass. Keys are needed just by the manual
    // tunnels, whose encryption key has a size to check.
    struct Case {
        const char* rule;
        std::vector<std::string> tunnel; // [Tunnel_1] and its sections after the header
        std::vector<std::string> lines;
        std::vector<TStaticKey> keys;
    };
    // The common header declares a single tunnel, so rules that compare tunnels with each other
    // stay out of these cases.
    const std::vector<std::string> head = {"[Global]", "Tunnels=Tunnel_1"};
    // Cases mostly come in pairs around one limit. A lifetime of 60 passes where 59 fails above,
    // and lyon.example passes where nodot fails. Encryption 4 takes strength 40 but not 48. The
    // last two differ in the key alone: "0011" is far too short for 192 bits, and that failure
    // hides the equal SPIs, which are reported once the key fits.
    const Case cases[] = {
        {"a lifetime of 60 seconds passes",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Lifetime=60", "Src=Firewall_lan", "Peer=gw"},
         {}, {}},
        {"an aggressive identity of two words joined by a dot passes",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=AGGRESSIVE", "Fqdn=lyon.example", "Src=Firewall_lan",
          "Peer=gw"},
         {}, {}},
        {"key group 14 before command version 7",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_1_1]",
          "Dh=14", "Hash=1/160", "Enc=1/128"},
         {}, {}},
        {"key group 3 before command version 7",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_1_1]",
          "Dh=3", "Hash=1/160", "Enc=1/128"},
         {"Tunnel T Proposal  1 : Invalid key group"}, {}},
        {"a strength range without a step allows its minimum only",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_1_1]",
          "Hash=1/160", "Enc=4/48"},
         {"Tunnel T Proposal  1 : Error in the encryption strength"}, {}},
        {"the minimum of a range without a step",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_1_1]",
          "Hash=1/160", "Enc=4/40"},
         {}, {}},
        {"one non-zero authentication avoids the empty combination",
         {"[Tunnel_1]", "Name=T", "Method=PSK", "Mode=MAIN", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_2_1]",
          "Auth=3/0,1/160", "Enc=0/0", "Src=lan", "Dst=web"},
         {}, {}},
        {"equal SPIs after an earlier failure",
         {"[Tunnel_1]", "Name=T", "Method=MANUAL", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_2_1]", "Auth=3/0",
          "Enc=2/192", "Spiin=300", "Spiout=300", "Src=web", "Dst=gw"},
         {"Tunnel T Policy  1 : Size of encryption key is wrong!"},
         {{"S3_T1_P1_ENC", "0011"}}},
        {"equal SPIs when nothing else failed",
         {"[Tunnel_1]", "Name=T", "Method=MANUAL", "Src=Firewall_lan", "Peer=gw", "[Tunnel_1_2_1]", "Auth=3/0",
          "Enc=2/192", "Spiin=300", "Spiout=300", "Src=web", "Dst=gw"},
         {"Tunnel T Policy  1 : SPI ( in data ) and SPI ( out data ) must be different"},
         {{"S3_T1_P1_ENC", kEncKey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Starts from a copy of the header each time, so sections of one case do not remain in the
        // next.
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), c.tunnel.begin(), c.tunnel.end());
        // The expected lines are known only at run time, hence the array form of the matcher. It
        // too demands the same lines in the same order, and an empty list accepts no line at all.
        EXPECT_THAT(Check(lines, c.keys).Lines, ::testing::ElementsAreArray(c.lines));
    }
}

} // namespace
} // namespace vpntest
