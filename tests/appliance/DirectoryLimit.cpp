// The size limit of directory searches: a record "[directory limit]" in the
// store's "users" area with "users=<n>" makes every "USER LIST
// <attribute>=<pattern>" that finds more than n users fail with the
// directory's limit code, as a directory with a size limit does.

#include "tests/appliance/Handlers.h"

#include <fnmatch.h>
#include <strings.h>

namespace appliance {

namespace {

constexpr const char* kCodeSizeLimit = "01000C00";

int searchLimit(Area& users)
{
    for (const Record& r : users)
        if (r.header.size() == 2 && r.header[0] == "directory" && r.header[1] == "limit")
            return std::stoi(r.get("users", "-1"));
    return -1;
}

} // namespace

std::optional<HandlerAnswer> answerDirectoryLimit(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const auto& tokens = c.tokens();
    if (!c.startsWith({"USER", "LIST"}) || tokens.size() != 3 || !tokens[2].pair)
        return std::nullopt;
    Area& users = store.area("users");
    const int limit = searchLimit(users);
    if (limit < 0)
        return std::nullopt;
    int found = 0;
    for (const Record& r : users)
        if (r.header.size() == 2 && r.header[0] == "user" && r.has(tokens[2].key) &&
            fnmatch(tokens[2].value.c_str(), r.get(tokens[2].key).c_str(), FNM_CASEFOLD) == 0)
            ++found;
    if (found <= limit)
        return std::nullopt;
    return refused(kCodeSizeLimit, "Size limit exceeded");
}

} // namespace appliance
