#pragma once

// The high-availability state of an emulated appliance, in the forms of its
// command set: up to 7, "ha state", "config ha show" (Global, Communication,
// HeartBeat), "ha peerproperty", "ha info" and "ha info peer"; from 8 on,
// "config ha show" (Global, Communication, Weights), "ha info" (Cluster and
// one section per member) and "ha checksync". Faults on demand: HA not
// activated ("ha state" answers 01700200), a reboot needed ("ha peerproperty"
// answers 01800b00), the peer away ("ha info peer" fails), not initialized.
// A firmware case of fixtures/ha/ (one fixture file per command) answers in
// place of the built-in state once loaded.

#include "tests/appliance/Answer.h"
#include "tests/appliance/Fixtures.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorHa {
public:
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    void setCommandVersion(int version);
    void setActivated(bool activated);
    void setInitialized(bool initialized);
    void setRebootNeeded(bool needed);
    void setPeerPresent(bool present);
    // Reads the case folder's fixtures; false with the reason when one is
    // malformed (the previous answers stay).
    bool loadCase(const std::string& folder, std::string* error);

    // The folder of the shipped firmware case of that name.
    static std::string caseFolder(const std::string& name);

private:
    std::optional<AnswerLines> older(const std::string& command) const;
    std::optional<AnswerLines> newer(const std::string& command) const;
    std::optional<AnswerLines> fromCase(const std::string& command) const;

    mutable std::mutex mutex_;
    int commandVersion_ = 9;
    bool activated_ = true;
    bool initialized_ = true;
    bool rebootNeeded_ = false;
    bool peerPresent_ = true;
    std::optional<FixtureTree> case_;
};

} // namespace appliance
