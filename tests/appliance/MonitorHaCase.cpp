// The high-availability answers of one firmware case: a folder of fixtures
// under fixtures/ha/, one file per command of that firmware's chain.

#include "tests/appliance/MonitorHa.h"

namespace appliance {

bool MonitorHa::loadCase(const std::string& folder, std::string* error)
{
    FixtureTree tree;
    if (!tree.load(folder, error))
        return false;
    std::lock_guard lock(mutex_);
    case_ = std::move(tree);
    return true;
}

std::string MonitorHa::caseFolder(const std::string& name)
{
    return std::string(TAVRIK_APPLIANCE_FIXTURES) + "/ha/" + name;
}

std::optional<AnswerLines> MonitorHa::fromCase(const std::string& command) const
{
    const FixtureMatch match = case_->find(command);
    if (!match.fixture)
        return std::nullopt;
    AnswerLines lines;
    for (const std::string& line : match.fixture->answer)
        lines.push_back(expandPlaceholders(line, match.values));
    return lines;
}

} // namespace appliance
