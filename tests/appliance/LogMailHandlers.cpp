// The alert mail settings and the mail groups. "CONFIG LOG SHOW
// COMMUNICATION" answers section "[Communication]" with the fields of record
// "[communication]" of area "log" (SmtpState=1 when the store has none);
// "CONFIG COMMUNICATION EMAIL GROUP LIST" answers one section "[Group
// <name>]" per record "[group <name>]" of area "mail", with its fields.

#include "tests/appliance/Handlers.h"

namespace appliance {

std::optional<HandlerAnswer> answerLogMailCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (c.startsWith({ "CONFIG", "LOG", "SHOW", "COMMUNICATION" }) && c.head().size() == 4) {
        std::vector<std::string> body { "[Communication]" };
        Area& log = store.area("log");
        const Record* communication = nullptr;
        for (const Record& r : log)
            if (r.header.size() == 1 && sameWord(r.header[0], "communication"))
                communication = &r;
        if (!communication)
            body.push_back("SmtpState=1");
        else
            for (const auto& [key, value] : communication->fields)
                body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    if (c.startsWith({ "CONFIG", "COMMUNICATION", "EMAIL", "GROUP", "LIST" })) {
        std::vector<std::string> body;
        for (const Record& r : store.area("mail")) {
            if (r.header.size() < 2 || !sameWord(r.header[0], "group"))
                continue;
            std::string name = r.header[1];
            for (size_t i = 2; i < r.header.size(); ++i)
                name += " " + r.header[i];
            body.push_back("[Group " + name + "]");
            for (const auto& [key, value] : r.fields)
                body.push_back(key + "=" + value);
        }
        return withBody(101, "Begin", body);
    }
    return std::nullopt;
}

} // namespace appliance
