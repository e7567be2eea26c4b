#pragma once

// The cryptographic card of an emulated appliance: "monitor cryptocard all"
// answers its sections Global, Flow and Request; the card can be missing
// (status 200 of code 00104600) or report errors.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorCryptoCard {
public:
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    void setMissing(bool missing);
    // The StateError and SymError texts (empty: none).
    void setErrors(const std::string& stateError, const std::string& symError);

private:
    mutable std::mutex mutex_;
    bool missing_ = false;
    std::string stateError_;
    std::string symError_;
    int queries_ = 0;
};

} // namespace appliance
