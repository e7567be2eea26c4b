#pragma once

// The appliance's mail groups as the mail-policy module reads them:
// "CONFIG COMMUNICATION EMAIL GROUP LIST" answers one section per group,
// "[Group <name>]"; the names, one per line.

#include "firewall/modules/src/OCmdDomain.h"

#include <string>

class TMailGroupCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    static constexpr const char* kList = "CONFIG COMMUNICATION EMAIL GROUP LIST";

    // The group names, each followed by CR LF; false, text unchanged, when the command fails.
    bool LoadNamesAsText(std::string& text);
};
