/*
 * Answers the command that empties a log and keeps the set of emptied names for as long as the
 * ClearedLogs object lives. Names are stored in lower case behind a mutex, and names() returns a
 * copy, so a reader needs no lock while using it.
 */
#include "tests/appliance/ApplianceLogClear.h"

#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace appliance {

void ClearedLogs::clear(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::lock_guard<std::mutex> lock(mutex_);
    names_.insert(lower);
}

std::set<std::string> ClearedLogs::names() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
}

std::optional<AnswerLines> answerLogClear(ClearedLogs& cleared, const std::string& line, bool holdsModify)
{
    std::optional<CommandLine> command = CommandLine::parse(line);
    if (!command)
        return std::nullopt;
    const std::vector<std::string>& head = command->head();
    if (head.size() < 2 || strcasecmp(head[0].c_str(), "log") != 0 || strcasecmp(head[1].c_str(), "clear") != 0)
        return std::nullopt;
    // The name, then the time of the request.
    if (head.size() < 3 || command->has("name"))
        return refused(kCodeBadValue, "Bad clear");
    // Checked after the form, so a clear without a name gets the bad value answer even from a
    // session without the right.
    if (!holdsModify)
        return needsModify();
    cleared.clear(head[2]);
    return done();
}

} // namespace appliance
