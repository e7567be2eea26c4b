// The filter configuration outside the slots, in the store's "filter" area:
// record "services" and record "config", each one field per implicit service
// or implicit-rule category with 1 or 0, and record "implicit" with one
// "line" per implicit rule (the firmware-5 answer of "CONFIG FILTER IMPLICIT").
// "CONFIG FILTER SHOW" answers [Services] and [Config] from version 2; at
// version 1 it answers [Global] (StrictUsers from record "global") and [Config].
// "CONFIG FILTER MANAGE <category>=0|1 ... services=a,b" sets the categories
// named and, with services=, turns on exactly the services listed. Record
// "locked" names categories the appliance refuses to change: a MANAGE that
// gives one of them another value is refused and changes nothing.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <sstream>
#include <strings.h>

namespace appliance {

namespace {

Record& recordOf(Area& area, const std::string& name)
{
    for (Record& r : area)
        if (r.header.size() == 1 && r.header[0] == name)
            return r;
    area.push_back(Record{{name}, {}});
    return area.back();
}

void addSection(std::vector<std::string>& body, const std::string& caption, const Record& record)
{
    body.push_back("[" + caption + "]");
    for (const auto& [key, value] : record.fields)
        body.push_back(key + "=" + value);
}

AnswerLines show(Area& area, const Request& request)
{
    std::vector<std::string> body;
    if (request.commandVersion() == 1) {
        const Record& global = recordOf(area, "global");
        if (!global.fields.empty())
            addSection(body, "Global", global);
    } else {
        addSection(body, "Services", recordOf(area, "services"));
    }
    addSection(body, "Config", recordOf(area, "config"));
    return withBody(101, "Begin", body);
}

AnswerLines manage(Area& area, const Request& request)
{
    Record& config = recordOf(area, "config");
    Record& services = recordOf(area, "services");
    const auto locked = std::find_if(area.begin(), area.end(),
        [](const Record& r) { return r.header.size() == 1 && r.header[0] == "locked"; });
    if (locked != area.end())
        for (const CommandToken& token : request.command.tokens())
            for (const auto& field : locked->fields)
                if (token.pair && strcasecmp(token.key.c_str(), field.first.c_str()) == 0
                    && token.value != config.get(field.first))
                    return refused(kCodeError, "Category " + field.first + " cannot be changed");
    for (const CommandToken& token : request.command.tokens()) {
        if (!token.pair)
            continue;
        if (strcasecmp(token.key.c_str(), "services") == 0)
            continue;
        if (token.value != "0" && token.value != "1")
            return refused(kCodeBadValue, "Invalid value for " + token.key);
        config.set(token.key, token.value);
    }
    if (request.command.has("services")) {
        std::vector<std::string> on;
        std::istringstream in(request.command.value("services"));
        for (std::string name; std::getline(in, name, ',');)
            on.push_back(name);
        for (auto& [key, value] : services.fields)
            value = std::find(on.begin(), on.end(), key) != on.end() ? "1" : "0";
    }
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerFilterCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "FILTER"}) || c.head().size() < 3)
        return std::nullopt;
    Area& area = store.area("filter");
    const std::string verb = c.head()[2];
    if (strcasecmp(verb.c_str(), "SHOW") == 0)
        return show(area, request);
    if (strcasecmp(verb.c_str(), "IMPLICIT") == 0) {
        if (request.commandVersion() != 1)
            return refused(kCodeError, "Unknown command");
        return withBody(101, "Begin", recordOf(area, "implicit").all("line"));
    }
    if (strcasecmp(verb.c_str(), "MANAGE") != 0 && strcasecmp(verb.c_str(), "ACTIVATE") != 0)
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (strcasecmp(verb.c_str(), "ACTIVATE") == 0)
        return done();
    return manage(area, request);
}

} // namespace appliance
