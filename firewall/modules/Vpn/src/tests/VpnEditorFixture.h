/*
 * Builds the appliance state that the tunnel editor tests share and opens an editor on it. The
 * slot's lines are kept once and rendered twice, as CRLF text for the editor and as "line="
 * entries for the appliance's store, so both sides describe the same slot. Start() must run before
 * OpenEditor(), which passes the session to the form. OpenEditor() then records how many commands
 * the appliance has received, and Since() returns those that came later.
 */
#pragma once

// An emulated appliance holding IPsec slot 3 with a tunnel of every kind
// (pre-shared keys in main and aggressive mode, certificates, manual keys,
// no encryption), the algorithm list and templates, the static keys of the
// manual policy, the VPN certificates the certificate tunnel names, and the
// shipped objects and interfaces.

#include "firewall/modules/Vpn/src/FVPNDyn.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QFile>

#include <string>
#include <utility>
#include <vector>

namespace vpntest {

// The algorithm list the tests share.
inline const std::string kAlgorithmList = R"(
[algorithm]
line=[Hash]
line=0=hmac-md5,1,1,128
line=1=hmac-sha1,1,1,160
line=2=hmac-sha256,1,1,256
line=3=none,0,1,0	# no authentication
line=[Encryption]
line=0=null,0,1,0	# no encryption
line=1=aes,1,1,128-256/64
line=2=3des,1,1,192
line=3=blowfish,1,1,40-448/8
line=4=cast,1,1,40-128
)";

// The algorithm list ends in a line break, so the [vpntunnel] header starts on a line of its own.
inline const std::string kAlgorithms = kAlgorithmList + R"([vpntunnel]
line=[Global]
line=Tunnels=Tunnel_1
line=[Tunnel_1]
line=Name=Roaming users
line=Mode=AGGRESSIVE
)";

// Every section as the editor writes it, so that committing a page
// unchanged leaves the text as it is.
inline const std::vector<std::string> kSlotLines = {
    "[Global]",
    "Tunnels=Tunnel_1,Tunnel_2,Tunnel_3,Tunnel_4,Tunnel_5",
    "DumpCA=0",
    "",
    "[Tunnel_1]",
    "Name=Paris",
    "Method=PSK",
    "Mode=MAIN",
    "Lifetime=3600",
    "CheckMode=Claim",
    "ResponderOnly=0",
    "AdvancedMode=0",
    "dpd_mode=passive",
    "Src=Firewall_lan",
    "Peer=gw",
    "State=1",
    "",
    "[Tunnel_1_1_1]",
    "Dh=2",
    "Hash=1/160",
    "Enc=1/128",
    "",
    "[Tunnel_1_2_1]",
    "Mode=ESP,TUNNEL",
    "Auth=2/256,1/160",
    "Enc=1/256",
    "Dh=2",
    "Lifetime=3600",
    "Src=lan",
    "Dst=web",
    "keepalive=0",
    "",
    "[Tunnel_2]",
    "Name=Lyon",
    "Method=PSK",
    "Mode=AGGRESSIVE",
    "Fqdn=vpn.lyon.example",
    "Lifetime=7200",
    "CheckMode=Strict",
    "ResponderOnly=1",
    "AdvancedMode=0",
    "dpd_mode=manual",
    "dpd_delay=20",
    "dpd_retry=4",
    "dpd_maxfail=5",
    "Src=Firewall_dmz",
    "Peer=web",
    "State=1",
    "",
    "[Tunnel_2_1_1]",
    "Dh=5",
    "Hash=0/128",
    "Enc=2/192",
    "",
    "[Tunnel_2_2_1]",
    "Priority=high",
    "Mode=ESP,TUNNEL",
    "Auth=1/160",
    "Enc=3/128",
    "Dh=",
    "Lifetime=1800",
    "Src=lan",
    "Dst=servers",
    "Proto=TCP",
    "",
    "[Tunnel_3]",
    "Name=Nantes",
    "Method=PKI",
    "Cert=fw_cert",
    "PrivKey=fw_cert_privkey",
    "PeerCert=nantes_cert",
    "Mode=MAIN",
    "Lifetime=3600",
    "CheckMode=Exact",
    "ResponderOnly=1",
    "SendCert=1",
    "SendCR=0",
    "AdvancedMode=1",
    "dpd_mode=low",
    "Src=Firewall_br",
    "Peer=any",
    "State=0",
    "",
    "[Tunnel_3_1_1]",
    "Dh=14",
    "Hash=2/256",
    "Enc=1/192",
    "",
    "[Tunnel_3_2_1]",
    "Mode=ESP,TUNNEL",
    "Auth=0/128",
    "Enc=1/128",
    "Dh=14",
    "Lifetime=3600",
    "Src=any",
    "Dst=lan",
    "keepalive=60",
    "",
    "[Tunnel_4]",
    "Name=Bordeaux",
    "Method=MANUAL",
    "Src=Firewall_lan",
    "Peer=web",
    "State=1",
    "",
    "[Tunnel_4_2_1]",
    "AuthKey=S3_T4_P1_AUTH",
    "EncKey=S3_T4_P1_ENC",
    "Mode=ESP,TUNNEL",
    "Spiin=300",
    "Spiout=301",
    "Auth=1/160",
    "Enc=2/192",
    "Src=web",
    "Dst=gw",
    "keepalive=0",
    "",
    "[Tunnel_5]",
    "Method=Noenc",
    "Name=Voice priority",
    "State=1",
    "",
    "[Tunnel_5_2_1]",
    "Mode=ESP,TUNNEL",
    "Src=gw",
    "Dst=web",
    "Proto=UDP",
    "",
};

// The manual policy's keys: 160 and 192 bits.
inline constexpr const char* kAuthKey = "00112233445566778899aabbccddeeff01234567";
// 48 hex digits make 24 bytes, or 192 bits, matching Enc=2/192 in Tunnel_4_2_1. The 40 digits of
// the authentication key match Auth=1/160 in the same way. A new strength in the slot needs a key
// of the new length.
inline constexpr const char* kEncKey = "ffeeddccbbaa99887766554433221100fedcba9876543210";

// Every line ends in CRLF, the last one too. As kSlotLines closes with an empty entry, the text
// ends in a blank line, which tests comparing whole texts depend on.
inline std::string SlotText()
{
    std::string text;
    for (const std::string& line : kSlotLines)
        text += line + "\r\n";
    return text;
}

// Stores the given lines as slot 3, the number that OpenEditor() passes to the form. The name and
// comment repeat what OpenEditor() sets with SetSlotInfo(), so a change here belongs there too.
inline std::string SlotsArea(const std::vector<std::string>& lines)
{
    std::string area = "[vpn]\nactive=3\n\n[vpn 3]\nname=Branches\ncomment=all offices\nlastmod=2026-01-02 10:11:12\n";
    // The prefix keeps the slot's own section headers and blank lines as data: "[Global]" is
    // stored as "line=[Global]" and does not open a section of the store.
    for (const std::string& line : lines)
        area += "line=" + line + "\n";
    return area;
}

// The two static names are those that Tunnel_4_2_1 gives in AuthKey and EncKey, and the identity
// in [PSK] is the Fqdn of Tunnel_2. Renaming one side alone would break the link.
inline std::string KeysArea()
{
    return std::string("[keyfile]\nline=[Static_vpn]\nline=S3_T4_P1_AUTH=0x") + kAuthKey + "\nline=S3_T4_P1_ENC=0x" +
           kEncKey + "\nline=\nline=[PSK]\nline=lyon=fqdn,vpn.lyon.example,0x6c796f6e\n";
}

// Gives the text of an area from the emulator's default state, or an empty string if the file
// cannot be opened.
inline std::string ShippedArea(const char* file)
{
    QFile shipped(QString::fromStdString(appliance::ApplianceEmulator::defaultState() + "/" + file));
    return shipped.open(QIODevice::ReadOnly) ? shipped.readAll().toStdString() : std::string();
}

class VpnEditorTest : public sessiontest::ApplianceSessionTest {
protected:
    // moreAreas: further areas of the store, as file name and text.
    void Start(int version = 9, const std::vector<std::string>& slot = kSlotLines,
               const std::vector<appliance::Fault>& faults = {}, const std::string& vpnFiles = kAlgorithms,
               const std::vector<std::pair<std::string, std::string>>& moreAreas = {})
    {
        std::vector<std::pair<std::string, std::string>> areas = {
            {"slots.txt", SlotsArea(slot)},
            {"vpnfiles.txt", vpnFiles},
            {"keys.txt", KeysArea()},
            {"certs.txt", "[cert fw_cert]\ntype=privkey\n[cert nantes_cert]\ntype=cert\n"
                          "[cert Site_CA]\ntype=ca\nlabel=Site CA\n"},
            {"objects.txt", ShippedArea("objects.txt")},
            {"network.txt", ShippedArea("network.txt")}};
        // Further areas go behind the standard ones and may repeat a file name. The test of
        // accented slot names passes a second slots.txt this way and expects its content to be the
        // one in force.
        areas.insert(areas.end(), moreAreas.begin(), moreAreas.end());
        StartApplianceAs(version, areas, {}, 1, [&](appliance::Config& c) { c.faults = faults; });
    }
    // An editor on slot 3 as the appliance holds it, ready to be shown.
    std::unique_ptr<TVPNDynForm> OpenEditor()
    {
        // The form is filled from SlotText() without a download. Other slot lines given to Start()
        // therefore reach the appliance but not this editor.
        auto form = std::make_unique<TVPNDynForm>(session.get(), 3);
        TStringList text;
        text.SetTextStr(SlotText());
        form->LoadSlot(text);
        form->SetSlotInfo("Branches", "all offices");
        EXPECT_TRUE(form->Prepare());
        // The mark is taken after Prepare(), so commands sent while the editor loads its data do
        // not show up in Since().
        mark = Received().size();
        return form;
    }
    std::vector<std::string> Since() { return ReceivedSince(mark); }
    // A count of received commands, used as the start position for Since(). Tests that go through
    // EditSlot() set it themselves, since OpenEditor() does not run there.
    size_t mark = 0;
};

} // namespace vpntest
