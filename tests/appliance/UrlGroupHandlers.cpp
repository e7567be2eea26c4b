// The URL groups in the store's "urlgroups" area: one record "[group <name>]"
// per group in order (modify 0 for a static group of the web-filter provider,
// 1 for the administrator's; comment; one "url" per pattern) and one record
// "[urlfiltering]" (base, the provider as the appliance names it; busy=1
// refuses a change of provider with the code of an update already running).
// "CONFIG OBJECT URL LIST" (from command version 2), "CONFIG DOWNLOAD|UPLOAD|
// ACTIVATE urlgroup" (the upload replaces the administrator's groups and
// keeps the static ones), "CONFIG OBJECT URL SETBASE [base=<name>]"; the
// activations are counted in "activations" of "[urlfiltering]".

#include "tests/appliance/Handlers.h"

#include <sstream>

namespace appliance {

namespace {

Record& settings(Area& area)
{
    return recordOf(area, {"urlfiltering"});
}

bool isGroup(const Record& r)
{
    return r.header.size() == 2 && r.header[0] == "group";
}

std::string header(const Record& group)
{
    const std::string comment = group.get("comment");
    return "[" + group.header[1] + "]" + (comment.empty() ? "" : "\t# " + comment);
}

// The groups of an uploaded group text, in order: "[name]" with an optional
// "# comment" opens one, every other non-empty line is a pattern.
std::vector<Record> readGroups(const std::string& text)
{
    std::vector<Record> groups;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        line = line.substr(first);
        if (line[0] == '[' && line.find(']') != std::string::npos) {
            const size_t close = line.find(']');
            Record group{{"group", line.substr(1, close - 1)}, {}};
            group.add("modify", "1");
            const size_t hash = line.find('#', close);
            const size_t comment = hash == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", hash + 1);
            if (comment != std::string::npos)
                group.add("comment", line.substr(comment));
            groups.push_back(std::move(group));
        } else if (!groups.empty()) {
            groups.back().add("url", line);
        }
    }
    return groups;
}

} // namespace

std::optional<HandlerAnswer> answerUrlGroupCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    // Touched only by the URL commands, so other commands leave no empty area behind.
    const auto area = [&store]() -> Area& { return store.area("urlgroups"); };
    if (c.startsWith({"CONFIG", "OBJECT", "URL", "LIST"}) && head.size() == 4 && request.commandVersion() >= 2) {
        std::vector<std::string> body{"[URLGroup]"};
        for (const Record& r : area())
            if (isGroup(r))
                body.push_back("Name=\"" + r.header[1] + "\" Modify=" + r.get("modify", "1") + " Comment=\"" +
                               r.get("comment") + "\"");
        return withBody(101, "Begin", body);
    }
    if (c.startsWith({"CONFIG", "OBJECT", "URL", "SETBASE"}) && head.size() == 4) {
        Record& s = settings(area());
        if (!c.has("base"))
            return withBody(101, "Begin", {"[config]", "urlfiltering=" + s.get("base", "Tavrik")});
        if (!request.holdsModify)
            return needsModify();
        if (s.get("busy") == "1")
            return refused("01A00700", "An update of the URL database is already running");
        s.set("base", c.value("base"));
        return done();
    }
    if (!c.startsWith({"CONFIG"}) || head.size() != 3 || !sameWord(head[2], "urlgroup"))
        return std::nullopt;
    if (sameWord(head[1], "DOWNLOAD")) {
        std::vector<std::string> body;
        for (const Record& r : area()) {
            if (!isGroup(r) || r.get("modify", "1") == "0")
                continue;
            if (!body.empty())
                body.push_back("");
            body.push_back(header(r));
            for (const std::string& url : r.all("url"))
                body.push_back(url);
        }
        return withBody(101, "Begin", body);
    }
    if (!sameWord(head[1], "UPLOAD") && !sameWord(head[1], "ACTIVATE"))
        return std::nullopt;
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(head[1], "ACTIVATE")) {
        Record& s = settings(area());
        s.set("activations", std::to_string(std::stoi(s.get("activations", "0")) + 1));
        return done();
    }
    return UploadAnswer{[](Store& s, const std::string& text) {
        Area& groups = s.area("urlgroups");
        std::erase_if(groups, [](const Record& r) { return isGroup(r) && r.get("modify", "1") != "0"; });
        for (Record& group : readGroups(text))
            groups.push_back(std::move(group));
        return done();
    }};
}

} // namespace appliance
