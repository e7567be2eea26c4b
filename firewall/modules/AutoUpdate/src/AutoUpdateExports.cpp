// The exports of the automatic-update module library: the state of the
// update modules, the start of an update and the configuration window.

#include "firewall/modules/AutoUpdate/src/FAutoUpdateConfiguration.h"

extern "C" bool GetAutoUpdateStatus(TFirewallSession* session, TAutoUpdateMonitoring* monitoring)
{
    if (!session || !monitoring)
        return false;
    TAutoUpdateCmd command(session);
    return command.ReadMonitoring(*monitoring);
}

extern "C" bool LaunchAutoUpdate(TFirewallSession* session, const std::string* components)
{
    if (!session)
        return false;
    TAutoUpdateCmd command(session);
    return command.LaunchUpdate(components ? *components : std::string());
}

extern "C" bool SetupAutoUpdateConfiguration(TFirewallSession* session)
{
    return session && TForAutoUpdateConfiguration::Launch(session);
}
