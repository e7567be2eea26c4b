// VPN slot text: the tunnels, proposals and policies read from a slot,
// written back and read again are what was read first, and writing them once
// more leaves the text as it is. A section holding a value that no line can
// keep is refused whole and left as it was.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/Vpn/src/VpnSlot.h"

#include <stdexcept>

namespace {

constexpr int kMostSections = 64;

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

// Writes a section back; a refusal is told in the text, and leaves the slot as it was.
template <class Write>
void WriteBack(TBTreeSections& slot, std::string& text, Write write)
{
    const std::string before = slot.GetText(false);
    try {
        write();
    } catch (const std::invalid_argument& refused) {
        text += std::string(" refused: ") + refused.what() + "\n";
        FUZZ_CHECK(slot.GetText(false) == before, std::string("a refused write changed the slot: ") + refused.what());
    }
}

// What is read of every tunnel, proposal and policy, one line each; with
// write, each is written back as it is read.
std::string ReadAll(TBTreeSections& slot, bool write)
{
    std::string text;
    for (int n = 1; n <= kMostSections && slot.SectionExists(TunnelSection(n)); ++n) {
        const TVpnTunnel t = ReadTunnel(slot, n);
        text += "tunnel " + std::to_string(n) + " <" + t.Name + "> <" + t.Method + "> " + Flag(t.MainMode) + " <"
            + t.IdentityKey + "> <" + t.Identity + "> <" + t.Cert + "> <" + t.PeerCert + "> " + Flag(t.SendCert)
            + Flag(t.SendCR) + " " + std::to_string(t.LifetimeMinutes) + " <" + t.CheckMode + "> "
            + Flag(t.ResponderOnly) + Flag(t.AdvancedMode) + " <" + t.DpdMode + "> " + std::to_string(t.DpdDelay) + " "
            + std::to_string(t.DpdRetry) + " " + std::to_string(t.DpdMaxFail) + " <" + t.Src + "> <" + t.Peer + "> "
            + Flag(t.State) + "\n";
        if (write)
            WriteBack(slot, text, [&] { WriteTunnel(slot, n, t); });
        for (int m = 1; m <= kMostSections && slot.SectionExists(ProposalSection(n, m)); ++m) {
            const TVpnProposal p = ReadProposal(slot, n, m);
            text += " proposal " + std::to_string(m) + " " + std::to_string(p.Dh) + " <" + p.Hash + "> <" + p.Enc
                + ">\n";
            if (write)
                WriteBack(slot, text, [&] { WriteProposal(slot, n, m, p); });
        }
        const TTunnelMethod method = TunnelMethodOf(t.Method);
        for (int m = 1; m <= kMostSections && slot.SectionExists(PolicySection(n, m)); ++m) {
            const TVpnPolicy p = ReadPolicy(slot, n, m, method);
            text += " policy " + std::to_string(m) + " <" + p.Auth + "> <" + p.Enc + "> <" + p.Dh + "> "
                + std::to_string(p.LifetimeMinutes) + " " + std::to_string(p.Spiin) + " " + std::to_string(p.Spiout)
                + " <" + p.AuthKey + "> <" + p.EncKey + "> <" + p.Src + "> <" + p.Dst + "> <" + p.Proto + "> <"
                + p.Keepalive + ">\n";
            if (write)
                WriteBack(slot, text, [&] { WritePolicy(slot, n, m, method, p); });
        }
    }
    return text;
}

} // namespace

TAVRIK_FUZZ_TARGET(vpnslot)
{
    TBTreeSections slot;
    slot.LoadFromText(FuzzText(data, size));
    const std::string read = ReadAll(slot, true);
    const std::string written = slot.GetText(false);
    TBTreeSections again;
    again.LoadFromText(written);
    const std::string reread = ReadAll(again, true);
    FUZZ_CHECK(reread == read, "read:\n" + read + "read again once written:\n" + reread + "written:\n" + written);
    FUZZ_CHECK(again.GetText(false) == written,
               "written once:\n" + written + "\nread and written again:\n" + again.GetText(false));

    // A proposal of any group the proposal page gives (0: none chosen), with
    // algorithms as read, written into a slot and read back, is itself.
    if (size == 0)
        return;
    TBTreeSections fresh;
    const TVpnProposal read1 = ReadProposal(slot, 1, 1);
    const TVpnProposal proposal{data[0] % 17, read1.Hash, read1.Enc};
    try {
        WriteProposal(fresh, 1, 1, proposal);
    } catch (const std::invalid_argument&) {   // algorithms that no line keeps, refused above too
        return;
    }
    const TVpnProposal back = ReadProposal(fresh, 1, 1);
    FUZZ_CHECK(back.Dh == proposal.Dh && back.Hash == proposal.Hash && back.Enc == proposal.Enc,
               "a proposal of group " + std::to_string(proposal.Dh) + " reads back with group " + std::to_string(back.Dh)
                   + " from:\n" + fresh.GetText(false));
}
