// Where an object is used, from the store's "check" area: one record per
// object, "[cert <name>]" or "[mailgroup <name>]", whose "Group" fields name
// the object groups holding it and whose "Configuration" fields hold the
// configuration places as the answer lists them ("module=VPNTunnel slot=3").
// "CONFIG CERT CHECK name=<name>" and "CONFIG COMMUNICATION EMAIL GROUP CHECK
// mailgroup=<name>" answer the sections [Group] and [Configuration]; an
// object without a record has no findings, a check without a name is refused. "CONFIG CERT REMOVE <name>
// [force=1]" removes the record, refusing a used certificate unless forced.

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

Record* findObject(Area& area, const std::string& kind, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind && r.header[1] == name)
            return &r;
    return nullptr;
}

AnswerLines findings(Area& area, const std::string& kind, const std::string& name)
{
    if (name.empty())
        return refused(kCodeBadValue, "Missing object name");
    std::vector<std::string> body {"[Group]"};
    const Record* r = findObject(area, kind, name);
    if (r)
        for (const std::string& group : r->all("Group"))
            body.push_back("Group=\"" + group + "\"");
    body.push_back("[Configuration]");
    if (r)
        for (const std::string& place : r->all("Configuration"))
            body.push_back(place);
    return withBody(101, "Begin", body);
}

HandlerAnswer removeCertificate(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    if (!request.holdsModify)
        return needsModify();
    if (c.head().size() != 4 || !c.unknownKeys({"force"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    Record* r = findObject(area, "cert", c.head()[3]);
    if (!r)
        return refused(kCodeUnknownName, "No certificate " + c.head()[3]);
    if ((r->has("Group") || r->has("Configuration")) && c.value("force") != "1")
        return refused(kCodeInUse, "Certificate in use");
    area.erase(area.begin() + (r - area.data()));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerCheckCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    Area& area = store.area("check");
    if (c.startsWith({"CONFIG", "CERT", "CHECK"}))
        return findings(area, "cert", c.value("name"));
    if (c.startsWith({"CONFIG", "COMMUNICATION", "EMAIL", "GROUP", "CHECK"}))
        return findings(area, "mailgroup", c.value("mailgroup"));
    if (c.startsWith({"CONFIG", "CERT", "REMOVE"}))
        return removeCertificate(area, request);
    return std::nullopt;
}

} // namespace appliance
