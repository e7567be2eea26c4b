// The weekly slot programs in the store's "slots" area: one record
// "program <type>" per slot type with the program line of each slot number
// ("0" to "10"; a missing one is the empty program ";;;;;;") and "state"
// (1 when the programs of the type run). Command version 1 names the type
// and number as words ("CONFIG SLOT PROGRAM \"filter\" list", "... filter 2
// <line>", "... \"filter\" 2 clear"), later versions as pairs ("PROGRAM
// LIST|ADD|REMOVE type=filter config=2 schedule=<line>"); "PROGRAM STATE
// type=<type> [state=on|off]" and "PROGRAM ACTIVATE" have one form.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace appliance {

namespace {

constexpr const char* kEmptyProgram = ";;;;;;";

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

Record& programs(Store& store, const std::string& type)
{
    Area& area = store.area("slots");
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "program" && r.header[1] == type)
            return r;
    area.push_back(Record{{"program", type}, {}});
    return area.back();
}

// "HH:MM" with an hour below 24 and a minute below 60.
bool switchTime(const std::string& text)
{
    if (text.size() != 5 || text[2] != ':' || !std::isdigit(text[0]) || !std::isdigit(text[1]) ||
        !std::isdigit(text[3]) || !std::isdigit(text[4]))
        return false;
    return std::stoi(text.substr(0, 2)) < 24 && std::stoi(text.substr(3)) < 60;
}

// Seven ";"-separated days, each a ","-separated list of switch times.
bool programLine(const std::string& line)
{
    if (std::count(line.begin(), line.end(), ';') != 6)
        return false;
    std::string day;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ';' && line[i] != ',') {
            day += line[i];
            continue;
        }
        const bool endOfDay = i == line.size() || line[i] == ';';
        if (!(day.empty() && endOfDay) && !switchTime(day))
            return false;
        day.clear();
    }
    return true;
}

std::optional<int> slotNumber(const std::string& text)
{
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit) || std::stoi(text) > 10)
        return std::nullopt;
    return std::stoi(text);
}

AnswerLines list(Record& r)
{
    std::vector<std::string> body;
    for (int n = 0; n <= 10; ++n)
        body.push_back(r.get(std::to_string(n), kEmptyProgram));
    return withBody(101, "Begin", body);
}

// The verb (LIST, ADD, REMOVE), type, number and line of either form.
struct ProgramCommand {
    std::string verb, type, number, line;
};

ProgramCommand programCommand(const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    if (request.commandVersion() != 1 || head.size() < 5)
        return {head.size() > 3 ? head[3] : std::string(), c.value("type"), c.value("config"), c.value("schedule")};
    // "<type> list", "<type> <n> clear", "<type> <n> <line>"
    if (head.size() == 5 && same(head[4], "list"))
        return {"LIST", head[3], {}, {}};
    const std::string last = head.size() > 5 ? head[5] : std::string();
    return {same(last, "clear") ? "REMOVE" : "ADD", head[3], head[4], last};
}

HandlerAnswer state(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string type = c.value("type");
    if (!knownSlotType(store, type))
        return refused(kCodeBadValue, "Unknown slot type " + type);
    Record& r = programs(store, type);
    if (!c.has("state"))
        return withBody(101, "Begin", {"[Result]", "state=" + r.get("state", "0")});
    if (!request.holdsModify)
        return needsModify();
    const std::string value = c.value("state");
    if (value != "on" && value != "off")
        return refused(kCodeBadValue, "Invalid state " + value);
    r.set("state", value == "on" ? "1" : "0");
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerSlotProgramCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "SLOT", "PROGRAM"}) || c.head().size() < 4)
        return std::nullopt;
    if (same(c.head()[3], "ACTIVATE"))
        return request.holdsModify ? done() : needsModify();
    if (same(c.head()[3], "STATE"))
        return state(store, request);
    const ProgramCommand command = programCommand(request);
    if (!knownSlotType(store, command.type))
        return refused(kCodeBadValue, "Unknown slot type " + command.type);
    if (same(command.verb, "LIST"))
        return list(programs(store, command.type));
    if (!same(command.verb, "ADD") && !same(command.verb, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    const std::optional<int> number = slotNumber(command.number);
    if (!number)
        return refused(kCodeBadValue, "Invalid slot number " + command.number);
    if (!request.holdsModify)
        return needsModify();
    Record& r = programs(store, command.type);
    if (same(command.verb, "REMOVE")) {
        r.erase(std::to_string(*number));
        return done();
    }
    if (!programLine(command.line))
        return refused(kCodeBadValue, "Invalid program " + command.line);
    r.set(std::to_string(*number), command.line);
    return done();
}

} // namespace appliance
