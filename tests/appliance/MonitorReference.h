#pragma once

// The clock and reference tables of an emulated appliance: "system timezone
// get", the alarm classifications (both command forms), the vulnerability
// families ("config pvm data family") and the forced operating systems and
// services ("monitor pvm force list type=os|service").

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

class MonitorReference {
public:
    // The answer when the command is one of these; nothing otherwise.
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command) const;
    // The names of the forced entries that are families (they take a version).
    static std::vector<std::string> forcedFamilies();

    // What "system timezone get" reports; an empty offset is left out of
    // the answer.
    void setTimeZone(const std::string& name, const std::string& abbreviation, const std::string& offset);

private:
    mutable std::mutex mutex_;
    std::string zone_ = "Europe/Paris";
    std::string abbreviation_ = "CET";
    std::string offset_ = "UTC+01:00";
};

} // namespace appliance
