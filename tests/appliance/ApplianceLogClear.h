#pragma once

// "log clear <name> <time>": the appliance empties one of its logs (it then
// has no generated lines until the emulator stops). Needs the modification
// right.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace appliance {

// The logs emptied so far (lower-case names), shared by the connections.
class ClearedLogs {
public:
    void clear(const std::string& name);
    std::set<std::string> names() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> names_;
};

// The answer to a "log clear" line; nothing for other lines.
std::optional<AnswerLines> answerLogClear(ClearedLogs& cleared, const std::string& line, bool holdsModify);

} // namespace appliance
