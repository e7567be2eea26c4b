#pragma once

// The appliance's logs: Config::logLines lines per log family, made from the
// line number alone (the same configuration gives the same lines), one every
// Config::logStepSeconds seconds from Config::logStart, in the appliance's
// key=value line form on its own clock (Config::utcOffsetMinutes). Answers "log info", "log count", "log download",
// "log downlimit" and "log property".

#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"

#include <optional>
#include <set>
#include <string>

namespace appliance {

// The answer to a log command; nothing for other lines, and for every line
// while the configuration has no log lines. The cleared logs (lower-case
// names) have no line.
std::optional<AnswerLines> answerLogCommand(const Config& config, const std::string& line,
                                            const std::set<std::string>& cleared = {});

// The appliance's clock ("yyyy-mm-dd hh:mm:ss", in Config::utcOffsetMinutes)
// at the moment given (seconds since 1970), as its lines and Config::logStart
// write it.
std::string applianceClock(const Config& config, long long moment);
// The appliance's offset as its lines and "SYSTEM TIMEZONE GET" write it ("+hhmm", "-hhmm").
std::string timeZoneOffsetText(const Config& config);

// The Config::logStart at which the configured lines end with their last one
// at the moment given (seconds since 1970).
std::string logStartEndingAt(const Config& config, long long lastLineTime);

// Line number index (from 0) of a family's log as the appliance writes it.
std::string generatedLogLine(const Config& config, const std::string& family, long long index);

} // namespace appliance
