// Configuration supervision, from the store's "supervision" area: one
// "[supervision]" record with the configuration files changed since the last
// validation ("file" fields, in order), the password the appliance asks for
// ("password"; absent: any password or none is taken), "state=unknown" for
// an appliance that cannot tell (the check answers a warning, 110) and
// "validateAnswer=<number>" for the status number that a validation or a
// removal is answered with (100 by default). "CONFIG STATUS CHECK
// [password=...]" lists the files in section "Files"; "CONFIG STATUS
// VALIDATE [password=...]" (with the modification right) clears them and
// makes the state known; "CONFIG STATUS REMOVE" (with the modification right)
// clears them and makes the state unknown. A missing or wrong password is
// refused (code 00104100).

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

constexpr const char* kCodeWrongSupervisionPassword = "00104100";

std::optional<AnswerLines> passwordRefusal(const Record& r, const CommandLine& c)
{
    if (!c.unknownKeys({"password"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    if (r.has("password") && r.get("password") != c.value("password"))
        return refused(kCodeWrongSupervisionPassword, "Wrong supervision password");
    return std::nullopt;
}

AnswerLines check(const Record& r, const CommandLine& c)
{
    if (std::optional<AnswerLines> refusal = passwordRefusal(r, c))
        return *refusal;
    if (r.get("state") == "unknown")
        return singleLine(110, kCodeOk, "Configuration state unknown");
    std::vector<std::string> body{"[Files]"};
    for (const std::string& file : r.all("file"))
        body.push_back(file);
    return withBody(101, "Begin", body);
}

AnswerLines reset(Record& r, const Request& request, bool known)
{
    if (!request.holdsModify)
        return needsModify();
    if (known) {
        if (std::optional<AnswerLines> refusal = passwordRefusal(r, request.command))
            return *refusal;
    } else if (!request.command.unknownKeys({}).empty()) {
        return refused(kCodeBadValue, "Invalid parameter");
    }
    r.erase("file");
    if (known)
        r.erase("state");
    else
        r.set("state", "unknown");
    const int number = std::stoi(r.get("validateAnswer", "100"));
    return singleLine(number, number < 200 ? kCodeOk : kCodeError, number < 200 ? "Ok" : "Refused");
}

} // namespace

std::optional<HandlerAnswer> answerSupervisionCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "STATUS"}) || c.head().size() != 3)
        return std::nullopt;
    Record& r = recordOf(store.area("supervision"), {"supervision"});
    if (sameWord(c.head()[2], "CHECK"))
        return check(r, c);
    if (sameWord(c.head()[2], "VALIDATE"))
        return reset(r, request, true);
    if (sameWord(c.head()[2], "REMOVE"))
        return reset(r, request, false);
    return std::nullopt;
}

} // namespace appliance
