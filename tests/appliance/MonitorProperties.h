#pragma once

// An emulated appliance as a machine: "monitor policy" (its active slots),
// "system property" (model, versions and option flags), "system ident",
// "system clone" and the slot lists "CONFIG SECURITYINSPECTION CONFIG
// LIST", "CONFIG MAILFILTERING LIST", "CONFIG SSLFILTERING LIST" and
// "CONFIG URLFILTERING LIST".

#include "tests/appliance/Answer.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorProperties {
public:
    MonitorProperties();

    // The answer when the command is one of these; nothing otherwise.
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command) const;

    // A key of "system property" ("Clone", "HighAvail", "Raid"...).
    void setProperty(const std::string& key, const std::string& value);
    // The "Name" of "system ident".
    void setName(const std::string& name);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> properties_;
    std::string name_ = "fw-paris-01";
};

} // namespace appliance
