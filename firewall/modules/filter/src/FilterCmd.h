#pragma once

// The command builder of the filter configuration outside the slots: the
// implicit services and rule categories, and the activation of the filter.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"

#include <string>
#include <vector>

class TFilterCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // "CONFIG FILTER SHOW": the services and categories in the answer's
    // order; config changes only when the command succeeded.
    bool ReadImplicitConfig(TFilterShowConfig& config);
    // "CONFIG FILTER MANAGE" with every category and the enabled services.
    bool WriteImplicitConfig(const TFilterShowConfig& config);
    bool Activate();

    // The line WriteImplicitConfig sends; throws ECommandValueError for a
    // name that cannot stand in a command line.
    static std::string ManageCommand(const TFilterShowConfig& config);
};

namespace OFilterV5_0 {

// The services of the oldest firmware family, and whether users are strict.
struct TFilterServiceList {
    bool StrictUsers = true;
    std::vector<TFilterService> Items;
};

class TFilterCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // "CONFIG FILTER SHOW": StrictUsers from [Global] (true without it) and
    // every key of [Config] but "Implicit".
    bool ReadFilterShow(TFilterServiceList& services);
    // "CONFIG FILTER IMPLICIT": the rules the appliance makes itself.
    bool ReadImplicitRules(TFilterConfig& rules);
};

} // namespace OFilterV5_0
