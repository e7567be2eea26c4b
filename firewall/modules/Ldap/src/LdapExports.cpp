// The exports of the directory module library: the setup form, and the
// directory's check, state and settings for the console and the other
// modules. Each export makes its own command builder on the session it is lent; nothing raised inside
// crosses the library boundary (a failure is logged and reported as false).

#include "firewall/modules/Ldap/src/FLDAP.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/model/OLdapCmd.h"

namespace {

template <class Run>
bool Guarded(const char* name, TFirewallSession* session, Run run)
{
    return session && GuardedExport("ldapmod", name, [&] {
        TLdapCmd command(session);
        return run(command);
    });
}

} // namespace

extern "C" bool Check(TFirewallSession* session, bool showMessage)
{
    return Guarded("Check", session, [&](TLdapCmd& command) {
        std::string message;
        return command.Check(message, true, showMessage, false);
    });
}

extern "C" bool CheckEx(TFirewallSession* session, std::string& message, bool showMessage, bool noWaitWindow)
{
    return Guarded("CheckEx", session,
                   [&](TLdapCmd& command) { return command.Check(message, true, showMessage, noWaitWindow); });
}

extern "C" bool LDAPInitialized(TFirewallSession* session)
{
    // Show runs silent: a directory that cannot be read shows nothing.
    return Guarded("LDAPInitialized", session, [&](TLdapCmd& command) {
        TLdapInfo read;
        return command.Show(read);
    });
}

extern "C" bool LDAPDownloadConfig(TFirewallSession* session, TLdapInfo* info, uint8_t showWait)
{
    return info && Guarded("LDAPDownloadConfig", session,
                           [&](TLdapCmd& command) { return command.DownloadConfig(*info, showWait != 0); });
}

extern "C" bool State(TFirewallSession* session, bool& active)
{
    return Guarded("State", session, [&](TLdapCmd& command) { return command.GetState(active); });
}

extern "C" bool LDAPShow(TFirewallSession* session, TLdapInfo* info)
{
    return info && Guarded("LDAPShow", session, [&](TLdapCmd& command) { return command.Show(*info); });
}

extern "C" bool SetupLDAPConfiguration(TFirewallSession** sessionVar)
{
    return sessionVar && *sessionVar && GuardedWindow("ldapmod", "SetupLDAPConfiguration", *sessionVar, [&] {
        return TforLDAPSetup::Launch(*sessionVar);
    });
}
