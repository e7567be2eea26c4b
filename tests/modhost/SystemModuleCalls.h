#pragma once

// The exports of the system and maintenance modules that the test host can
// call (systemmod, hamod, maintmod, firmwaremod), by module and name.

#include <functional>
#include <optional>
#include <string>

class TFirewallSession;

using TSystemModuleCall = std::function<long(TFirewallSession&, const std::string& name)>;

std::optional<TSystemModuleCall> SystemModuleCallOf(const std::string& module, const std::string& exportName);
