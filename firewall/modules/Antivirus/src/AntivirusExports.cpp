// The exports of the antivirus module library: the windows of the engine
// choice and of the older engine, and which engine is current and whether
// it is on for other modules.

#include "firewall/modules/Antivirus/src/FAVConfig.h"
#include "firewall/modules/Antivirus/src/FAVPConfig.h"
#include "firewall/modules/Antivirus/src/OAVCmd.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

// The selected engine's value, asked anew; fallback when the list fails or
// no engine is selected. The wait window is hidden on every way out.
template <typename T>
T FromSelectedEngine(TFirewallSession* session, T fallback, T (*value)(const TAV&))
{
    if (!session)
        return fallback;
    struct THide {
        IWaitForm* wait;
        ~THide()
        {
            if (wait)
                wait->HideWait(true);
        }
    } hide { session->WaitForm() };
    TAVCmd command(session);
    TAVList list;
    if (!command.LoadList(list))
        return fallback;
    const TAV* selected = list.GetSelected();
    return selected ? value(*selected) : fallback;
}

} // namespace

extern "C" bool AVGetCurrentAvState(TFirewallSession* session)
{
    return GuardedExport("antivirusmod", "AVGetCurrentAvState", [&] {
        return FromSelectedEngine<bool>(session, false, [](const TAV& engine) { return engine.Config.State; });
    });
}

extern "C" uint8_t AVGetCurrentAvSolution(TFirewallSession* session)
{
    return GuardedExport("antivirusmod", "AVGetCurrentAvSolution", uint8_t(kAVNone), [&] {
        return FromSelectedEngine<uint8_t>(session, kAVNone, [](const TAV& engine) { return engine.Solution; });
    });
}

extern "C" void LaunchAntivirusConfiguration(TFirewallSession* session)
{
    GuardedWindow(
        "antivirusmod", "LaunchAntivirusConfiguration", session, [&] { TforAVPConfiguration::Launch(session); });
}

extern "C" bool AVConfig(TFirewallSession* session)
{
    return GuardedWindow("antivirusmod", "AVConfig", session, [&] { return TforAVConfig::Execute(session); });
}
