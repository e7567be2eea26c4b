#include "firewall/modules/Vpn/src/VPNObj.h"

#include <gtest/gtest.h>

namespace {

TStringList Lines(std::string_view text)
{
    TStringList lines;
    lines.SetTextStr(text);
    return lines;
}

std::vector<std::string> Names(const std::vector<T_VPN_ALGO>& list)
{
    std::vector<std::string> names;
    for (const T_VPN_ALGO& a : list)
        names.push_back(std::to_string(a.Id) + ":" + a.Name);
    return names;
}

const char* kAlgorithms = "[Hash]\r\n"
                          "0=hmac-md5,1,1,128\r\n"
                          "\r\n"
                          "# retired\r\n"
                          "1=hmac-sha1,1,1,160#the usual choice\r\n"
                          "3=hmac-sha256,1,1,256\r\n"
                          "[Encryption]\r\n"
                          "0=null,0,1\r\n"
                          "1=blowfish,1,1,40-448/8\r\n"
                          "2=aes,1,1,128-256\r\n"
                          "3=des,1,1,sixty\r\n";

TEST(VpnAlgorithms, ReadInBothCommandForms)
{
    struct Case {
        int version;
        std::vector<std::string> hash, encryption;
    };
    // Later versions take a line only where its number is its position: the
    // third hash line says 3, the bad des line still holds its position.
    const Case cases[] = {
        {1, {"0:hmac-md5", "1:hmac-sha1", "3:hmac-sha256"}, {"0:null", "1:blowfish", "2:aes"}},
        {2, {"0:hmac-md5", "1:hmac-sha1"}, {"0:null", "1:blowfish", "2:aes"}},
        {7, {"0:hmac-md5", "1:hmac-sha1"}, {"0:null", "1:blowfish", "2:aes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const TVpnAlgorithms algos = ParseAlgorithmList(Lines(kAlgorithms), c.version);
        EXPECT_EQ(Names(algos.Hash), c.hash);
        EXPECT_EQ(Names(algos.Encryption), c.encryption);
    }
    const TVpnAlgorithms algos = ParseAlgorithmList(Lines(kAlgorithms), 2);
    EXPECT_EQ(algos.Hash[1].Comment, "the usual choice");
    EXPECT_TRUE(algos.Hash[1].Phase1);
    const T_VPN_ALGO& none = algos.Encryption[0];
    EXPECT_FALSE(none.Phase1);
    EXPECT_TRUE(none.Phase2);
    EXPECT_EQ(none.MinStrength + none.MaxStrength + none.Step, 0);
    const T_VPN_ALGO& aes = algos.Encryption[2];
    EXPECT_EQ(aes.MinStrength, 128);
    EXPECT_EQ(aes.MaxStrength, 256);
    EXPECT_EQ(aes.Step, 0);
}

TEST(VpnAlgorithms, KeySizesFollowTheRange)
{
    const T_VPN_ALGO blowfish{1, "blowfish", true, true, 40, 448, 8, ""};
    const T_VPN_ALGO fixed{2, "aes", true, true, 128, 128, 0, ""};
    struct Case {
        const T_VPN_ALGO& algo;
        int value;
        bool allowed;
    };
    const Case cases[] = {
        {blowfish, 40, true}, {blowfish, 128, true}, {blowfish, 448, true}, {blowfish, 130, false},
        {blowfish, 456, false}, {blowfish, 32, false}, {fixed, 128, true}, {fixed, 256, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeySizeAllowed(c.algo, c.value), c.allowed) << c.algo.Name << " " << c.value;
}

TEST(VpnSlotText, TunnelListAndFirstTunnelNumber)
{
    struct Case {
        const char* global;
        std::vector<std::string> tunnels;
    };
    const Case cases[] = {
        {"[Global]\r\n", {}},
        {"[Global]\r\nTunnels=\r\n", {}},
        {"[Global]\r\nTunnels=Tunnel_1,,Tunnel_2\r\n", {"Tunnel_1", "Tunnel_2"}},
        {"[global]\r\nTUNNELS= north , south \r\n", {"north", "south"}},
    };
    for (const Case& c : cases) {
        TBTreeSections slot;
        slot.LoadFromText(c.global);
        EXPECT_EQ(SlotTunnels(slot), c.tunnels) << c.global;
    }
    const TStringList twelve = Lines("[Global]\r\n[Tunnel_12_1_1]\r\n[Tunnel_3]\r\n");
    const TStringList none = Lines("[Global]\r\n [Tunnel_1]\r\n");
    EXPECT_EQ(FirstTunnelNumber(&twelve), 12);
    EXPECT_EQ(FirstTunnelNumber(&none), -1);
    EXPECT_EQ(FirstTunnelNumber(nullptr), -1);
}

TEST(VpnSlotText, CopyTunnelTakesConsecutiveProposalsAndPolicies)
{
    TBTreeSections slot;
    slot.LoadFromText("[Tunnel_1]\r\nName=a\r\n[Tunnel_2]\r\nName=b\r\nMethod=PSK\t# pre-shared\r\n"
                      "[Tunnel_2_1_1]\r\nDh=2\r\n[Tunnel_2_1_3]\r\nDh=5\r\n"
                      "[Tunnel_2_2_1]\r\nAuth=1/160\r\n[Tunnel_2_2_2]\r\n# empty\r\n[Tunnel_2_2_3]\r\nAuth=0/128\r\n");
    const std::unique_ptr<TBTreeSections> copy = CopyTunnel(2, slot);
    EXPECT_EQ(copy->GetText(false), "[Tunnel_2]\r\nName=b\r\nMethod=PSK\r\n\r\n[Tunnel_2_1_1]\r\nDh=2\r\n\r\n"
                                    "[Tunnel_2_2_1]\r\nAuth=1/160\r\n\r\n");
    EXPECT_EQ(CopyTunnel(5, slot)->TextLength(), 0u);
}

} // namespace
