#pragma once

// The forced names of an emulated appliance's vulnerability manager:
// - "monitor pvm force check Type=os Name="<family> <version>"": confirms a
//   name made of a family of the forced lists (its name, with blanks or
//   underscores) and a version of letters, digits, ".", "_" or "-",
//   answering the name in the appliance's own form (the family's name, a
//   blank, the version); refuses any other name.
// - "monitor pvm force set HostId=<id> [Port=<n>/<protocol>] Name="<name>"":
//   accepted (the commands themselves are recorded by the emulator).

#include "tests/appliance/Answer.h"

#include <optional>
#include <string>

namespace appliance {

class MonitorPvmForce {
public:
    // command: the line in lower case, trimmed; line: as received, trimmed.
    static std::optional<AnswerLines> answer(const std::string& command, const std::string& line);
};

} // namespace appliance
