#pragma once

// The antivirus and antispam engines of an emulated appliance:
// - "monitor antivirus": the first N engine sections of
//   MonitorServices::antivirusBody() (all three unless set);
// - "config antispam vr show" ([VadeRetro] State=...) and "config antispam
//   dnsbl show" ([DNSBL] State=...), the states as set (1 and 0 at first).

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorEngines {
public:
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    void setAntivirusSections(int sections);
    // The "State" values written (any text, for the readers' edge cases).
    void setAntispamStates(const std::string& vadeRetro, const std::string& dnsbl);

private:
    mutable std::mutex mutex_;
    int sections_ = 3;
    std::string vadeRetro_ = "1";
    std::string dnsbl_ = "0";
};

} // namespace appliance
