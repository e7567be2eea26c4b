#pragma once

// The command builder of the antispam area: reads an appliance's antispam
// settings into the model and sends back only what changed, in the command
// set of the appliance's command version (general settings from version 3,
// sent from version 4; the heuristic engine and the activation from version
// 4). Every value goes through the command-value checks before anything is
// sent: a value that cannot travel is shown and nothing leaves.

#include "firewall/modules/Antispam/src/OAntiSpam.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <string>
#include <vector>

class TZELCmdAntispam : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Resets the configuration and reads it; false at the first failed step.
    // The caller saves the state once it succeeded.
    bool LoadConfig(TAntiSpamConfig& config);
    // The changed settings and the zone difference, then the activation
    // (version 4 and above; "cancel" after a refused line). True when every
    // line and the activation were accepted.
    bool SendConfig(const TAntiSpamConfig& config);

    bool ReadGeneral(TAntiSpamConfig& config);
    bool ReadZoneList(TAntiSpamConfig& config, uint8_t zoneType);
    bool ReadDnsBl(TAntiSpamConfig& config);
    bool ReadVadeRetro(TAntiSpamConfig& config);
    bool Activate(const std::string& option);

    // The lines SendConfig sends before the activation, in order; a value
    // that cannot travel raises ECommandValueError.
    std::vector<std::string> PlanLines(const TAntiSpamConfig& config) const;

private:
    int Version() const;
};
