#pragma once

// The binding of the module library "vpnmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <cstdint>
#include <string>

class TCertificate;
class TFirewallSession;
class TTranslatorRepository;

namespace IVpn {

TModuleBinding& Binding();
bool LoadVpnModule(TTranslatorRepository* repository);

bool GetSlotHandler(TSlotHandler* handler);
// The same with its exports looked up as lookup says.
bool GetSlotHandler(TSlotHandler* handler, TLookup lookup);

bool PreSharedKeyConfiguration(TFirewallSession* session);
bool CertificatesConfiguration(TFirewallSession* session);
bool PPTPConfiguration(TFirewallSession* session);
// The certificate window in choose mode under title: kind 1 a certificate
// with its private key, kind 4 a certification authority; true with the
// chosen entry copied into certificate. A library that cannot be bound shows
// its error once and gives false.
bool CertificateChoose(TFirewallSession* session, int32_t kind, TCertificate& certificate, const std::string& title);

} // namespace IVpn
