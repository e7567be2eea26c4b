/*
 * Checks how tunnels, policies and proposals pass between a slot's text and the TVpnTunnel,
 * TVpnPolicy and TVpnProposal records. Slot parses text into a section tree, the Read functions
 * fill a record from the section that the given numbers pick, and the Write functions put a record
 * back. Where whole text is compared through GetText, the order of keys and the lines the writers
 * do not know count as much as the values. The tunnel method decides which keys a policy section
 * holds, so policies are read and written with the method as an argument.
 */
#include "firewall/modules/Vpn/src/VpnSlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<TBTreeSections> Slot(const std::string& text)
{
    auto slot = std::make_unique<TBTreeSections>();
    slot->LoadFromText(text);
    return slot;
}

TEST(VpnSlot, TunnelsReadWithTheirDefaults)
{
    // The first section has nothing but a name and shows the defaults, the second has values in
    // unexpected spelling, and the third has a valid set with two values that are not taken.
    auto slot = Slot("[Tunnel_1]\r\nName=empty\r\n"
                               "[Tunnel_2]\r\nMethod=manual\r\nMode=main\r\nLifetime=90\r\nCheckMode=strict\r\n"
                               "dpd_mode=manual\r\nSendCert=\r\nState=no\r\nResponderOnly=YES\r\nUser_fqdn=a@b.example\r\n"
                               "[Tunnel_3]\r\nMethod=PSK\r\nMode=MAIN\r\nLifetime=abc\r\nCheckMode=Exact\r\n"
                               "dpd_mode=high\r\ndpd_delay=30\r\n");
    const TVpnTunnel plain = ReadTunnel(*slot, 1), odd = ReadTunnel(*slot, 2), psk = ReadTunnel(*slot, 3);
    EXPECT_EQ(plain.Method, "");
    EXPECT_FALSE(plain.MainMode);
    EXPECT_EQ(plain.LifetimeMinutes, 60);
    EXPECT_EQ(plain.CheckMode, "Claim");
    EXPECT_EQ(plain.DpdMode, "passive");
    EXPECT_EQ(plain.DpdDelay, 15);
    EXPECT_EQ(plain.DpdRetry, 3);
    EXPECT_EQ(plain.DpdMaxFail, 3);
    EXPECT_TRUE(plain.SendCert && plain.SendCR && plain.State);
    EXPECT_FALSE(plain.ResponderOnly || plain.AdvancedMode);

    EXPECT_EQ(TunnelMethodOf(odd.Method), TTunnelMethod::Pki) << "method words compare exactly";
    EXPECT_FALSE(odd.MainMode) << "mode words compare exactly";
    // The section holds seconds and the record minutes: 90 seconds give 1 minute, and the
    // remaining 30 are dropped.
    EXPECT_EQ(odd.LifetimeMinutes, 1);
    EXPECT_EQ(odd.CheckMode, "Claim");
    EXPECT_EQ(odd.DpdMode, "manual");
    EXPECT_EQ(odd.DpdDelay, 15);
    EXPECT_FALSE(odd.SendCert) << "an empty Boolean reads false";
    EXPECT_FALSE(odd.State);
    EXPECT_TRUE(odd.ResponderOnly);
    EXPECT_EQ(odd.IdentityKey, "User_fqdn");
    EXPECT_EQ(odd.Identity, "a@b.example");

    EXPECT_TRUE(psk.MainMode);
    EXPECT_EQ(psk.LifetimeMinutes, 60) << "a value that is no number reads as the default";
    EXPECT_EQ(psk.CheckMode, "Exact");
    EXPECT_EQ(psk.DpdDelay, 15) << "delays are kept with the manual detection only, as they are written";

    // In a section name the first number is the tunnel, the second the phase and the third the
    // item: Tunnel_1_2_1 is policy 1 and Tunnel_1_1_1 proposal 1 of tunnel 1.
    auto policies = Slot("[Tunnel_1_2_1]\r\nSrc=lan\r\n[Tunnel_1_1_1]\r\nHash=1/160\r\n");
    // The same section is read with two methods: missing algorithms become 0/0 for manual keys and
    // stay empty for negotiated ones.
    const TVpnPolicy manual = ReadPolicy(*policies, 1, 1, TTunnelMethod::Manual);
    const TVpnPolicy negotiated = ReadPolicy(*policies, 1, 1, TTunnelMethod::Psk);
    EXPECT_EQ(manual.Auth + " " + manual.Enc, "0/0 0/0");
    EXPECT_EQ(negotiated.Auth + negotiated.Enc + negotiated.Dh + negotiated.Proto, "");
    EXPECT_EQ(negotiated.Keepalive, "0");
    EXPECT_EQ(manual.Spiin, 256);
    EXPECT_EQ(manual.Spiout, 257);
    EXPECT_EQ(ReadProposal(*policies, 1, 1).Dh, 0) << "no group written";
    EXPECT_EQ(ReadProposal(*policies, 1, 1).Hash, "1/160");
}

// Lines of a section that the editor does not know stay, in their order,
// also those that look like an unclosed header.
TEST(VpnSlot, ForeignLinesKeepTheirOrderAtEveryWrite)
{
    auto slot = Slot("[Tunnel_1_2_1]\r\n[first\r\nSrc=lan\r\n[second\r\nFuture=1\r\n");
    std::string first;
    // The first round may still rearrange the section; from then on, writing what was read must
    // change nothing, or foreign lines would wander with every save.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        WritePolicy(*slot, 1, 1, TTunnelMethod::Psk, ReadPolicy(*slot, 1, 1, TTunnelMethod::Psk));
        const std::string text = slot->GetText(false);
        EXPECT_LT(text.find("[first"), text.find("[second"));
        EXPECT_LT(text.find("[second"), text.find("Future=1"));
        if (round == 0)
            first = text;
        EXPECT_EQ(text, first);
    }
}

TEST(VpnSlot, SectionsAreWrittenInTheirOrderAfterTheirForeignLines)
{
    TVpnTunnel tunnel;
    tunnel.Name = "north";
    tunnel.Cert = "gw";
    tunnel.PeerCert = "peer";
    tunnel.IdentityKey = "Fqdn";
    tunnel.Identity = "gw.example.com";
    tunnel.LifetimeMinutes = 1;
    tunnel.DpdMode = "manual";
    tunnel.Src = "Firewall_out";
    tunnel.Peer = "any";
    // This copy differs in two ways that change the keys: main mode writes no identity line, and
    // only the manual detection writes dpd_delay, dpd_retry and dpd_maxfail.
    TVpnTunnel low = tunnel;
    low.DpdMode = "low";
    low.MainMode = true;
    struct Case {
        const char* name;
        std::string method;
        const TVpnTunnel& tunnel;
        std::string expected;
    };
    // The method selects the keys: without encryption only the name and state remain beside it,
    // manual keys add Src and Peer, and the negotiated methods add the rest. PrivKey follows from
    // Cert, gw giving gw_privkey. The lifetime of 1 minute is written as 60 seconds.
    const Case cases[] = {
        {"no encryption", "Noenc", tunnel, "Method=Noenc\r\nName=north\r\nState=1\r\n"},
        {"manual keys", "MANUAL", tunnel, "Name=north\r\nMethod=MANUAL\r\nSrc=Firewall_out\r\nPeer=any\r\nState=1\r\n"},
        {"pre-shared, aggressive, manual dead-peer detection", "PSK", tunnel,
         "Name=north\r\nMethod=PSK\r\nMode=AGGRESSIVE\r\nFqdn=gw.example.com\r\nLifetime=60\r\nCheckMode=Claim\r\n"
         "ResponderOnly=1\r\nAdvancedMode=0\r\ndpd_mode=manual\r\ndpd_delay=15\r\ndpd_retry=3\r\ndpd_maxfail=3\r\n"
         "Src=Firewall_out\r\nPeer=any\r\nState=1\r\n"},
        {"certificates, main mode", "PKI", low,
         "Name=north\r\nMethod=PKI\r\nCert=gw\r\nPrivKey=gw_privkey\r\nPeerCert=peer\r\nMode=MAIN\r\nLifetime=60\r\n"
         "CheckMode=Claim\r\nResponderOnly=1\r\nSendCert=1\r\nSendCR=1\r\nAdvancedMode=0\r\ndpd_mode=low\r\n"
         "Src=Firewall_out\r\nPeer=any\r\nState=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old Name is replaced, dpd_delay=99 goes even where the new tunnel writes no delay,
        // and Future=1 stays at the head, without its trailing comment in the compared text. The
        // rewritten section stands after Global, though it came first.
        auto slot = Slot("[Tunnel_2]\r\nName=old\r\nFuture=1\t# later firmware\r\ndpd_delay=99\r\n"
                                   "[Global]\r\nTunnels=Tunnel_1,Tunnel_2\r\n");
        TVpnTunnel t = c.tunnel;
        t.Method = c.method;
        WriteTunnel(*slot, 2, t);
        EXPECT_EQ(slot->GetText(false), "[Global]\r\nTunnels=Tunnel_1,Tunnel_2\r\n\r\n[Tunnel_2]\r\nFuture=1\r\n" +
                                           c.expected + "\r\n");
    }

    TVpnPolicy policy;
    policy.Auth = "1/160";
    policy.Enc = "2/128,2/256";
    policy.LifetimeMinutes = 2;
    policy.AuthKey = "S1_T1_P1_AUTH";
    policy.Src = "lan";
    policy.Dst = "remote_lan";
    policy.Keepalive = "30";
    // Only this copy has a protocol, so the Proto=UDP already in the slot must vanish in the first
    // case and turn into TCP in the others.
    TVpnPolicy tcp = policy;
    tcp.Proto = "TCP";
    struct PolicyCase {
        const char* name;
        TTunnelMethod method;
        const TVpnPolicy& policy;
        std::string expected;
    };
    // AuthKey is written for manual keys only: the other two methods leave the old name although
    // the record holds another. The keepalive line is written for the negotiated method, and
    // elsewhere the old 60 is removed. The lifetime of 2 minutes becomes 120.
    const PolicyCase policyCases[] = {
        {"negotiated: a kept key name stays", TTunnelMethod::Psk, policy,
         "AuthKey=old\r\nMode=ESP,TUNNEL\r\nAuth=1/160\r\nEnc=2/128,2/256\r\nDh=\r\nLifetime=120\r\nSrc=lan\r\nDst=remote_lan\r\n"
         "keepalive=30\r\n"},
        {"manual keys: the key name replaces the kept one in place", TTunnelMethod::Manual, tcp,
         "AuthKey=S1_T1_P1_AUTH\r\nMode=ESP,TUNNEL\r\nSpiin=256\r\nSpiout=257\r\nAuth=1/160\r\nEnc=2/128,2/256\r\n"
         "Src=lan\r\nDst=remote_lan\r\nProto=TCP\r\n"},
        {"no encryption", TTunnelMethod::Noenc, tcp, "AuthKey=old\r\nMode=ESP,TUNNEL\r\nSrc=lan\r\nDst=remote_lan\r\nProto=TCP\r\n"},
    };
    for (const PolicyCase& c : policyCases) {
        SCOPED_TRACE(c.name);
        auto slot = Slot("[Tunnel_1_2_1]\r\nAuthKey=old\r\nProto=UDP\r\nkeepalive=60\r\n");
        WritePolicy(*slot, 1, 1, c.method, c.policy);
        EXPECT_EQ(slot->GetText(false), "[Tunnel_1_2_1]\r\n" + c.expected + "\r\n");
    }

    auto slot = Slot("[Tunnel_1_1_1]\r\nDh=5\r\nX=y\r\n");
    // Group 0 means none: the old Dh=5 is removed and no Dh line is written, while the unknown X=y
    // stays in front.
    WriteProposal(*slot, 1, 1, {0, "1/160", "2/256"});
    EXPECT_EQ(slot->GetText(false), "[Tunnel_1_1_1]\r\nX=y\r\nHash=1/160\r\nEnc=2/256\r\n\r\n");
}

TEST(VpnSlot, ProposalsReadAndWrittenTwiceStayAsTheyWere)
{
    const TVpnProposal proposals[] = {{0, "1/160", "2/256"}, {1, "2/256", "7/128"}, {16, "", ""}};
    for (const TVpnProposal& p : proposals) {
        SCOPED_TRACE(p.Dh);
        auto slot = Slot("");
        WriteProposal(*slot, 1, 1, p);
        const std::string first = slot->GetText(false);
        for (int round = 0; round < 2; ++round) {
            const TVpnProposal back = ReadProposal(*slot, 1, 1);
            EXPECT_EQ(back.Dh, p.Dh);
            EXPECT_EQ(back.Hash + " " + back.Enc, p.Hash + " " + p.Enc);
            WriteProposal(*slot, 1, 1, back);
            EXPECT_EQ(slot->GetText(false), first);
        }
    }
}

// Each writer writes a value so that its reader gives it back, quoting where
// it must; a value that no line keeps is refused, and the slot stays as it was.
TEST(VpnSlot, EveryValueIsWrittenSoThatItReadsBackOrRefused)
{
    struct Case {
        const char* what;
        std::string value;
        bool kept;
    };
    const Case cases[] = {
        {"a plain value", "2/256", true},
        {"a hash mark", "2/256 #1", true},
        {"a leading quote before a final hash mark", "\"#", true},
        {"quotes around a hash mark", "\"#\"", false},
        {"a line break", "2/256\r\nDh=5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = "[Tunnel_1]\r\nName=t\r\nMethod=PSK\r\n\r\n[Tunnel_1_1_1]\r\nEnc=1/128\r\n\r\n"
                                   "[Tunnel_1_2_1]\r\nEnc=1/128\r\n\r\n";
        auto slot = Slot(before);
        // Three writers take the same value, two as an algorithm and one as a tunnel name, so that
        // the quoting is tested in each of them.
        const auto writes = {
            std::function<void()>([&] { WriteProposal(*slot, 1, 1, {2, "1/160", c.value}); }),
            std::function<void()>([&] {
                TVpnPolicy policy;
                policy.Enc = c.value;
                WritePolicy(*slot, 1, 1, TTunnelMethod::Psk, policy);
            }),
            std::function<void()>([&] {
                TVpnTunnel tunnel;
                tunnel.Method = "PSK";
                tunnel.Name = c.value;
                WriteTunnel(*slot, 1, tunnel);
            }),
        };
        for (const auto& write : writes) {
            // Taken anew before each write, because the writers share one slot and an accepted
            // value changes it.
            const std::string text = slot->GetText(false);
            if (c.kept) {
                write();
            } else {
                EXPECT_THROW(write(), std::invalid_argument);
                EXPECT_EQ(slot->GetText(false), text);
            }
        }
        if (!c.kept)
            continue;
        // Parsing the written text into a new slot proves that the text itself carries the value,
        // not only the tree in memory.
        auto again = Slot(slot->GetText(false));
        EXPECT_EQ(ReadProposal(*again, 1, 1).Enc, c.value);
        EXPECT_EQ(ReadPolicy(*again, 1, 1, TTunnelMethod::Psk).Enc, c.value);
        EXPECT_EQ(ReadTunnel(*again, 1).Name, c.value);
    }
}

} // namespace
