// Commands refused on demand, from the store's "refusals" area: one record
// "[refuse <name>]" per refusal, with "words" (the command's bare words,
// joined by blanks, any letter case) and any further key=value the command
// must carry for the refusal to apply ("Host=gw2", "Pos=1"); "skip=<n>"
// lets the first n matching commands through (a read that works at opening
// and fails later). A refused command changes nothing.

#include "tests/appliance/Handlers.h"

#include <string>

namespace appliance {

std::optional<HandlerAnswer> answerRefusal(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    for (Record& r : store.area("refusals")) {
        if (r.header.empty() || r.header[0] != "refuse" || !sameWord(c.headFrom(0), r.get("words")))
            continue;
        bool matches = true;
        for (const auto& [key, value] : r.fields)
            matches = matches && (sameWord(key, "words") || sameWord(key, "skip") || sameWord(key, "seen") ||
                                  (c.has(key) && c.value(key) == value));
        if (!matches)
            continue;
        const int seen = std::stoi(r.get("seen", "0"));
        r.set("seen", std::to_string(seen + 1));
        if (seen >= std::stoi(r.get("skip", "0")))
            return refused(kCodeCannotAdd, "Refused on demand");
    }
    return std::nullopt;
}

} // namespace appliance
