#pragma once

// The update modules of an emulated appliance as the monitor polls them,
// once a test (or the emulator program) set them (until then the
// configuration store or the fixtures answer): "monitor autoupdate" (one section per module with its state word
// and last update), "monitor autoupdate update=on" (accepted) and "config
// dns server list" ([SERVER], 1=..., 2=...).

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace appliance {

class MonitorLivefeed {
public:
    struct Module {
        std::string name;
        std::string state;   // as the appliance writes it ("Uptodate", "Failed"...)
    };

    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    void setModules(const std::vector<Module>& modules);
    void setDnsServers(const std::vector<std::string>& servers);

private:
    mutable std::mutex mutex_;
    bool set_ = false;
    std::vector<Module> modules_;
    std::vector<std::string> servers_;
};

} // namespace appliance
