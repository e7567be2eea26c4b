#pragma once

// The binding of the module library "logmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace ILog {

TModuleBinding& Binding();
bool LoadLogModule(TTranslatorRepository* repository);

bool LogConfiguration(TFirewallSession* session);
// Whether mails go out through the alert mail server ("SmtpState"). The
// program runs without the library: when it is missing the result is false.
bool LogSMTPServerState(TFirewallSession* session, bool& active);

} // namespace ILog
