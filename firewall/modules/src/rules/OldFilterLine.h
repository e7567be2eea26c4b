#pragma once

// The oldest filter line form ("pass in log level info quick on eth0 proto tcp
// from <srv> port = 80 to any"), read into the filter rules of both firmware
// families; slots written in that syntax still load.

#include "firewall/modules/src/rules/OFilter.h"

#include <string>
#include <vector>

namespace oldfilterline {

// Reads line into rule (freshly reset); false refuses the line. keep tells
// whether the line is to be added to the slot.
bool Decode(TFilterRule& rule, const std::string& line, bool& keep);

} // namespace oldfilterline
