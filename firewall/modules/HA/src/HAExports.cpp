// The exports of the high-availability module library: the pair's
// information, state and settings, synchronisation, the peer's halt, the
// passive peer's update token, the decoders of their answers, the pair's
// information window and the choice of the appliances to shut down.

#include "firewall/modules/HA/src/FShutDown.h"
#include "firewall/modules/HA/src/OHACmd.h"

#include "firewall/modules/frames/src/FAnswerView.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

class TNetworkConfig;

namespace {

// Fixes the library name and the command class, so that an export supplies its own name, the
// session and a lambda that works on a THACmd.
template <class Run>
bool Guarded(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<THACmd>("hamod", name, session, run);
}

// The counterpart of Guarded for exports that send nothing: the lambda gets the sections of an
// answer the session already holds and decodes them into the caller's variable.
void Decoded(const char* name, TFirewallSession* session, const std::function<void(TSections&)>& decode)
{
    GuardedDecode("hamod", name, session, decode);
}

} // namespace

TAVRIK_MODULE_LIBRARY()

extern "C" bool HAHalt(TFirewallSession* session)
{
    return Guarded("HAHalt", session, [](THACmd& c) { return c.Halt(); });
}

// Sends without a handler, so the answer is there to decode when Info returns. A null information
// yields false before a command is sent, and a failed command leaves the caller's structure
// untouched.
extern "C" bool HAInfo(TFirewallSession* session, uint8_t peer, THAInformation* information)
{
    return information && Guarded("HAInfo", session, [&](THACmd& c) {
        if (!c.Info(peer, nullptr))
            return false;
        *information = THACmd::DecodeInfo(c.GetSections());
        return true;
    });
}

extern "C" bool HAInfoCallback(TFirewallSession* session, uint8_t peer, TModuleCallback callback)
{
    return callback && Guarded("HAInfoCallback", session, [&](THACmd& c) { return c.Info(peer, callback); });
}

// A null callback is let through, unlike in HAInfoCallback: State then sends the command and waits
// for it, and FillState can decode the answer.
extern "C" bool StateGet(TFirewallSession* session, TModuleCallback callback)
{
    return Guarded("StateGet", session, [&](THACmd& c) { return c.State(callback); });
}

extern "C" void FillState(int32_t* state, TFirewallSession* session)
{
    if (state)
        Decoded("FillState", session, [&](TSections& answer) { *state = THACmd::DecodeState(answer); });
}

extern "C" bool HARunning(TFirewallSession* session)
{
    return Guarded("HARunning", session, [](THACmd& c) { return c.Running(); });
}

extern "C" bool Properties(TFirewallSession* session, THAProperties* properties)
{
    return properties && Guarded("Properties", session, [&](THACmd& c) { return c.ReadProperties(*properties); });
}

// Same pattern as HAInfo: the structure is written after the command has succeeded, and a null
// peer sends nothing.
extern "C" bool PeerProperties(TFirewallSession* session, THAPeer* peer)
{
    return peer && Guarded("PeerProperties", session, [&](THACmd& c) {
        if (!c.PeerProperty(nullptr))
            return false;
        *peer = THACmd::DecodePeer(c.GetSections());
        return true;
    });
}

extern "C" bool PeerPropertiesCallback(TFirewallSession* session, TModuleCallback callback)
{
    return callback && Guarded("PeerPropertiesCallback", session, [&](THACmd& c) { return c.PeerProperty(callback); });
}

// For the answer of "HA PEERPROPERTY", whose keys are Version and OtherPartitionVersion;
// FillHaInfo reads the "HA INFO" keys Firmware and OtherPartitionFirmware instead. Both replace
// the whole structure, so the reader must match the command that was sent.
extern "C" void FillHaInfoVersion(TFirewallSession* session, THAInformation* information)
{
    if (information)
        Decoded("FillHaInfoVersion", session,
            [&](TSections& answer) { *information = THACmd::DecodePeerVersions(answer); });
}

extern "C" void FillHaInfo(TFirewallSession* session, THAInformation* information)
{
    if (information)
        Decoded("FillHaInfo", session, [&](TSections& answer) { *information = THACmd::DecodeInfo(answer); });
}

// Asks for the peer first and sends "HA SYNC" if there is one, waiting for both answers. The
// export Synchronize below sends "HA SYNC" straight away, whether or not the appliance has a peer.
extern "C" bool HASynchronize(TFirewallSession* session)
{
    return Guarded("HASynchronize", session, [](THACmd& c) { return c.Synchronize(); });
}

extern "C" bool Synchronize(TFirewallSession* session, TModuleCallback callback)
{
    return Guarded("Synchronize", session, [&](THACmd& c) { return c.Sync(callback); });
}

extern "C" bool PassiveUpdate(TFirewallSession* session, uint8_t flag)
{
    return Guarded("PassiveUpdate", session, [&](THACmd& c) { return c.PassiveUpdate(flag, nullptr); });
}

extern "C" bool PassiveUpdateCallBack(TFirewallSession* session, uint8_t flag, TModuleCallback callback)
{
    return Guarded("PassiveUpdateCallBack", session, [&](THACmd& c) { return c.PassiveUpdate(flag, callback); });
}

// The pair's information and settings, read-only: this version edits no
// high-availability setting, so the appliance never drops the connection here.
extern "C" bool LaunchHighAvailabilitySetup(TFirewallSession* session, TNetworkConfig*, std::string* text)
{
    // Cleared ahead of the session test, so the caller gets an empty text even when no window
    // opens.
    if (text)
        text->clear();
    return session && GuardedWindow("hamod", "LaunchHighAvailabilitySetup", session, [&] {
        return TforAnswerView::Launch(session, "High availability",
            "The high-availability information and settings of the appliance. They cannot be changed in this "
            "version.",
            { "HA INFO", "CONFIG HA SHOW" });
    });
}

extern "C" int32_t ShutDown()
{
    // No session is needed: the result is just the user's choice, 1 to 3, or 0 on cancel, and
    // acting on it is left to the caller.
    return GuardedWindow("hamod", "ShutDown", nullptr, [&]() -> int32_t { return TforShutDown::Ask(); });
}

// The priority and the peer's reboot have no command in this version.
TAVRIK_EXPORT_NOT_AVAILABLE(DeactivatePriority)
TAVRIK_EXPORT_NOT_AVAILABLE(RebootPeer)
