// Commands refused on demand, from the store's "refusals" area: one record
// "[refuse <name>]" per refusal, with "words" (the command's bare words,
// joined by blanks, any letter case) and any further key=value the command
// must carry for the refusal to apply ("Host=gw2", "Pos=1"). A refused
// command changes nothing.

#include "tests/appliance/Handlers.h"

namespace appliance {

std::optional<HandlerAnswer> answerRefusal(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    for (const Record& r : store.area("refusals")) {
        if (r.header.empty() || r.header[0] != "refuse" || !sameWord(c.headFrom(0), r.get("words")))
            continue;
        bool matches = true;
        for (const auto& [key, value] : r.fields)
            matches = matches && (sameWord(key, "words") || (c.has(key) && c.value(key) == value));
        if (matches)
            return refused(kCodeCannotAdd, "Refused on demand");
    }
    return std::nullopt;
}

} // namespace appliance
