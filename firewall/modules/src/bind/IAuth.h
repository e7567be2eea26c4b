#pragma once

// The binding of the module library "authmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace OAuthentication {
class TAuthProperties;
}
namespace OAuth {
class TAuth;
}

namespace IAuth {

TModuleBinding& Binding();
bool LoadAuthModule(TTranslatorRepository* repository);

void LaunchAuthConfig(TFirewallSession* session);

// The older appliances' global authentication settings: read into the
// caller's model, and what differs sent and activated (the time range only
// with sendTimeRange). False when the library or the export is missing.
bool Download(TFirewallSession* session, OAuthentication::TAuthProperties* model);
bool Upload(TFirewallSession* session, OAuthentication::TAuthProperties* model, bool sendTimeRange);

// The current appliances' settings: read into the caller's model (created
// with its snapshot), and what differs sent and activated. False when the
// library or the export is missing.
bool DownloadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth);
bool UploadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth);

} // namespace IAuth
