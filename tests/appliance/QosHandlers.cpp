// The QoS settings in the store's "qos" area: one record "[qos]" (bandwidth,
// drop, max_qids, and one "policy" per drop policy, in order) and one record
// "[qid <name>]" per queue, in order (type PRIQ or CBQ, pri, min, max,
// min_rev, max_rev, color, comment). "CONFIG OBJECT QOS
// DROP|SHOW|SET|QID LIST|QID CHECK|QID ADD|QID REMOVE|ACTIVATE [cancel]":
// changes wait for ACTIVATE (before the first change since the last one the
// area is kept as "qosundo"; "ACTIVATE cancel" puts it back). The queue list
// has one "[Qids]" section of "name=Type,values" lines (with the comment)
// below command version 7, one section per queue from 7 on. QID CHECK names
// the filter slots of the "slots" area whose lines hold "qid <name>".

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace appliance {

namespace {

// Callers get a record even from an area that has none: the defaults are then put in front of the
// queues. The reference points into the area, so it lasts only until records are inserted or
// erased.
Record& settings(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "qos")
            return r;
    Record made{{"qos"}, {}};
    made.add("bandwidth", "0");
    made.add("drop", "0");
    made.add("max_qids", "32");
    made.add("policy", "RED");
    made.add("policy", "TailDrop");
    area.insert(area.begin(), std::move(made));
    return area.front();
}

// Null when no queue has the name. The pointer goes into the area's own storage, so it has to be
// used before the area grows or shrinks.
Record* findQueue(Area& area, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "qid" && sameWord(r.header[1], name))
            return &r;
    return nullptr;
}

// The limit on the length keeps the std::stoi and std::stoull calls that follow from overflowing:
// three digits end at 999, ten at 9999999999. Empty text fails, so those calls get at least one
// digit.
bool digits(const std::string& text, size_t most)
{
    return !text.empty() && text.size() <= most && std::all_of(text.begin(), text.end(), ::isdigit);
}

// "500" or "50%" (a percentage up to 100).
bool bandwidth(const std::string& text)
{
    // The "%" is cut off before the check: "50%" gives 50 and passes, "150%" gives 150 and fails,
    // and a bare "%" leaves no digits and fails too.
    if (!text.empty() && text.back() == '%')
        return digits(text.substr(0, text.size() - 1), 3) && std::stoi(text.substr(0, text.size() - 1)) <= 100;
    // Ten digits can go past 32 bits, so the number is read as 64 bits wide and then compared:
    // 4294967295 passes, 4294967296 does not.
    return digits(text, 10) && std::stoull(text) <= 4294967295ull;
}

// One to nine letters, digits, "-" or "_". Without blanks, "=" or "]" the name stays one word
// after "qid" in a slot line and can stand in "name=Type" and "[name]" of the queue list.
bool queueName(const std::string& name)
{
    return !name.empty() && name.size() <= 9 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Before the first change since the last activation: a "[kept]" record,
// then the records as they were.
void keepActivated(Store& store)
{
    Area& undo = store.area("qosundo");
    // A copy that is already there holds the activated state; taking another one now would keep
    // half-made changes as the state to go back to.
    if (!undo.empty())
        return;
    // The marker makes the copy non-empty even when the qos area had no records, so that "nothing
    // kept" and "kept an empty area" stay apart. ACTIVATE cancel skips it again.
    undo.push_back(Record{{"kept"}, {}});
    const Area& qos = store.area("qos");
    undo.insert(undo.end(), qos.begin(), qos.end());
}

// The slot numbers of a type whose lines name the queue.
std::vector<std::string> slotsUsing(Store& store, const std::string& type, const std::string& queue)
{
    std::vector<std::string> numbers;
    for (const auto& r : store.area("slots")) {
        if (r.header.size() != 2 || r.header[0] != type)
            continue;
        // Each line is read word by word together with the word before it. In "pass qid voip" the
        // match comes at "voip", when previous is "qid"; a queue name elsewhere in the line does
        // not count.
        for (const std::string& line : r.all("line")) {
            std::istringstream words(line);
            bool found = false;
            for (std::string word, previous; words >> word; previous = word)
                found = found || (sameWord(previous, "qid") && sameWord(word, queue));
            if (found) {
                numbers.push_back(r.header[1]);
                // One matching line is enough, so a slot is listed once however many of its lines
                // name the queue.
                break;
            }
        }
    }
    return numbers;
}

// Builds the queue list in the form that the command version asks for. Records other than queues,
// such as "[qos]", are passed over, and the queues come in the order of the area.
AnswerLines list(Area& area, int version)
{
    std::vector<std::string> body;
    if (version < 7)
        body.push_back("[Qids]");
    for (const auto& r : area) {
        if (r.header.size() != 2 || r.header[0] != "qid")
            continue;
        const bool priq = r.get("type") == "PRIQ";
        const std::string type = priq ? "PriQ" : "CBQ";
        // The short form puts the type's own values first, then two fixed zeros and the color. A
        // PRIQ queue "voip" with pri 2, color ff0000 and comment "calls" gives
        // "voip=PriQ,2,0,0,ff0000", a tab and "# calls"; a CBQ queue has four values in place of
        // the one.
        if (version < 7) {
            std::string line = r.header[1] + "=" + type;
            const std::vector<const char*> keys = priq ? std::vector<const char*>{"pri"}
                                                       : std::vector<const char*>{"min", "max", "min_rev", "max_rev"};
            for (const char* key : keys)
                line += "," + r.get(key, "0");
            line += ",0,0," + r.get("color", "000000");
            if (!r.get("comment").empty())
                line += "\t# " + r.get("comment");
            body.push_back(line);
            continue;
        }
        body.push_back("[" + r.header[1] + "]");
        body.push_back("Name=" + r.header[1]);
        body.push_back("Type=" + type);
        if (priq) {
            body.push_back("Priority=" + r.get("pri", "7"));
        } else {
            body.push_back("Min=" + r.get("min", "0"));
            body.push_back("Max=" + r.get("max", "0"));
            body.push_back("Min_rev=" + r.get("min_rev", "0"));
            body.push_back("Max_rev=" + r.get("max_rev", "0"));
        }
        body.push_back("Length=0");
        body.push_back("Color=" + r.get("color", "000000"));
        body.push_back("Comment=\"" + r.get("comment") + "\"");
    }
    return withBody(101, "Begin", body);
}

// Serves both a new queue (update=0) and a changed one (update=1). All checks come before
// keepActivated, so a refused command leaves the queues and the kept copy as they were.
HandlerAnswer add(Store& store, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"qid", "type", "update", "pri", "min", "max", "min_rev", "max_rev", "color",
                                      "comment"});
        !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string name = c.value("qid"), type = c.value("type"), update = c.value("update");
    if (!queueName(name))
        return refused(kCodeBadValue, "Invalid queue name " + name);
    if (type != "PRIQ" && type != "CBQ")
        return refused(kCodeBadValue, "Invalid queue type " + type);
    if (update != "0" && update != "1")
        return refused(kCodeBadValue, "Invalid update " + update);
    const std::string color = c.value("color");
    if (color.size() != 6 || !std::all_of(color.begin(), color.end(), ::isxdigit))
        return refused(kCodeBadValue, "Invalid color " + color);
    // Only the keys of the given type are checked and stored; a "min" sent with a PRIQ queue is
    // accepted and dropped.
    const std::vector<const char*> keys = type == "PRIQ" ? std::vector<const char*>{"pri"}
                                                         : std::vector<const char*>{"min", "max", "min_rev", "max_rev"};
    for (const char* key : keys) {
        const std::string value = c.value(key);
        // digits() has made sure of exactly one digit, so comparing the character is enough:
        // priorities run from 0 to 7.
        const bool ok = type == "PRIQ" ? digits(value, 1) && value[0] <= '7' : bandwidth(value);
        if (!ok)
            return refused(kCodeBadValue, std::string("Invalid ") + key + " " + value);
    }
    Area& area = store.area("qos");
    Record* existing = findQueue(area, name);
    // Refused in two cases: update=0 with a name that exists, and update=1 with one that does not.
    // Which of the two it was picks the code and the message.
    if ((update == "1") != (existing != nullptr))
        return refused(existing ? kCodeNameTaken : kCodeUnknownName, (existing ? "Queue exists: " : "No queue ") + name);
    keepActivated(store);
    // The record is built anew and not merged, so a queue changed from CBQ to PRIQ keeps none of
    // its old min and max values.
    Record queue{{"qid", name}, {}};
    queue.add("type", type);
    for (const char* key : keys)
        queue.add(key, c.value(key));
    queue.add("color", color);
    queue.add("comment", c.value("comment"));
    // A changed queue is replaced where it stands, which keeps its place in the list; a new one
    // goes to the end.
    if (Record* old = findQueue(area, name))
        *old = std::move(queue);
    else
        area.push_back(std::move(queue));
    return done();
}

HandlerAnswer remove(Store& store, const CommandLine& c)
{
    const std::string name = c.value("qid"), force = c.value("force");
    Area& area = store.area("qos");
    if (!findQueue(area, name))
        return refused(kCodeUnknownName, "No queue " + name);
    // Both kinds of slot count as use. With force=1 the queue goes all the same, and the slot
    // lines that name it are not touched.
    const bool used = !slotsUsing(store, "filter", name).empty() || !slotsUsing(store, "globalfilter", name).empty();
    if (used && force != "1")
        return refused(kCodeInUse, "Queue in use: " + name);
    keepActivated(store);
    Record* queue = findQueue(area, name);
    // The pointer's distance from the first record is its index, which erase needs as an iterator:
    // the third record gives begin() + 2.
    area.erase(area.begin() + (queue - area.data()));
    return done();
}

HandlerAnswer set(Store& store, const CommandLine& c)
{
    // A command with neither of the two keys is refused as well, with nothing after "Unknown
    // parameter".
    if (auto unknown = c.unknownKeys({"bandwidth", "drop"}); !unknown.empty() || (!c.has("bandwidth") && !c.has("drop")))
        return refused(kCodeBadValue, "Unknown parameter " + (unknown.empty() ? std::string() : unknown[0]));
    // This may create the default record, and it does so before keepActivated, so the kept copy
    // has it too.
    Record& r = settings(store.area("qos"));
    const std::string bandwidthValue = c.value("bandwidth"), drop = c.value("drop");
    if (c.has("bandwidth") && !(digits(bandwidthValue, 10) && std::stoull(bandwidthValue) <= 4294967295ull))
        return refused(kCodeBadValue, "Invalid bandwidth " + bandwidthValue);
    const size_t policies = r.all("policy").size();
    // The drop value is an index into the "policy" fields as DROP numbers them: with the two
    // default policies 0 and 1 pass and 2 is refused.
    if (c.has("drop") && !(digits(drop, 10) && std::stoull(drop) < policies))
        return refused(kCodeBadValue, "Invalid drop policy " + drop);
    keepActivated(store);
    Record& kept = settings(store.area("qos"));
    if (c.has("bandwidth"))
        kept.set("bandwidth", bandwidthValue);
    if (c.has("drop"))
        kept.set("drop", drop);
    return done();
}

} // namespace

// No value means the command is not a QOS command with a verb and is left to other handlers. The
// verbs that only read come first; those after the holdsModify check need the modify right, and so
// an unknown verb without that right gets needsModify() as its answer.
std::optional<HandlerAnswer> answerQosCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "OBJECT", "QOS"}) || c.head().size() < 4)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& verb = head[3];
    Area& area = store.area("qos");
    if (sameWord(verb, "DROP")) {
        std::vector<std::string> body{"[Drop]"};
        int n = 0;
        for (const std::string& policy : settings(area).all("policy"))
            body.push_back("policy" + std::to_string(n++) + "=" + policy);
        return withBody(101, "Begin", body);
    }
    if (sameWord(verb, "SHOW")) {
        const Record& r = settings(area);
        return withBody(101, "Begin", {"[Qos]", "max_qids=" + r.get("max_qids"), "drop=" + r.get("drop"),
                                       "bandwidth=" + r.get("bandwidth")});
    }
    const std::string what = head.size() > 4 ? head[4] : std::string();
    if (sameWord(verb, "QID") && sameWord(what, "LIST"))
        return list(area, request.commandVersion());
    if (sameWord(verb, "QID") && sameWord(what, "CHECK")) {
        const std::string name = c.value("name");
        if (!findQueue(area, name))
            return refused(kCodeUnknownName, "No queue " + name);
        std::vector<std::string> body{"[Configuration]"};
        for (const char* type : {"filter", "globalfilter"})
            for (const std::string& number : slotsUsing(store, type, name))
                body.push_back(std::string("module=") + type + " slot=" + number);
        return withBody(101, "Begin", body);
    }
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "ACTIVATE")) {
        if (request.commandVersion() < 4)
            return refused(kCodeError, "Unknown command");
        Area& undo = store.area("qosundo");
        // Changes are made in the qos area itself, so a plain ACTIVATE has nothing to copy. Cancel
        // puts back the records behind the "[kept]" marker; with nothing kept it changes nothing
        // and still succeeds.
        if (sameWord(what, "cancel") && !undo.empty())
            store.area("qos") = Area(undo.begin() + 1, undo.end());
        // Emptied in both cases, so that the next change keeps a fresh copy.
        undo.clear();
        return done();
    }
    if (sameWord(verb, "SET"))
        return set(store, c);
    if (sameWord(verb, "QID") && sameWord(what, "ADD"))
        return add(store, c);
    if (sameWord(verb, "QID") && sameWord(what, "REMOVE"))
        return remove(store, c);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
