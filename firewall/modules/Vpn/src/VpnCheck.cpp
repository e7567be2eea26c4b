/*
 * Checks an IPsec slot against the appliance's algorithms, objects and static keys, and collects
 * the failures in a report. CheckSlot builds a TSlotCheck for one run: Collect first reads the
 * tunnels and policy ends and indexes them, then the tunnels are checked in order, each with its
 * own rules, then its proposals, then its policies. The duplicate scans depend on those indexes
 * being complete and sorted by tunnel number. The helpers below the class build the per-phase
 * algorithm tables, look algorithms up and answer object questions from the session.
 */
#include "firewall/modules/Vpn/src/VpnCheck.h"

#include "firewall/modules/Vpn/src/VpnKeys.h"
#include "firewall/modules/Vpn/src/VpnLocalNames.h"
#include "firewall/modules/Vpn/src/VpnSlot.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

bool IsAny(const std::string& value)
{
    return SameText(value, "any");
}

// A strength that was missing or not a number is refused like one outside the range.
bool StrengthAllowed(const T_VPN_ALGO& algorithm, std::optional<int> strength)
{
    return strength && KeySizeAllowed(algorithm, *strength);
}

// From command version 7 the group is not restricted here; before that, group 3, for example, is
// refused.
bool AllowedKeyGroup(int group, int commandVersion)
{
    return commandVersion >= 7 || group == 1 || group == 2 || group == 5 || group == 14 || group == 15 || group == 16;
}

// The tunnels and policies of the slot as the rules compare them.
struct TTunnelFacts {
    // False for an entry of the Tunnels list without a section of its own. Such a tunnel stays out
    // of tunnelsByEnds_ but keeps its number.
    bool Exists = false;
    std::string Name, Method, Mode, Src, Peer;
    bool AdvancedMode = false;
    TTunnelMethod Kind = TTunnelMethod::Pki;
    // Policy m is at index m - 1.
    std::vector<std::pair<std::string, std::string>> Policies; // Src, Dst
};

class TSlotCheck {
public:
    TSlotCheck(TBTreeSections& slot, const TVpnCheckContext& context)
        : slot_(slot)
        , c_(context)
    {
    }

    TVpnCheckReport Run()
    {
        // Must come first: a tunnel is also compared with tunnels after it, so all of them have to
        // be indexed before the first check.
        Collect();
        for (size_t i = 0; i < tunnels_.size(); ++i)
            CheckTunnel(static_cast<int>(i) + 1);
        // The report is moved out of the member, so an object serves for one run only.
        return std::move(report_);
    }

private:
    void Collect()
    {
        // The number of entries in the Tunnels list decides how many tunnels are read; their texts
        // are not used here. Entry i stands for tunnel i + 1.
        const size_t count = SlotTunnels(slot_).size();
        tunnels_.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const int n = static_cast<int>(i) + 1;
            const std::string s = TunnelSection(n);
            TTunnelFacts& t = tunnels_[i];
            t.Exists = slot_.SectionExists(s);
            t.Method = slot_.ReadString(s, "Method", "");
            t.Mode = slot_.ReadString(s, "Mode", "");
            t.Src = slot_.ReadString(s, "Src", "");
            t.Peer = slot_.ReadString(s, "Peer", "");
            t.AdvancedMode = slot_.ReadBool(s, "AdvancedMode", false);
            t.Name = slot_.ReadString(s, "Name", "");
            t.Kind = TunnelMethodOf(t.Method);
            // Policies are read up to the first missing number, so one behind a gap is not seen by
            // the check.
            for (int m = 1; slot_.SectionExists(PolicySection(n, m)); ++m)
                t.Policies.emplace_back(slot_.ReadString(PolicySection(n, m), "Src", ""),
                                        slot_.ReadString(PolicySection(n, m), "Dst", ""));
        }
        // Tunnel ends and policy ends keyed by their compared values, so each
        // duplicate scan looks only at the tunnels that really match.
        for (size_t i = 0; i < tunnels_.size(); ++i) {
            const TTunnelFacts& t = tunnels_[i];
            if (t.Exists)
                tunnelsByEnds_[{t.Src, t.Peer}].push_back(static_cast<int>(i) + 1);
            for (const auto& ends : t.Policies) {
                auto& holders = policiesByEnds_[ends];
                // Tunnels are visited in ascending order, so an entry for this tunnel can only be
                // the last one. Two equal policies in tunnel 1 and one in tunnel 3 give (1, 2),
                // (3, 1). CheckDuplicatePolicy needs this order for its binary search.
                if (holders.empty() || holders.back().first != static_cast<int>(i) + 1)
                    holders.emplace_back(static_cast<int>(i) + 1, 0);
                ++holders.back().second;
            }
        }
    }

    void Fail(std::string line)
    {
        report_.Ok = false;
        report_.Lines.push_back(std::move(line));
    }
    void TunnelFail(const TTunnelFacts& t, const std::string& message) { Fail("Tunnel " + t.Name + " : " + message); }
    // The other tunnel is given by its number, counted from 1, hence the - 1 for the index.
    void DuplicateOf(const TTunnelFacts& t, int other)
    {
        Fail("Tunnel " + t.Name + Message(2211) + tunnels_[static_cast<size_t>(other) - 1].Name);
    }
    void ProposalFail(const TTunnelFacts& t, int m, int message)
    {
        Fail("Tunnel " + t.Name + " " + Message(543) + " " + std::to_string(m) + " : " + Message(message));
    }
    void PolicyFail(const TTunnelFacts& t, int m, int message)
    {
        Fail("Tunnel " + t.Name + " " + Message(544) + " " + std::to_string(m) + " : " + Message(message));
    }

    bool KnownHost(const std::string& name) { return c_.Objects.IsHost(name); }
    // Policy ends: hosts or networks, groups too from command version 3.
    bool KnownEnd(const std::string& name)
    {
        if (c_.Objects.IsHost(name) || c_.Objects.IsNetwork(name))
            return true;
        return c_.CommandVersion >= 3 && c_.Objects.IsGroup(name);
    }

    void CheckTunnel(int n)
    {
        const TTunnelFacts& t = tunnels_[static_cast<size_t>(n) - 1];
        // Tunnels of kind Noenc skip the tunnel rules and have only their policies checked.
        if (t.Kind != TTunnelMethod::Noenc)
            CheckTunnelRules(n, t);
        // Proposals are checked for the Psk and Pki kinds only, and up to the first missing
        // number. They are also checked when CheckTunnelRules stopped early.
        if (t.Kind == TTunnelMethod::Psk || t.Kind == TTunnelMethod::Pki)
            for (int m = 1; slot_.SectionExists(ProposalSection(n, m)); ++m)
                CheckProposal(n, m, t);
        for (size_t k = 0; k < t.Policies.size(); ++k)
            CheckPolicy(n, static_cast<int>(k) + 1, t);
    }

    void CheckTunnelRules(int n, const TTunnelFacts& t)
    {
        const bool manual = t.Kind == TTunnelMethod::Manual;
        // Noenc does not reach this method, so whatever is not manual follows the rules for
        // Lifetime and the single Any peer.
        const bool ike = !manual;
        const std::string s = TunnelSection(n);
        const auto same = tunnelsByEnds_.find({t.Src, t.Peer});
        if (same != tunnelsByEnds_.end()) {
            // Only the next tunnel after n with the same ends is named, so a pair is not reported
            // from both sides. With tunnels 1, 3 and 5 alike, 1 names 3, 3 names 5, and 5 names
            // none.
            const auto later = std::upper_bound(same->second.begin(), same->second.end(), n);
            if (later != same->second.end())
                DuplicateOf(t, *later);
        }
        const bool special = t.AdvancedMode && !manual;
        // Any is accepted as source only in advanced mode and never for a manual tunnel; otherwise
        // the source must be one of the appliance's own names.
        if (!(IsAny(t.Src) && special) && !c_.Objects.IsLocalEnd(t.Src, special)) {
            TunnelFail(t, Format(Message(540), {FormatArg(t.Src)}));
            // A bad source ends the tunnel rules here, so peer, certificate and lifetime are not
            // reported for this tunnel, and an Any peer is not counted in anonymous_.
            return;
        }
        if (manual) {
            if (IsAny(t.Peer)) {
                // This failure goes to Separate instead of Lines, so Fail is not used and Ok has
                // to be cleared by hand.
                report_.Ok = false;
                report_.Separate.push_back(Message(522));
            } else if (!KnownHost(t.Peer)) {
                TunnelFail(t, Message(533));
            }
        }
        if (t.Kind == TTunnelMethod::Pki && slot_.ReadString(s, "Cert", "").empty())
            TunnelFail(t, Message(576));
        if (t.Kind == TTunnelMethod::Psk && t.Mode == "AGGRESSIVE") {
            const std::string fqdn = slot_.ReadString(s, "Fqdn", "");
            const std::string user = slot_.ReadString(s, "User_fqdn", "");
            const std::string address = slot_.ReadString(s, "Address", "");
            bool valid = true;
            // The first filled identity of Fqdn, User_fqdn and Address is the one judged; the
            // later ones are then ignored. An Address is tested only in advanced mode, and having
            // no identity at all is a failure only there.
            if (!fqdn.empty())
                valid = IsValidMailDomain(fqdn);
            else if (!user.empty())
                valid = IsValidMailAddress(user);
            else if (!address.empty())
                valid = !t.AdvancedMode || IsValidIPAddress(address);
            else if (t.AdvancedMode)
                TunnelFail(t, Message(516));
            if (!valid)
                TunnelFail(t, Message(515));
            // Looks at the first proposal only. CheckProposal tests the same group again, so a bad
            // one gives a line for the tunnel and another for the proposal.
            if (!AllowedKeyGroup(slot_.ReadInteger(ProposalSection(n, 1), "Dh", 1), c_.CommandVersion))
                TunnelFail(t, Message(2101));
        }
        if (ike) {
            if (IsAny(t.Peer)) {
                // The count runs across the whole slot: the first such tunnel with an Any peer
                // passes, the second and later ones fail.
                if (anonymous_ >= 1)
                    TunnelFail(t, Message(520));
                ++anonymous_;
            } else if (!KnownHost(t.Peer)) {
                TunnelFail(t, Message(533));
            }
            // A missing Lifetime counts as 3600 and passes; 60 is the lowest accepted value.
            if (slot_.ReadInteger(s, "Lifetime", 3600) < 60)
                TunnelFail(t, Message(574));
        }
        // Any on both sides is left out, since it names no particular host.
        if (SameText(t.Src, t.Peer) && !IsAny(t.Src))
            TunnelFail(t, Message(524));
    }

    void CheckProposal(int n, int m, const TTunnelFacts& t)
    {
        const std::string s = ProposalSection(n, m);
        if (!AllowedKeyGroup(slot_.ReadInteger(s, "Dh", 1), c_.CommandVersion))
            ProposalFail(t, m, 2101);
        const TAlgorithmRef hash = ParseAlgorithmRef(slot_.ReadString(s, "Hash", ""));
        // Without a readable id there is nothing to look up, and the reference is reported as
        // unknown. The strength is judged only once the algorithm is found, so "2" alone passes
        // the lookup for a listed id 2 and then fails on its strength.
        const T_VPN_ALGO* hashAlgo = hash.Id ? AlgorithmById(c_.Algorithms.Phase1Hash, *hash.Id) : nullptr;
        if (!hashAlgo)
            ProposalFail(t, m, 2102);
        else if (!StrengthAllowed(*hashAlgo, hash.Strength))
            Fail("Tunnel " + t.Name + " Phase1 " + std::to_string(m) + " : " + Message(2103));
        const TAlgorithmRef enc = ParseAlgorithmRef(slot_.ReadString(s, "Enc", ""));
        const T_VPN_ALGO* encAlgo = enc.Id ? AlgorithmById(c_.Algorithms.Phase1Enc, *enc.Id) : nullptr;
        if (!encAlgo)
            ProposalFail(t, m, 519);
        else if (!StrengthAllowed(*encAlgo, enc.Strength))
            ProposalFail(t, m, 2104);
    }

    void CheckDuplicatePolicy(int n, int m, const TTunnelFacts& t)
    {
        // Collect entered the ends of every policy in t.Policies, so the lookup finds an entry.
        const auto holders = policiesByEnds_.find(t.Policies[static_cast<size_t>(m) - 1]);
        const auto& list = holders->second;
        // Counts start at 1, so (n, 0) sorts just before the entry of tunnel n and the scan begins
        // with that tunnel itself.
        auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(n, 0));
        for (; it != list.end(); ++it)
            if (it->first != n || it->second >= 2)
                DuplicateOf(t, it->first);
    }

    // One manual algorithm: false when it failed; strength 0 for none.
    bool CheckManualAlgorithm(const TTunnelFacts& t, int m, const std::string& text,
                              const std::vector<T_VPN_ALGO>& list, int missing, int unknown, int badStrength,
                              int& strength)
    {
        const TAlgorithmRef ref = ParseAlgorithmRef(text);
        // Set before any return, so after a failure the caller sees 0 and does not go on to look
        // for a static key.
        strength = 0;
        // Exactly two pieces are required: "3" and "3/128/1" both fail here.
        if (ref.Parts != 2) {
            PolicyFail(t, m, missing);
            return false;
        }
        const T_VPN_ALGO* algo = ref.Id ? AlgorithmById(list, *ref.Id) : nullptr;
        if (!algo) {
            PolicyFail(t, m, unknown);
            return false;
        }
        if (!StrengthAllowed(*algo, ref.Strength)) {
            PolicyFail(t, m, badStrength);
            return false;
        }
        // StrengthAllowed has already refused a missing strength, so the optional holds a value
        // here.
        strength = *ref.Strength;
        return true;
    }

    void CheckStaticKey(const TTunnelFacts& t, int n, int m, const char* suffix, int strength, int message)
    {
        // Slot 2, tunnel 1, policy 3 with the suffix "_AUTH" gives "S2_T1_P3_AUTH". The stored
        // keys are found by this name, so renumbering a tunnel or policy changes which key belongs
        // to it.
        const std::string name = "S" + std::to_string(c_.SlotNumber) + "_T" + std::to_string(n) + "_P" +
                                 std::to_string(m) + suffix;
        const TStaticKey* key = c_.StaticKeys.Find(name);
        // The strength is compared in bits: 128 needs a key of 16 bytes. A missing key and one of
        // the wrong length give the same message.
        if (!key || static_cast<int>(HexTextToBytes(key->Key).size()) * 8 != strength)
            PolicyFail(t, m, message);
    }

    // Each item "id/strength" of a list; false when an item failed. allZero
    // stays true while every item's strength is 0.
    bool CheckAlgorithmList(const TTunnelFacts& t, int m, const std::string& text,
                            const std::vector<T_VPN_ALGO>& list, int empty, int unknown, int badStrength,
                            bool& allZero)
    {
        std::vector<std::string> items;
        for (const std::string& item : SplitString(",", text, false))
            if (!Trim(item).empty())
                items.push_back(Trim(item));
        if (items.empty()) {
            PolicyFail(t, m, empty);
            return false;
        }
        bool ok = true;
        // The loop goes on after a failing item, so a list with two bad items gives two lines.
        for (const std::string& item : items) {
            const TAlgorithmRef ref = ParseAlgorithmRef(item);
            const T_VPN_ALGO* algo = ref.Parts == 2 && ref.Id ? AlgorithmById(list, *ref.Id) : nullptr;
            if (!algo) {
                PolicyFail(t, m, unknown);
                ok = false;
            } else if (!StrengthAllowed(*algo, ref.Strength)) {
                PolicyFail(t, m, badStrength);
                ok = false;
            } else if (*ref.Strength != 0) {
                // The flag is only ever cleared here. The caller sets it to true once and passes
                // it through both lists, so it ends up describing Auth and Enc together.
                allZero = false;
            }
        }
        return ok;
    }

    void CheckPolicy(int n, int m, const TTunnelFacts& t)
    {
        const std::string s = PolicySection(n, m);
        const auto& [src, dst] = t.Policies[static_cast<size_t>(m) - 1];
        CheckDuplicatePolicy(n, m, t);
        // Without encryption, Any is refused at both ends whatever the mode, and the algorithm,
        // key and version rules further down do not apply.
        if (t.Kind == TTunnelMethod::Noenc) {
            if (IsAny(src))
                PolicyFail(t, m, 521);
            else if (!c_.Objects.IsHost(src) && !c_.Objects.IsNetwork(src) && !c_.Objects.IsGroup(src))
                PolicyFail(t, m, 534);
            if (IsAny(dst))
                PolicyFail(t, m, 523);
            else if (!c_.Objects.IsHost(dst) && !c_.Objects.IsNetwork(dst) && !c_.Objects.IsGroup(dst))
                PolicyFail(t, m, 533);
            if (src == dst)
                PolicyFail(t, m, 525);
            return;
        }
        if (t.Kind == TTunnelMethod::Manual) {
            int auth = 0, enc = 0;
            // A missing entry reads as "0/0", which still has two pieces and is looked up as id 0
            // with strength 0.
            const bool authOk = CheckManualAlgorithm(t, m, slot_.ReadString(s, "Auth", "0/0"), c_.Algorithms.Phase2Auth,
                                                     518, 2106, 2107, auth);
            const bool encOk = CheckManualAlgorithm(t, m, slot_.ReadString(s, "Enc", "0/0"), c_.Algorithms.Phase2Enc,
                                                    519, 2108, 2109, enc);
            // Either side may have strength 0, but not both. The message is held back when one
            // side already failed, because its 0 then only marks the failure.
            if (authOk && encOk && auth == 0 && enc == 0)
                PolicyFail(t, m, 1751);
            // Strength 0 means no key is needed, or that the algorithm already failed above.
            if (auth != 0)
                CheckStaticKey(t, n, m, "_AUTH", auth, 537);
            if (enc != 0)
                CheckStaticKey(t, n, m, "_ENC", enc, 538);
            // The two defaults differ, so a policy with neither entry passes. The comparison is
            // made only while nothing in the slot has failed so far.
            if (report_.Ok && slot_.ReadInteger(s, "Spiin", 256) == slot_.ReadInteger(s, "Spiout", 257))
                PolicyFail(t, m, 577);
        } else {
            bool allZero = true;
            const bool authOk = CheckAlgorithmList(t, m, slot_.ReadString(s, "Auth", ""), c_.Algorithms.Phase2Auth,
                                                   518, 2106, 2107, allZero);
            const bool encOk = CheckAlgorithmList(t, m, slot_.ReadString(s, "Enc", ""), c_.Algorithms.Phase2Enc, 519,
                                                  2108, 2109, allZero);
            if (authOk && encOk && allZero)
                PolicyFail(t, m, 1751);
            // With an Any peer, command versions 1 to 3 accept only the first policy of the
            // tunnel.
            if (m >= 2 && IsAny(t.Peer) && c_.CommandVersion >= 1 && c_.CommandVersion <= 3)
                PolicyFail(t, m, 580);
        }
        const bool anyAllowed = c_.Keelgate || t.AdvancedMode;
        // Any depends on permission alone and is not looked up as an object; other names must be
        // known. The message is chosen by the same test.
        if (IsAny(src) ? !anyAllowed : !KnownEnd(src))
            PolicyFail(t, m, IsAny(src) ? 521 : 534);
        if (IsAny(dst) ? !anyAllowed : !KnownEnd(dst))
            PolicyFail(t, m, IsAny(dst) ? 523 : 533);
        // Any at both ends is not treated as a clash, unlike two equal names.
        if (src == dst && !IsAny(src))
            PolicyFail(t, m, 525);
        // Command version 3 with an Any peer refuses groups at either end. In the remaining cases
        // an Any source rules out a group as destination, except with versions 1 and 2: version 4
        // with Any as source and a group as destination fails here.
        if (IsAny(t.Peer) && c_.CommandVersion == 3) {
            if (c_.Objects.IsGroup(src) || c_.Objects.IsGroup(dst))
                PolicyFail(t, m, 2112);
        } else if (IsAny(t.Src) && c_.CommandVersion != 1 && c_.CommandVersion != 2 && c_.Objects.IsGroup(dst)) {
            PolicyFail(t, m, 2122);
        }
    }

    TBTreeSections& slot_;
    // Held by reference like the slot, so both must outlive the run.
    const TVpnCheckContext& c_;
    TVpnCheckReport report_;
    std::vector<TTunnelFacts> tunnels_;
    // Tunnel numbers by Src and Peer, in ascending order as the binary search in CheckTunnelRules
    // needs. The texts are compared exactly, including case.
    std::map<std::pair<std::string, std::string>, std::vector<int>> tunnelsByEnds_;
    // Per policy ends: the tunnels holding such a policy, in order, with how many.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, int>>> policiesByEnds_;
    // Tunnels with an Any peer met so far, manual and Noenc ones not counted.
    int anonymous_ = 0;
};

} // namespace

// An algorithm flagged for both phases is copied into both tables, and one without a flag appears
// in none. The order of the downloaded list is kept.
TVpnAlgorithmTables AlgorithmTables(const TVpnAlgorithms& algorithms)
{
    TVpnAlgorithmTables tables;
    for (const T_VPN_ALGO& a : algorithms.Hash) {
        if (a.Phase1)
            tables.Phase1Hash.push_back(a);
        if (a.Phase2)
            tables.Phase2Auth.push_back(a);
    }
    for (const T_VPN_ALGO& a : algorithms.Encryption) {
        if (a.Phase1)
            tables.Phase1Enc.push_back(a);
        if (a.Phase2)
            tables.Phase2Enc.push_back(a);
    }
    return tables;
}

// The result points into the list and is valid only as long as the list is not changed. If an id
// occurs twice, the first entry wins.
const T_VPN_ALGO* AlgorithmById(const std::vector<T_VPN_ALGO>& list, int id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](const T_VPN_ALGO& a) { return a.Id == id; });
    return it == list.end() ? nullptr : &*it;
}

const T_VPN_ALGO* AlgorithmByName(const std::vector<T_VPN_ALGO>& list, const std::string& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const T_VPN_ALGO& a) { return a.Name == name; });
    return it == list.end() ? nullptr : &*it;
}

// 128-256/64 gives 128, 192 and 256, the same values KeySizeAllowed accepts for that range.
std::vector<int> KeyLengths(const T_VPN_ALGO& algorithm)
{
    std::vector<int> lengths{algorithm.MinStrength};
    if (algorithm.Step > 0)
        for (int l = algorithm.MinStrength + algorithm.Step; l <= algorithm.MaxStrength; l += algorithm.Step)
            lengths.push_back(l);
    return lengths;
}

TAlgorithmRef ParseAlgorithmRef(const std::string& text)
{
    TAlgorithmRef ref;
    const TStringList parts = SplitString("/", text, true);
    // Parts counts the pieces whether or not they are numbers: "3/x" has two parts and no
    // Strength. Callers can thus tell a missing piece from an unreadable one.
    ref.Parts = text.empty() ? 0 : parts.Count();
    if (ref.Parts >= 1)
        ref.Id = WholeNumber(parts[0]);
    if (ref.Parts >= 2)
        ref.Strength = WholeNumber(parts[1]);
    return ref;
}

bool TSessionVpnObjects::IsHost(const std::string& name)
{
    if (session_.GetCommandVersion() == 1)
        return IObjectsDB::HostExists(name, &session_);
    return session_.GetObjectList().GetHosts().FindByName(name, false) != nullptr;
}

bool TSessionVpnObjects::IsNetwork(const std::string& name)
{
    if (session_.GetCommandVersion() == 1)
        return IObjectsDB::NetworkExists(name, &session_);
    return session_.GetObjectList().GetNetworks().FindByName(name, false) != nullptr;
}

bool TSessionVpnObjects::IsGroup(const std::string& name)
{
    // Up to command version 2 no name counts as a group, and the object list is not consulted.
    if (session_.GetCommandVersion() <= 2)
        return false;
    return session_.GetObjectList().GetGroups().FindByName(name, false) != nullptr;
}

bool TSessionVpnObjects::IsLocalEnd(const std::string& name, bool specialNames)
{
    return IsLocalName(name, session_, specialNames);
}

// Separate is not part of the text, so a report that failed only there yields the bare heading.
std::string TVpnCheckReport::Text() const
{
    std::string text = Message(2110);
    for (const std::string& line : Lines)
        text += "\r" + line;
    return text;
}

TVpnCheckReport CheckSlot(TBTreeSections& slot, const TVpnCheckContext& context)
{
    return TSlotCheck(slot, context).Run();
}
