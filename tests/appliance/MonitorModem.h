#pragma once

// The 3G modem of an emulated appliance as "monitor gprs" reports it: one
// section with the operator and the signal quality, which the tests set
// (the operator "unknown" for an unplugged modem, a quality beyond 0..5 as
// some firmware sends it).

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorModem {
public:
    // The answer to "monitor gprs"; nothing for any other command.
    std::optional<AnswerLines> answer(const std::string& command) const;

    // "TestNet" and 4 unless set.
    void set(const std::string& operatorName, const std::string& signalQuality);
    // Without a modem the answer has no section (present at first).
    void setPresent(bool present);

private:
    mutable std::mutex mutex_;
    std::string operator_ = "TestNet";
    std::string quality_ = "4";
    bool present_ = true;
};

} // namespace appliance
