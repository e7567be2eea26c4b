#pragma once

// What an emulated appliance monitors: a state made up from a seed and a
// size, which answers the monitor's queries and changes with its actions
// ("monitor flush user" removes the user). Shared by all connections of one
// emulator; the same seed and size always make the same state.
//
// Served now: "monitor user" and "monitor flush user "<name>"".

#include "tests/appliance/Answer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

struct ScenarioUser {
    std::string name;      // unique: "alice", "bob", ..., then "alice1", ...
    std::string group;
    std::string address;   // a few users share one
    int timeout = 0;       // seconds
    std::string authMethod;
    bool multiUser = false;
    bool administrator = false;

    // The user's line of the answer to "monitor user".
    std::string line() const;
};

class MonitorScenario {
public:
    // size users; their names do not depend on the seed.
    MonitorScenario(uint32_t seed, int size);

    // The answer when the scenario serves the command; nothing otherwise.
    std::optional<AnswerLines> answer(const std::string& line);

    std::vector<ScenarioUser> users() const;

private:
    AnswerLines flushUser(const std::string& argument);

    mutable std::mutex mutex_;
    std::vector<ScenarioUser> users_;
};

} // namespace appliance
