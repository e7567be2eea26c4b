/*
 * Opens the configuration window or slot editor that belongs to a row of the check, through the
 * binding of the module library that holds it. One function maps each editor to its binding, and
 * the questions whether an editor is available or disabled rest on that mapping. Opening asks for
 * availability first, which also loads the library, and then takes one of two ways: slot editors
 * fill a handler and edit the given slot, the others call their module's entry point. A new editor
 * therefore needs its place in the mapping and in one of the two ways.
 */
#include "firewall/modules/Check/src/CheckEditors.h"

#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/bind/SlotHandler.h"

namespace {

using E = TCheckEditor;

// The binding of the editor's library; none for a row without editor.
TModuleBinding* BindingOf(TCheckEditor editor)
{
    // Several editors share a library, so loading it for one, such as PPTP, serves the pre-shared
    // key and the VPN slots as well. The switch has no default, which lets a compiler warn about
    // an editor added without a binding.
    switch (editor) {
    case E::None: return nullptr;
    case E::FilterSlot:
    case E::GlobalFilterSlot: return &IFilter::Binding();
    case E::NatSlot: return &INat::Binding();
    case E::UrlSlot: return &IUrl::Binding();
    case E::VpnSlot:
    case E::PPTP:
    case E::PreSharedKey: return &IVpn::Binding();
    case E::ZEL: return &IZEL::Binding();
    case E::HttpProxy:
    case E::Pop3Proxy:
    case E::SmtpProxy: return &IProxy::Binding();
    case E::AutoUpdate: return &IAutoUpdate::Binding();
    case E::Auth: return &IAuth::Binding();
    case E::DNS: return &IDNS::Binding();
    case E::DynamicDNS: return &IDynaDnS::Binding();
    case E::DHCP: return &IDHCP::Binding();
    case E::LDAP: return &ILdap::Binding();
    case E::Network: return &INetwork::Binding();
    case E::NTP: return &INTP::Binding();
    case E::Route: return &IRoute::Binding();
    case E::Mail: return &IMailSetup::Binding();
    case E::Log: return &ILog::Binding();
    case E::SNMP: return &Isnmp::Binding();
    case E::SSLVPN: return &IXvpn::Binding();
    case E::PVM: return &IPVM::Binding();
    }
    return nullptr;
}

void EditSlot(TCheckEditor editor, TFirewallSession* session, int64_t slot)
{
    // A slot of -1 means that the row names no slot, so nothing is opened.
    if (slot == -1)
        return;
    TSlotHandler handler;
    // Set before the handler is filled. Both filter editors call the same function below, and this
    // flag is all that tells the global slots from the local ones.
    handler.Global = editor == E::GlobalFilterSlot;
    bool filled = false;
    switch (editor) {
    case E::FilterSlot:
    case E::GlobalFilterSlot: filled = IFilter::GetSlotHandler(&handler, TLookup::Shown); break;
    case E::NatSlot: filled = INat::GetSlotHandler(&handler, TLookup::Shown); break;
    case E::UrlSlot: filled = IUrl::GetSlotHandler(&handler, TLookup::Shown); break;
    case E::VpnSlot: filled = IVpn::GetSlotHandler(&handler, TLookup::Shown); break;
    default: return;
    }
    if (!filled)
        return;
    std::string name, comment;
    // The name and comment are required by the call but not used afterwards; they end with this
    // function.
    EditSlotOf(handler, session, name, comment, int32_t(slot), nullptr);
}

} // namespace

// This is more than a question: it tries to load the library. An editor without a binding gives
// false before any load.
bool CheckEditorAvailable(TCheckEditor editor)
{
    TModuleBinding* binding = BindingOf(editor);
    return binding && binding->LoadWithoutHalt(CheckEditorHost());
}

// Loads nothing and only reads the binding's state. False is also the answer for a row without
// editor, so it does not mean that the editor can be opened.
bool CheckEditorDisabled(TCheckEditor editor)
{
    const TModuleBinding* binding = BindingOf(editor);
    return binding && binding->Disabled();
}

void OpenCheckEditor(TCheckEditor editor, TFirewallSession* session, int64_t slot)
{
    // Must come before every call into a module, since it loads the library those calls need. It
    // also turns away a row without editor.
    if (!CheckEditorAvailable(editor))
        return;
    if (IsSlotEditor(editor)) {
        EditSlot(editor, session, slot);
        return;
    }
    // The LDAP entry point takes the address of a session pointer. It gets this local copy, so a
    // pointer written there would not reach the caller.
    TFirewallSession* sessionVar = session;
    switch (editor) {
    case E::ZEL: IZEL::LaunchZELConfiguration(session, nullptr, -1); break;
    case E::HttpProxy: IProxy::HttpProxyConfiguration(session, nullptr); break;
    case E::Pop3Proxy: IProxy::LaunchProxyPop3(session, nullptr); break;
    case E::SmtpProxy: IProxy::LaunchProxySmtp(session, nullptr); break;
    case E::AutoUpdate: IAutoUpdate::SetupAutoUpdateConfiguration(session); break;
    case E::Auth: IAuth::LaunchAuthConfig(session); break;
    case E::DNS: IDNS::LaunchDNSConfiguration(session); break;
    case E::DynamicDNS: IDynaDnS::LaunchDynaDNSConfig(session); break;
    case E::DHCP: IDHCP::LaunchDHCPConfiguration(session); break;
    case E::LDAP: ILdap::SetupLDAPConfiguration(&sessionVar); break;
    case E::Network: INetwork::NetworkConfiguration(session); break;
    case E::NTP: INTP::LaunchNTPConfiguration(session); break;
    case E::PPTP: IVpn::PPTPConfiguration(session); break;
    case E::Route: IRoute::RouteConfiguration(session); break;
    case E::Mail: IMailSetup::LaunchMailConfiguration(session); break;
    case E::Log: ILog::LogConfiguration(session); break;
    case E::SNMP: Isnmp::LaunchSnmpConfiguration(session); break;
    case E::SSLVPN: IXvpn::XvpnConfiguration(session); break;
    case E::PreSharedKey: IVpn::PreSharedKeyConfiguration(session); break;
    case E::PVM: IPVM::PVMConfiguration(session); break;
    // Slot editors have returned above and rows without editor were turned away at the start, so
    // neither kind gets here.
    default: break;
    }
}
