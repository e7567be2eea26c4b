// The appliance's certificate store in the store's "certs" area (answered
// only when the state folder has one): "[cert <name>]" per entry with "type"
// (cert, privkey, ca or crl), "size" of each file it was given ("size",
// and "keysize" for the private key, never the key itself), "internal=1"
// for the appliance's internal certificate, and optionally "label" (the name
// shown, else the name) and the fields that SHOW gives in [Global] (Issuer,
// Subject, NotBefore, NotAfter, ...). "CONFIG CERT ADD name=<name>
// type=<type>" takes one file, two for "privkey" (the certificate, then the
// key); a name already there is refused with 01400400. "CONFIG CERT LIST
// <type>" answers "<name>=<type>,<label>" per entry (a private key adds its
// companion "<name>_privkey=privkey,<label>", the "ca" list also holds the
// revocation lists); "SHOW <name>", "REMOVE <name> [force=1]" (a name bare
// or between double quotes, an unknown one refused with 01400A00; the
// "check" area says whether it is in use, CheckHandlers.cpp) and "INTERNAL
// create "<pass phrase>"|revoke" (the entry is named after the serial).

#include "tests/appliance/Handlers.h"

#include <algorithm>

namespace appliance {

namespace {

const std::vector<std::string> kTypes{"cert", "privkey", "ca", "crl"};
constexpr const char* kCodeCertificateExists = "01400400";
constexpr const char* kCodeNoCertificate = "01400A00";

Record* findEntry(Area& area, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "cert" && r.header[1] == name)
            return &r;
    return nullptr;
}

HandlerAnswer add(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string name = c.value("name");
    const std::string type = c.value("type");
    if (name.empty() || std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end()
        || !c.unknownKeys({"name", "type"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    if (findEntry(area, name))
        return refused(kCodeCertificateExists, "Certificate " + name + " exists");
    UploadAnswer upload;
    upload.files = type == "privkey" ? 2 : 1;
    upload.applyFiles = [name, type](Store& store, const std::vector<std::string>& contents) {
        Record entry{{"cert", name}, {{"type", type}, {"size", std::to_string(contents[0].size())}}};
        if (contents.size() > 1)
            entry.add("keysize", std::to_string(contents[1].size()));
        store.area("certs").push_back(entry);
        return done();
    };
    return upload;
}

AnswerLines list(Area& area, const CommandLine& c)
{
    const std::string type = c.headFrom(3);
    if (std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end())
        return refused(kCodeBadValue, "Invalid type");
    std::vector<std::string> body{"[" + type + "]"};
    for (const Record& r : area) {
        const std::string kind = r.get("type");
        if (r.header.size() != 2 || (kind != type && !(type == "ca" && kind == "crl")))
            continue;
        const std::string& name = r.header[1];
        const std::string label = r.get("label", name);
        body.push_back(name + "=" + kind + "," + label);
        if (kind == "privkey")
            body.push_back(name + "_privkey=privkey," + label);
    }
    return withBody(101, "Begin", body);
}

HandlerAnswer removeEntry(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    Area& area = store.area("certs");
    const std::string name = c.headFrom(3);
    Record* entry = findEntry(area, name);
    if (!entry)
        return refused(kCodeNoCertificate, "No certificate " + name);
    const size_t index = static_cast<size_t>(entry - area.data());
    for (const Record& used : store.area("check"))
        if (used.header.size() == 2 && used.header[0] == "cert" && used.header[1] == name) {
            // Where it is used decides: its refusal stands, its removal removes the entry too.
            HandlerAnswer answer = *answerCheckCommand(store, request);
            const AnswerLines* lines = std::get_if<AnswerLines>(&answer);
            if (lines && !lines->empty() && lines->front().starts_with("100"))
                area.erase(area.begin() + static_cast<std::ptrdiff_t>(index));
            return answer;
        }
    if (!request.holdsModify)
        return needsModify();
    area.erase(area.begin() + static_cast<std::ptrdiff_t>(index));
    return done();
}

AnswerLines internal(Area& area, const CommandLine& c, const std::string& serial)
{
    const std::string what = c.head().size() > 3 ? c.head()[3] : std::string();
    auto current = std::find_if(area.begin(), area.end(), [](const Record& r) { return r.get("internal") == "1"; });
    if (sameWord(what, "revoke") && c.head().size() == 4) {
        if (current == area.end())
            return refused(kCodeUnknownName, "No internal certificate");
        area.erase(current);
        return done();
    }
    if (!sameWord(what, "create") || c.headFrom(4).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    if (current != area.end() || findEntry(area, serial))
        return refused(kCodeCertificateExists, "Internal certificate exists");
    area.push_back({{"cert", serial}, {{"type", "privkey"}, {"internal", "1"}}});
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerCertificateCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!store.areas().count("certs") || !c.startsWith({"CONFIG", "CERT"}) || c.head().size() < 3)
        return std::nullopt;
    Area& area = store.area("certs");
    const std::string& verb = c.head()[2];
    if (sameWord(verb, "LIST"))
        return list(area, c);
    if (sameWord(verb, "SHOW")) {
        const Record* entry = findEntry(area, c.headFrom(3));
        if (!entry)
            return refused(kCodeNoCertificate, "No certificate " + c.headFrom(3));
        std::vector<std::string> body{"[Global]", "name=" + entry->header[1]};
        for (const auto& [key, value] : entry->fields)
            body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    if (sameWord(verb, "CHECK"))
        return std::nullopt;
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "ADD"))
        return add(area, request);
    if (sameWord(verb, "REMOVE"))
        return removeEntry(store, request);
    if (sameWord(verb, "INTERNAL"))
        return internal(area, c, request.config.serial);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
