#pragma once

// What the appliance tells of its options and of its log disks, from
// Config::options:
//
//   SYSTEM OPTION          [Flags] HAState=<n>, Pvm=0|1, FtpProxy=0|1, Logs=0|1
//   SYSTEM LOGDISK LIST    one line per disk: disk=internal dev=<device> size=<bytes> formated=yes

#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"

#include <optional>
#include <string>

namespace appliance {

// The answer to those two commands; nothing for other lines.
std::optional<AnswerLines> answerOptionCommand(const Config& config, const std::string& line);

} // namespace appliance
