#pragma once

// The command builder of an appliance's automatic updates: reads the
// settings of every update module and their state, writes back only the
// modules whose settings changed, and starts an update on demand.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/OAutoUpdate.h"

#include <vector>

class TAutoUpdateCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // The settings as read by LoadConfig, against which changes are found.
    TAutoUpdateConfig Loaded;

    bool ListComponents(std::vector<std::string>& names);
    // Appends the settings to an empty configuration.
    bool ReadConfig(TAutoUpdateConfig& config);
    bool LoadConfig(TAutoUpdateConfig& config);
    // Replaces the entries of monitoring with the appliance's state.
    bool ReadMonitoring(TAutoUpdateMonitoring& monitoring);
    // An empty text starts every module.
    bool LaunchUpdate(const std::string& components);
    bool Activate(bool on);
    // Without a component the settings apply to every module. A quoted
    // value holding a double quote is refused and nothing is sent.
    bool WriteServer(const TUpdateProperty& property, const std::string& component);
    // Sends one server line per module that differs from Loaded, then the
    // activation; stops at the first refusal. Nothing is sent when nothing differs.
    bool WriteAll(const TAutoUpdateConfig& edited);
    // The same settings for every module, then the activation.
    bool WriteOne(const TUpdateProperty& property);

private:
    // One setting for the whole appliance (no modules listed).
    bool Global() const;
    // The signature, start time and proxy login keys are known.
    bool Extended() const;
};
