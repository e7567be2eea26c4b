/*
 * Converts a VPN slot's text sections to tunnel, proposal and policy structures and back, and
 * renumbers them when a tunnel is renamed or deleted. The tunnel's method decides which keys are
 * read and written, so readers and writers must be changed together. A writer first checks its
 * values, then rebuilds the section around the lines the editor does not know, then writes its own
 * keys. Static key names contain the slot, tunnel and policy numbers, so renumbering also moves
 * entries in the static key list. Tunnels, proposals and policies count from 1 without gaps,
 * because the loops here stop at the first missing number.
 */
#include "firewall/modules/Vpn/src/VpnSlot.h"
#include "firewall/modules/Vpn/src/VpnKeys.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace {

// Every key the editor rewrites, in any kind of section.
constexpr std::array<std::string_view, 40> kKnownKeys{
    "Tunnels", "InternalPeers", "UseOldSA", "DumpCA", "DumpCRL", "DumpProg", "TavrikDump", "Generate_Policy",
    "Name", "Method", "CheckMode", "ResponderOnly", "SendCert", "SendCR", "PrivKey", "PeerCert", "Cert", "Mode",
    "Lifetime", "Src", "Peer", "dpd_mode", "dpd_delay", "dpd_retry", "dpd_maxfail", "state", "AdvancedMode", "Fqdn",
    "User_fqdn", "Address", "IP", "Dh", "Hash", "Enc", "Auth", "Dst", "Proto", "Spiin", "Spiout", "keepalive"};

// Letter case is ignored, which is why the "State" written below is covered by "state" in the
// table.
bool Known(std::string_view key)
{
    return std::any_of(kKnownKeys.begin(), kKnownKeys.end(), [&](std::string_view k) { return SameText(k, key); });
}

// The comparison is exact: a CheckMode of "strict" is not "Strict" and falls back to "Claim".
std::string OneOf(std::string value, std::initializer_list<std::string_view> allowed, std::string_view fallback)
{
    for (std::string_view a : allowed)
        if (value == a)
            return value;
    return std::string(fallback);
}

// The section rebuilt: erased, its foreign lines put back under the header.
void Rebuild(TBTreeSections& slot, const std::string& section)
{
    // The foreign lines must be fetched before the section is erased. Known keys are not carried
    // over, so a tunnel switched from certificates to a pre-shared key does not keep its old Cert
    // line.
    const TStringList foreign = ForeignLines(slot, section);
    slot.EraseSection(section);
    // Added in their order: a foreign line that looks like an unclosed
    // header ("[name") must not take the place of the one before it.
    TSections& rebuilt = slot.GetOrAddSection(section);
    rebuilt.Add("[" + section + "]");
    for (const std::string& line : foreign)
        rebuilt.Add(line);
}

// Every value a writer writes reads back as it is: one that no form of a
// line keeps (TSections::KeepsValue) is refused before the section changes.
void RequireKept(const std::string& section,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    for (const auto& [key, value] : values)
        if (!TSections::KeepsValue(value))
            throw std::invalid_argument("The value of " + std::string(key) + " in [" + section
                                        + "] cannot be written so that it reads back: " + std::string(value));
}

// A policy has either a protocol or a keepalive, never both: the one not written is deleted.
// ReadPolicy follows the same rule and reads keepalive only when Proto is empty.
void WriteKeepaliveOrProto(TBTreeSections& slot, const std::string& s, const TVpnPolicy& p)
{
    if (p.Proto.empty()) {
        slot.WriteString(s, "keepalive", p.Keepalive);
        slot.DeleteKey(s, "Proto");
    } else {
        slot.WriteString(s, "Proto", p.Proto);
        slot.DeleteKey(s, "keepalive");
    }
}

} // namespace

// Case matters here, and any text other than these three, an empty one included, counts as Pki. A
// tunnel section without a Method is therefore read as a certificate tunnel.
TTunnelMethod TunnelMethodOf(std::string_view method)
{
    if (method == "MANUAL")
        return TTunnelMethod::Manual;
    if (method == "Noenc")
        return TTunnelMethod::Noenc;
    if (method == "PSK")
        return TTunnelMethod::Psk;
    return TTunnelMethod::Pki;
}

std::string TunnelSection(int n)
{
    return "Tunnel_" + std::to_string(n);
}

// Group 1 holds the proposals and group 2 the policies: for tunnel 3, the second proposal is
// Tunnel_3_1_2 and the second policy Tunnel_3_2_2. MemberSection must produce the same names.
std::string ProposalSection(int n, int m)
{
    return TunnelSection(n) + "_1_" + std::to_string(m);
}

std::string PolicySection(int n, int m)
{
    return TunnelSection(n) + "_2_" + std::to_string(m);
}

TStringList ForeignLines(const TBTreeSections& slot, std::string_view section)
{
    TStringList foreign;
    for (const std::string& line : slot.ReadSectionLines(section)) {
        // The key as the section's reader takes it (a line without "=" is a
        // key of its own), so that no line the reader reads is kept as well;
        // the line is kept as the reader gives it, not trimmed, so that it
        // reads with the same key once written back.
        std::string name, key, value, comment;
        ParseSectionLine(line, name, key, value, comment);
        if (!Known(key))
            foreign.Add(line);
    }
    return foreign;
}

// The readers take what the writers below write for the tunnel's method and
// nothing else, so that a slot reads the same once written back.
TVpnTunnel ReadTunnel(TBTreeSections& slot, int n)
{
    const std::string s = TunnelSection(n);
    TVpnTunnel t;
    t.Name = slot.ReadString(s, "Name", "");
    t.Method = slot.ReadString(s, "Method", "");
    t.State = slot.ReadBool(s, "State", true);
    const TTunnelMethod method = TunnelMethodOf(t.Method);
    // Such a tunnel has only its name, method and state; the other fields keep the defaults of
    // TVpnTunnel.
    if (method == TTunnelMethod::Noenc)
        return t;
    if (method == TTunnelMethod::Pki) {
        t.Cert = slot.ReadString(s, "Cert", "");
        t.PeerCert = slot.ReadString(s, "PeerCert", "");
        t.SendCert = slot.ReadBool(s, "SendCert", true);
        t.SendCR = slot.ReadBool(s, "SendCR", true);
    }
    t.Src = slot.ReadString(s, "Src", "");
    t.Peer = slot.ReadString(s, "Peer", "");
    if (method == TTunnelMethod::Manual)
        return t;
    t.MainMode = slot.ReadString(s, "Mode", "") == "MAIN";
    // Only one identity is kept, the first non-empty one in the order Fqdn, User_fqdn, Address.
    // Main mode has none, and WriteTunnel leaves it out there too.
    if (!t.MainMode)
        for (const char* key : {"Fqdn", "User_fqdn", "Address"})
            if (t.IdentityKey.empty() && !slot.ReadString(s, key, "").empty()) {
                t.IdentityKey = key;
                t.Identity = slot.ReadString(s, key, "");
            }
    // The slot stores seconds and the structure whole minutes; the division drops the rest. A
    // missing value gives 3600 / 60 = 60, and 3650 also gives 60, which is written back as 3600.
    t.LifetimeMinutes = slot.ReadInteger(s, "Lifetime", 3600) / 60;
    t.CheckMode = OneOf(slot.ReadString(s, "CheckMode", "Claim"), {"Strict", "Claim", "Exact", "Obey"}, "Claim");
    // A tunnel to any peer only answers: it is written so.
    t.ResponderOnly = slot.ReadBool(s, "ResponderOnly", false) || SameText(t.Peer, "any");
    t.AdvancedMode = slot.ReadBool(s, "AdvancedMode", false);
    t.DpdMode = OneOf(slot.ReadString(s, "dpd_mode", "passive"), {"passive", "low", "high", "manual"}, "passive");
    // The three numbers count only in manual mode. In the other modes they are neither read nor
    // written, so old values in the slot are dropped at the next write.
    if (t.DpdMode == "manual") {
        t.DpdDelay = slot.ReadInteger(s, "dpd_delay", 15);
        t.DpdRetry = slot.ReadInteger(s, "dpd_retry", 3);
        t.DpdMaxFail = slot.ReadInteger(s, "dpd_maxfail", 3);
    }
    return t;
}

TVpnProposal ReadProposal(TBTreeSections& slot, int n, int m)
{
    const std::string s = ProposalSection(n, m);
    // A proposal written without a group reads as such, so that writing it
    // again adds none.
    return {slot.ReadInteger(s, "Dh", 0), slot.ReadString(s, "Hash", ""), slot.ReadString(s, "Enc", "")};
}

// The method comes from the tunnel's own section, as a policy section does not store it. Passing
// another one reads the wrong set of keys and fills the rest with defaults.
TVpnPolicy ReadPolicy(TBTreeSections& slot, int n, int m, TTunnelMethod method)
{
    const std::string s = PolicySection(n, m);
    TVpnPolicy p;
    p.Src = slot.ReadString(s, "Src", "");
    p.Dst = slot.ReadString(s, "Dst", "");
    p.Proto = slot.ReadString(s, "Proto", "");
    if (method == TTunnelMethod::Noenc)
        return p;
    if (p.Proto.empty())
        p.Keepalive = slot.ReadString(s, "keepalive", "0");
    if (method == TTunnelMethod::Manual) {
        p.Auth = slot.ReadString(s, "Auth", "0/0");
        p.Enc = slot.ReadString(s, "Enc", "0/0");
        p.Spiin = slot.ReadInteger(s, "Spiin", 256);
        p.Spiout = slot.ReadInteger(s, "Spiout", 257);
        p.AuthKey = slot.ReadString(s, "AuthKey", "");
        p.EncKey = slot.ReadString(s, "EncKey", "");
    } else {
        p.Auth = slot.ReadString(s, "Auth", "");
        p.Enc = slot.ReadString(s, "Enc", "");
        p.Dh = slot.ReadString(s, "Dh", "");
        p.LifetimeMinutes = slot.ReadInteger(s, "Lifetime", 0) / 60;
    }
    return p;
}

void WriteTunnel(TBTreeSections& slot, int n, const TVpnTunnel& t)
{
    const std::string s = TunnelSection(n);
    // The text t.Cert + "_privkey" is a temporary that the list only views; it lives until this
    // call returns, which is long enough for the check.
    RequireKept(s, {{"Name", t.Name}, {"Method", t.Method}, {"Cert", t.Cert}, {"PrivKey", t.Cert + "_privkey"},
                    {"PeerCert", t.PeerCert}, {t.IdentityKey, t.Identity}, {"CheckMode", t.CheckMode},
                    {"dpd_mode", t.DpdMode}, {"Src", t.Src}, {"Peer", t.Peer}});
    Rebuild(slot, s);
    const TTunnelMethod method = TunnelMethodOf(t.Method);
    if (method == TTunnelMethod::Noenc) {
        slot.WriteString(s, "Method", t.Method);
        slot.WriteString(s, "Name", t.Name);
        slot.WriteBool(s, "State", t.State);
        return;
    }
    slot.WriteString(s, "Name", t.Name);
    slot.WriteString(s, "Method", t.Method);
    if (method == TTunnelMethod::Pki) {
        slot.WriteString(s, "Cert", t.Cert);
        // The private key's name is derived from the certificate's: "gw" gives "gw_privkey".
        // ReadTunnel does not read it back, so a different PrivKey in the slot is replaced at the
        // next write.
        slot.WriteString(s, "PrivKey", t.Cert + "_privkey");
        slot.WriteString(s, "PeerCert", t.PeerCert);
    }
    if (method != TTunnelMethod::Manual) {
        slot.WriteString(s, "Mode", t.MainMode ? "MAIN" : "AGGRESSIVE");
        if (!t.MainMode && !t.IdentityKey.empty())
            slot.WriteString(s, t.IdentityKey, t.Identity);
        // Widened before the multiplication: 40000000 minutes make 2400000000 seconds, more than a
        // signed 32-bit integer holds.
        slot.WriteInteger(s, "Lifetime", static_cast<int64_t>(t.LifetimeMinutes) * 60);
        slot.WriteString(s, "CheckMode", t.CheckMode);
        // Forced on for the peer "any" in whatever case it is written; ReadTunnel does the same,
        // so the flag reads back as it was written.
        slot.WriteBool(s, "ResponderOnly", t.ResponderOnly || SameText(t.Peer, "any"));
        if (method == TTunnelMethod::Pki) {
            slot.WriteBool(s, "SendCert", t.SendCert);
            slot.WriteBool(s, "SendCR", t.SendCR);
        }
        slot.WriteBool(s, "AdvancedMode", t.AdvancedMode);
        slot.WriteString(s, "dpd_mode", t.DpdMode);
        if (t.DpdMode == "manual") {
            slot.WriteInteger(s, "dpd_delay", t.DpdDelay);
            slot.WriteInteger(s, "dpd_retry", t.DpdRetry);
            slot.WriteInteger(s, "dpd_maxfail", t.DpdMaxFail);
        }
    }
    slot.WriteString(s, "Src", t.Src);
    slot.WriteString(s, "Peer", t.Peer);
    slot.WriteBool(s, "State", t.State);
}

void WriteProposal(TBTreeSections& slot, int n, int m, const TVpnProposal& p)
{
    const std::string s = ProposalSection(n, m);
    RequireKept(s, {{"Hash", p.Hash}, {"Enc", p.Enc}});
    Rebuild(slot, s);
    // Zero stands for no group and is expressed by leaving the key out; ReadProposal turns the
    // missing key into 0 again.
    if (p.Dh != 0)
        slot.WriteInteger(s, "Dh", p.Dh);
    slot.WriteString(s, "Hash", p.Hash);
    slot.WriteString(s, "Enc", p.Enc);
}

void WritePolicy(TBTreeSections& slot, int n, int m, TTunnelMethod method, const TVpnPolicy& p)
{
    const std::string s = PolicySection(n, m);
    RequireKept(s, {{"Auth", p.Auth}, {"Enc", p.Enc}, {"Dh", p.Dh}, {"AuthKey", p.AuthKey}, {"EncKey", p.EncKey},
                    {"Src", p.Src}, {"Dst", p.Dst}, {"Proto", p.Proto}, {"keepalive", p.Keepalive}});
    Rebuild(slot, s);
    // Written for each method, the unencrypted one included, and not read back by ReadPolicy.
    slot.WriteString(s, "Mode", "ESP,TUNNEL");
    if (method == TTunnelMethod::Noenc) {
        slot.WriteString(s, "Src", p.Src);
        slot.WriteString(s, "Dst", p.Dst);
        // An unencrypted policy has no keepalive to fall back on, so an empty protocol simply
        // leaves the key out.
        if (!p.Proto.empty())
            slot.WriteString(s, "Proto", p.Proto);
        return;
    }
    if (method == TTunnelMethod::Manual) {
        slot.WriteInteger(s, "Spiin", p.Spiin);
        slot.WriteInteger(s, "Spiout", p.Spiout);
        slot.WriteString(s, "Auth", p.Auth);
        if (!p.AuthKey.empty())
            slot.WriteString(s, "AuthKey", p.AuthKey);
        slot.WriteString(s, "Enc", p.Enc);
        if (!p.EncKey.empty())
            slot.WriteString(s, "EncKey", p.EncKey);
    } else {
        slot.WriteString(s, "Auth", p.Auth);
        slot.WriteString(s, "Enc", p.Enc);
        slot.WriteString(s, "Dh", p.Dh);
        slot.WriteInteger(s, "Lifetime", static_cast<int64_t>(p.LifetimeMinutes) * 60);
    }
    slot.WriteString(s, "Src", p.Src);
    slot.WriteString(s, "Dst", p.Dst);
    WriteKeepaliveOrProto(slot, s, p);
}

// Slot 5, tunnel 2, policy 1 with the suffix "_AUTH" gives S5_T2_P1_AUTH. A change of any of these
// numbers changes the name, and the entry has to move with it.
std::string StaticKeyName(int slotNumber, const std::string& tunnel, int policy, const char* suffix)
{
    return "S" + std::to_string(slotNumber) + "_T" + tunnel + "_P" + std::to_string(policy) + suffix;
}

// Renames the authentication and encryption keys of one policy in the list and points the
// section's AuthKey and EncKey at the new names. Where the list has no entry under the old name,
// that field is left as it is; an entry already under the new name is overwritten. section must be
// the policy's name at the time of the call.
void MoveStaticKeys(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, const std::string& fromTunnel,
                    int fromPolicy, const std::string& toTunnel, int toPolicy, const std::string& section)
{
    for (auto [suffix, field] : {std::pair{"_AUTH", "AuthKey"}, std::pair{"_ENC", "EncKey"}}) {
        const std::string from = StaticKeyName(slotNumber, fromTunnel, fromPolicy, suffix);
        const TStaticKey* key = keys.Find(from);
        if (!key)
            continue;
        // Copied before Delete, which destroys the entry that key points to.
        const std::string value = key->Key;
        const std::string to = StaticKeyName(slotNumber, toTunnel, toPolicy, suffix);
        keys.Delete(from);
        keys.Add(to, value);
        slot.WriteString(section, field, to);
    }
}

namespace {

std::string MemberSection(const std::string& tunnel, int group, int m)
{
    return "Tunnel_" + tunnel + "_" + std::to_string(group) + "_" + std::to_string(m);
}

} // namespace

// No section may exist yet under the new names. Members are followed from 1 up to the first
// missing number, so with policies 1 and 3 present, 3 would stay behind under the old tunnel.
void RenameTunnelSections(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, const std::string& from,
                          const std::string& to)
{
    slot.RenameSection("Tunnel_" + from, "Tunnel_" + to);
    for (int m = 1; slot.SectionExists(MemberSection(from, 1, m)); ++m)
        slot.RenameSection(MemberSection(from, 1, m), MemberSection(to, 1, m));
    for (int m = 1; slot.SectionExists(MemberSection(from, 2, m)); ++m) {
        // Runs before the section is renamed, because it writes the new key names into the section
        // under its old name. For a tunnel without static keys it finds nothing and changes
        // nothing.
        MoveStaticKeys(slot, keys, slotNumber, from, m, to, m, MemberSection(from, 2, m));
        slot.RenameSection(MemberSection(from, 2, m), MemberSection(to, 2, m));
    }
}

// count is the number of tunnels before the deletion; given a smaller number, the last tunnel
// would keep its old place and leave a gap. The "Tunnels" key is not updated here.
void DeleteTunnelSections(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, int n, int count)
{
    const std::string tunnel = std::to_string(n);
    // Read first, since the method is gone once the tunnel's section is erased. It decides whether
    // static keys are deleted along with the policies.
    const bool manual = TunnelMethodOf(slot.ReadString(TunnelSection(n), "Method", "")) == TTunnelMethod::Manual;
    int proposals = 0, policies = 0;
    while (slot.SectionExists(ProposalSection(n, proposals + 1)))
        ++proposals;
    while (slot.SectionExists(PolicySection(n, policies + 1)))
        ++policies;
    for (int m = 1; m <= proposals; ++m)
        slot.EraseSection(ProposalSection(n, m));
    for (int m = 1; m <= policies; ++m) {
        slot.EraseSection(PolicySection(n, m));
        if (manual)
            for (const char* suffix : {"_AUTH", "_ENC"})
                keys.Delete(StaticKeyName(slotNumber, tunnel, m, suffix));
    }
    slot.EraseSection(TunnelSection(n));
    // Goes upwards so that the target number has just been freed: deleting tunnel 2 of 4 moves 3
    // to 2, then 4 to 3. In the other direction 4 would meet a tunnel 3 that still exists. Static
    // keys follow, S5_T3_P1_ENC becoming S5_T2_P1_ENC.
    for (int k = n + 1; k <= count; ++k)
        RenameTunnelSections(slot, keys, slotNumber, std::to_string(k), std::to_string(k - 1));
}
