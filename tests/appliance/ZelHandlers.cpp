// The intrusion-prevention engine in the store's "zel" area, per profile:
//
//   [profile 01]              name=, lastMod= (listed by "CONFIG ZEL LIST")
//   [group 01 Connection]     the keys of one settings section of a profile;
//   [group * Init]            "*": the sections that no profile carries
//   [probe 80/TCP]            State, Category, Msg
//   [alarm 01 3 1207]         profile, classification, ID: Action, Level, Msg,
//                             Category, Reaction, Duration, Count, Dump, New, Sensible
//   [classification 3]        name=
//   [context]                 line= (one per context)
//   [autoconf 01]             new=, <classification>= (the templates)
//   [plugin 01 HTTP]          the keys of one plugin section; proto= lists it
//   [plugindefault HTTP]      what "PLUGIN DEFAULT ... Restore=" puts back
//   [addresslist BlackList]   entry=name1[,name2]
//   [zel]                     activations, alarmactivations, restored
//
// "CONFIG ZEL SHOW|LIST|RENAME|CONN|ICMP|INIT|STATEFUL|USER|NAT|FRAGMENT|
// HOST|DEFAULT|ACTIVATE|PROBE|ALARM|PLUGIN|ADDRESSLIST" and the older forms
// of command version 1 ("CONFIG ZEL IP|MISC|TCP", "CONFIG ALARM SHOW ZEL",
// "CONFIG ALARM ZEL ID=", "CONFIG ALARM PROBE", "CONFIG ALARM ACTIVATE"),
// where there are no profiles: everything is profile 00. A change without
// the modify right, a value that is not a number where one is due, an
// unknown word and an unknown name are refused with an error status.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

// Both length and every word must agree, so {"profile", "01"} does not match a longer header that
// starts the same way. Words are compared by sameWord, not by ==.
bool sameHeader(const Record& r, const std::vector<std::string>& header)
{
    if (r.header.size() != header.size())
        return false;
    for (size_t i = 0; i < header.size(); ++i)
        if (!sameWord(r.header[i], header[i]))
            return false;
    return true;
}

// The first match wins. The pointer is good only until the area gains or loses a record.
Record* find(Area& area, const std::vector<std::string>& header)
{
    for (auto& r : area)
        if (sameHeader(r, header))
            return &r;
    return nullptr;
}

// Finds or creates: a missing record is appended empty, so call it only once the command has
// passed its checks, or a refusal would leave an empty record behind. Appending may move the other
// records and invalidate references taken earlier.
Record& record(Area& area, const std::vector<std::string>& header)
{
    if (Record* r = find(area, header))
        return *r;
    area.push_back({header, {}});
    return area.back();
}

// Fewer than ten characters, a leading minus included, which keeps the value within a 32-bit int:
// 999999999 passes, 1000000000 does not. Empty text fails, so a required number cannot be left
// blank.
bool isNumber(const std::string& text)
{
    return !text.empty() && text.size() < 10
        && std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(), ::isdigit);
}

// Empty text is no bit either; optional switches are therefore tested with has() first, required
// ones directly.
bool isBit(const std::string& text)
{
    return text == "0" || text == "1";
}

// For answer lines that put several key=value pairs side by side, where a blank would end the
// value: the text Port scan becomes "Port scan" in quotes, while block stays bare.
std::string quotedIfBlank(const std::string& value)
{
    return value.find_first_of(" ,") != std::string::npos ? "\"" + value + "\"" : value;
}

// Lives for one command and owns nothing: it works on the store's area and the request by
// reference, so it must not outlive them. The two entry points, answerZel and answerAlarm, pick a
// method by the command's words; each method checks first, then changes records and returns the
// answer.
struct Zel {
    Area& area;
    const Request& request;
    // Initialized from request, and head from c in turn. Members are initialized in the order of
    // their declaration, so request has to stay above both.
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();

    bool version1() const { return request.commandVersion() == 1; }
    // The profile a command names; 00 without one.
    std::string profile() const { return version1() ? "00" : c.value("Config", "00"); }
    // Tests the length first, so a command that is too short yields false instead of a read past
    // the end.
    bool wordAt(size_t i, const char* word) const { return head.size() > i && sameWord(head[i], word); }

    Record& zel() { return record(area, {"zel"}); }
    // An absent counter reads as 0 and becomes "1". If the record is missing, one of the two zel()
    // calls creates it and the other finds it, so the reference in use stays valid.
    void count(const char* key) { zel().set(key, std::to_string(std::stoi(zel().get(key, "0")) + 1)); }

    // The keys of a settings command into the profile's (or "*") section;
    // integer and switch keys checked first, nothing changed on a refusal.
    HandlerAnswer setGroup(const std::string& owner, const std::string& section,
                           const std::vector<std::string>& numbers, const std::vector<std::string>& bits,
                           const std::vector<std::string>& texts = {})
    {
        // The three lists together are the accepted keys; they differ only in how the value is
        // checked. Those in texts are not checked here, so a caller with rules for them has to
        // apply them beforehand.
        std::vector<std::string> known = numbers;
        known.insert(known.end(), bits.begin(), bits.end());
        known.insert(known.end(), texts.begin(), texts.end());
        // Accepted for every section, even the "*" ones, where the owner is fixed by the caller
        // and the key has no effect.
        known.push_back("Config");
        if (auto unknown = c.unknownKeys(known); !unknown.empty())
            return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
        for (const auto& key : numbers)
            if (c.has(key) && !isNumber(c.value(key)))
                return refused(kCodeBadValue, "Invalid value for " + key);
        for (const auto& key : bits)
            if (c.has(key) && !isBit(c.value(key)))
                return refused(kCodeBadValue, "Invalid value for " + key);
        // Only reached when all keys passed, since this call may create the section.
        Record& r = record(area, {"group", owner, section});
        // Config chooses the section and is no setting, so it is not stored. Keys the command does
        // not name keep their values.
        for (const auto& token : c.tokens())
            if (token.pair && !sameWord(token.key, "Config"))
                r.set(token.key, token.value);
        return done();
    }

    HandlerAnswer show()
    {
        std::vector<std::string> body;
        // Joins the profile's own sections with the ones shared by all: for Config=01 it takes
        // [group 01 Connection] and [group * Init] but not [group 02 Connection].
        for (const auto& r : area)
            if (r.header.size() == 3 && sameWord(r.header[0], "group")
                && (sameWord(r.header[1], profile()) || r.header[1] == "*")) {
                // Only the section's name is shown, so the reader cannot tell a shared section
                // from the profile's own.
                body.push_back("[" + r.header[2] + "]");
                for (const auto& [key, value] : r.fields)
                    body.push_back(key + "=" + value);
            }
        return withBody(101, "Begin", body);
    }

    HandlerAnswer profiles()
    {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 2 && sameWord(r.header[0], "profile")) {
                body.push_back("[" + r.header[1] + "]");
                body.push_back("name=" + r.get("name"));
                // Optional, because a profile may have no change time yet; rename() sets one.
                if (r.has("lastMod"))
                    body.push_back("lastMod=" + r.get("lastMod"));
            }
        return withBody(101, "Begin", body);
    }

    HandlerAnswer rename()
    {
        Record* r = find(area, {"profile", c.value("config")});
        if (!r)
            return refused(kCodeUnknownName, "No profile " + c.value("config"));
        r->set("name", c.value("name"));
        // Stamped together with the name, so the next LIST shows when the profile was changed.
        r->set("lastMod", timestampNow());
        return done();
    }

    // Serves both command forms; verbAt is the position of the verb. SHOW is open to all, the rest
    // needs the modify right. The checks run from the key to the verb to the values, and the
    // record is written last.
    HandlerAnswer probes(size_t verbAt)
    {
        if (head.size() <= verbAt)
            return refused(kCodeError, "Unknown command");
        const std::string& verb = head[verbAt];
        if (sameWord(verb, "SHOW")) {
            std::vector<std::string> body;
            for (const auto& r : area)
                if (r.header.size() == 2 && sameWord(r.header[0], "probe")) {
                    // The header joins port and protocol: in "80/TCP" the slash is at 2, giving
                    // Port=80 and Proto=TCP. Absent fields are shown as State 1 and Category 0.
                    const size_t slash = r.header[1].find('/');
                    body.push_back("State=" + r.get("State", "1") + " Port=" + r.header[1].substr(0, slash)
                                   + " Proto=" + r.header[1].substr(slash + 1) + " Category=" + r.get("Category", "0")
                                   + " Msg=\"" + r.get("Msg") + "\"");
                }
            return withBody(101, "Begin", body);
        }
        if (!request.holdsModify)
            return needsModify();
        const std::string portProto = c.value("PortProto");
        const size_t slash = portProto.find('/');
        // The slash must be there, because SHOW splits the stored header at it, and the part
        // before it must be a number.
        if (slash == std::string::npos || !isNumber(portProto.substr(0, slash)))
            return refused(kCodeBadValue, "Invalid PortProto");
        Record* existing = nullptr;
        for (auto& r : area)
            if (r.header.size() == 2 && sameWord(r.header[0], "probe") && sameWord(r.header[1], portProto))
                existing = &r;
        // Comes before the test of State and Category, which a removal does not need.
        if (sameWord(verb, "REMOVE")) {
            if (!existing)
                return refused(kCodeUnknownName, "No probe " + portProto);
            // The index comes from the distance between the pointer and the start of the storage.
            // The pointer must not be used afterwards.
            area.erase(area.begin() + (existing - area.data()));
            return done();
        }
        // Neither test accepts empty text, so ADD and MODIFY alike have to give both values;
        // MODIFY replaces the whole setting rather than single fields.
        if (!isBit(c.value("State")) || !isNumber(c.value("Category")))
            return refused(kCodeBadValue, "Invalid probe");
        if (sameWord(verb, "ADD") && existing)
            return refused(kCodeNameTaken, "Probe exists: " + portProto);
        if (sameWord(verb, "MODIFY") && !existing)
            return refused(kCodeUnknownName, "No probe " + portProto);
        if (!sameWord(verb, "ADD") && !sameWord(verb, "MODIFY"))
            return refused(kCodeError, "Unknown command");
        // After the checks above, ADD has no existing record and MODIFY has one, so record()
        // creates only for ADD.
        Record& r = existing ? *existing : record(area, {"probe", portProto});
        r.set("State", c.value("State"));
        r.set("Category", c.value("Category"));
        r.set("Msg", c.value("Msg"));
        return done();
    }

    // One line per alarm of the owner and classification. [alarm 01 3 1207] is found with "01" and
    // "3" and begins with ID=1207, followed by its fields in stored order.
    HandlerAnswer alarmShow(const std::string& owner, const std::string& classification)
    {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 4 && sameWord(r.header[0], "alarm") && sameWord(r.header[1], owner)
                && r.header[2] == classification) {
                std::string line = "ID=" + r.header[3];
                for (const auto& [key, value] : r.fields)
                    line += " " + key + "=" + quotedIfBlank(value);
                body.push_back(line);
            }
        return withBody(101, "Begin", body);
    }

    // "ID=..." with Action and Level, and in the current form Category,
    // Dump, New, Config and the reaction.
    HandlerAnswer alarmModify()
    {
        if (!request.holdsModify)
            return needsModify();
        const std::string id = c.value("ID");
        const std::string action = c.value("Action"), level = c.value("Level"), reaction = c.value("Reaction", "None");
        // Action and Level must each be one of the listed words, so both are required. Reaction
        // may be left out, as it falls back to "None", which is in its list.
        const bool known = (sameWord(action, "block") || sameWord(action, "pass"))
            && (sameWord(level, "ignore") || sameWord(level, "minor") || sameWord(level, "major"))
            && (sameWord(reaction, "None") || sameWord(reaction, "Email") || sameWord(reaction, "Blacklist"));
        if (!isNumber(id) || !known || (c.has("Dump") && !isBit(c.value("Dump")))
            || (c.has("Duration") && !isNumber(c.value("Duration"))) || (c.has("Count") && !isNumber(c.value("Count"))))
            return refused(kCodeBadValue, "Invalid alarm setting");
        // "All" changes the alarm in every profile that holds it, otherwise just the named
        // profile's record is touched.
        const bool all = sameWord(c.value("Config"), "All");
        bool found = false;
        // The classification in header[2] is not compared, so the ID alone identifies the alarm
        // within a profile. The loop does not stop at the first match, which "All" depends on.
        for (auto& r : area)
            if (r.header.size() == 4 && sameWord(r.header[0], "alarm") && r.header[3] == id
                && (all || sameWord(r.header[1], profile()))) {
                found = true;
                // These four change only when given, so Dump and New survive a command that sets
                // just Action and Level.
                for (const char* key : {"Action", "Level", "Dump", "New"})
                    if (c.has(key))
                        r.set(key, c.value(key));
                // Unlike the fields above, these are written each time: a command without them
                // puts back None, 0 and 0. Version 1 does not know them and leaves what is stored.
                if (!version1()) {
                    r.set("Reaction", reaction);
                    r.set("Duration", c.value("Duration", "0"));
                    r.set("Count", c.value("Count", "0"));
                }
            }
        // Not found is known only after the whole walk; nothing was written in that case, so the
        // refusal leaves the area as it was.
        if (!found)
            return refused(kCodeUnknownName, "No alarm " + id);
        return done();
    }

    // Dispatches the words after "CONFIG ZEL ALARM". The reading forms come first and need no
    // right; the modify check stands between them and the changes, and AUTOCONF, which has both,
    // makes its own.
    HandlerAnswer alarm()
    {
        if (head.size() < 4)
            return refused(kCodeError, "Unknown command");
        const std::string& verb = head[3];
        // Without a Classification the alarms of "0" are listed, the same group the version 1 form
        // shows.
        if (sameWord(verb, "SHOW"))
            return alarmShow(profile(), c.value("Classification", "0"));
        if (sameWord(verb, "LIST")) {
            std::vector<std::string> body;
            if (sameWord(c.value("Type"), "Classification")) {
                for (const auto& r : area)
                    if (r.header.size() == 2 && sameWord(r.header[0], "classification"))
                        body.push_back(r.header[1] + "=" + r.get("name"));
            } else if (sameWord(c.value("Type"), "Context")) {
                // A store without a context record answers an empty list rather than an error.
                if (Record* r = find(area, {"context"}))
                    body = r->all("line");
            } else {
                return refused(kCodeBadValue, "Invalid type");
            }
            return withBody(101, "Begin", body);
        }
        if (sameWord(verb, "AUTOCONF")) {
            // Version 1 is already turned away in answerZel, so this refuses version 2.
            if (request.commandVersion() < 3)
                return refused(kCodeError, "Unknown command");
            if (wordAt(4, "SHOW")) {
                std::vector<std::string> body{"[AutoConf]"};
                if (Record* r = find(area, {"autoconf", profile()}))
                    for (const auto& [key, value] : r->fields)
                        body.push_back(key + "=" + value);
                return withBody(101, "Begin", body);
            }
            if (!wordAt(4, "SET"))
                return refused(kCodeError, "Unknown command");
            if (!request.holdsModify)
                return needsModify();
            if (c.value("class").empty() || c.value("Template").empty())
                return refused(kCodeBadValue, "Invalid template");
            // One record per profile with the class as field name: class=3 and Template=high store
            // 3=high, which AUTOCONF SHOW then lists. A second SET for the class replaces the
            // first.
            record(area, {"autoconf", profile()}).set(c.value("class"), c.value("Template"));
            return done();
        }
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(verb, "MODIFY"))
            return alarmModify();
        if (sameWord(verb, "DEFAULT")) {
            const std::string word = c.value("Template");
            if (!isNumber(c.value("Classification"))
                || !(sameWord(word, "low") || sameWord(word, "medium") || sameWord(word, "high")
                     || sameWord(word, "internet") || sameWord(word, "custom")))
                return refused(kCodeBadValue, "Invalid template");
            // The choice goes into a record of its own, one field per classification; the alarm
            // records themselves are not altered.
            record(area, {"alarmdefault", profile()}).set(c.value("Classification"), word);
            return done();
        }
        return refused(kCodeError, "Unknown command");
    }

    // The pointers lead into the area, so callers must finish with them before a record is added
    // or removed.
    std::vector<Record*> pluginsOf(const std::string& owner)
    {
        std::vector<Record*> plugins;
        for (auto& r : area)
            if (r.header.size() == 3 && sameWord(r.header[0], "plugin") && sameWord(r.header[1], owner))
                plugins.push_back(&r);
        return plugins;
    }

    // Takes the word after PLUGIN either as LIST, SHOW or DEFAULT or, failing these, as the name
    // of the plugin to change. It is open to version 1 too, where profile() gives "00".
    HandlerAnswer plugin()
    {
        if (head.size() < 4)
            return refused(kCodeError, "Unknown command");
        const std::string& word = head[3];
        if (sameWord(word, "LIST")) {
            std::string names;
            std::vector<std::string> body;
            // The list is read from profile 00 whatever Config says. A section without proto is a
            // settings section only and is not listed.
            for (Record* r : pluginsOf("00"))
                if (r->has("proto")) {
                    names += (names.empty() ? "" : ",") + r->header[2];
                    body.push_back("[" + r->header[2] + "]");
                    body.push_back("proto=" + r->get("proto"));
                }
            // Put in front at the end, because the names are complete only after the loop: with
            // HTTP and FTP the body starts [Pluginlst], List=HTTP,FTP and then [HTTP].
            body.insert(body.begin(), {"[Pluginlst]", "List=" + names});
            return withBody(101, "Begin", body);
        }
        if (sameWord(word, "SHOW")) {
            std::vector<std::string> body;
            for (Record* r : pluginsOf(profile())) {
                body.push_back("[" + r->header[2] + "]");
                // The proto field exists to mark the plugin for LIST and is not one of its
                // settings, so it is held back here.
                for (const auto& [key, value] : r->fields)
                    if (!sameWord(key, "proto"))
                        body.push_back(key + "=" + value);
            }
            return withBody(101, "Begin", body);
        }
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(word, "DEFAULT")) {
            const std::string name = c.value("Restore");
            Record* defaults = find(area, {"plugindefault", name});
            Record* current = find(area, {"plugin", profile(), name});
            // Both are needed: the defaults to copy from and the profile's own section to copy
            // into. A restore does not create a section.
            if (!defaults || !current)
                return refused(kCodeUnknownName, "No plugin " + name);
            // Copies field by field, so a key that the defaults do not mention keeps its current
            // value.
            for (const auto& [key, value] : defaults->fields)
                current->set(key, value);
            return done();
        }
        // Uses find() rather than record(), so a mistyped plugin name is refused instead of
        // creating a new section.
        Record* current = find(area, {"plugin", profile(), word});
        if (!current)
            return refused(kCodeUnknownName, "No plugin " + word);
        // A separate pass before the one that writes: if the second of two values is bad, the
        // first has not been stored either.
        for (const auto& token : c.tokens()) {
            // A key that ends in "Buffer" with something before it, such as UrlBuffer, takes a
            // number. The size test also keeps the subtraction from wrapping below zero on short
            // keys, where substr would throw.
            const bool buffer = token.key.size() > 6 && sameWord(token.key.substr(token.key.size() - 6), "Buffer");
            if (token.pair && ((buffer && !isNumber(token.value)) || (sameWord(token.key, "State") && !isBit(token.value))))
                return refused(kCodeBadValue, "Invalid value for " + token.key);
        }
        for (const auto& token : c.tokens())
            if (token.pair && !sameWord(token.key, "Config"))
                current->set(token.key, token.value);
        return done();
    }

    HandlerAnswer addressList()
    {
        if (head.size() < 4)
            return refused(kCodeError, "Unknown command");
        const std::string type = c.value("Type");
        if (!(sameWord(type, "BlackList") || sameWord(type, "BlackListExclude") || sameWord(type, "WhiteList")
              || sameWord(type, "WhiteListExclude")))
            return refused(kCodeBadValue, "Invalid type");
        // Creates the list if it is missing, so SHOW of a list that was never filled answers an
        // empty body instead of an error.
        Record& list = record(area, {"addresslist", type});
        if (wordAt(3, "SHOW"))
            return withBody(101, "Begin", list.all("entry"));
        if (!request.holdsModify)
            return needsModify();
        if (c.value("Name1").empty())
            return refused(kCodeBadValue, "Invalid name");
        // Name1=a with Name2=b gives the entry "a,b"; without Name2 it is just "a".
        const std::string entry = c.value("Name1") + (c.has("Name2") ? "," + c.value("Name2") : "");
        // A second object "any" is the same as none.
        const auto sameEntry = [](std::string a, std::string b) {
            // Works on copies, since both parameters are passed by value. "h1,any" loses its last
            // four characters and equals "h1"; the stored entry keeps its spelling.
            for (std::string* e : {&a, &b})
                if (e->size() > 4 && sameWord(e->substr(e->size() - 4), ",any"))
                    e->resize(e->size() - 4);
            return a == b;
        };
        // A copy of the entries, so held stays valid while the list itself is changed below.
        const std::vector<std::string> entries = list.all("entry");
        const auto held = std::find_if(entries.begin(), entries.end(),
                                       [&](const std::string& e) { return sameEntry(e, entry); });
        if (wordAt(3, "ADD")) {
            if (held != entries.end())
                return refused(kCodeNameTaken, "Entry exists: " + entry);
            list.add("entry", entry);
            return done();
        }
        if (wordAt(3, "REMOVE")) {
            if (held == entries.end())
                return refused(kCodeUnknownName, "No entry " + entry);
            // Erases the entry as stored, not as typed: when the list holds "h1,any", a REMOVE of
            // "h1" finds it, but only the stored text matches the field.
            list.erase("entry", *held);
            return done();
        }
        return refused(kCodeError, "Unknown command");
    }

    // "CONFIG ZEL ..." from the third word on.
    HandlerAnswer answerZel()
    {
        if (head.size() < 3)
            return refused(kCodeError, "Unknown command");
        // The order matters: verbs that can also read are dispatched before the modify check and
        // do their own, and everything after the check is a change.
        const std::string& verb = head[2];
        if (sameWord(verb, "SHOW"))
            return show();
        // At version 1 the word is not taken here and ends in a refusal further down, as that
        // version has no profiles.
        if (sameWord(verb, "LIST") && !version1())
            return profiles();
        if (sameWord(verb, "PROBE"))
            return version1() ? refused(kCodeError, "Unknown command") : probes(3);
        if (sameWord(verb, "ALARM"))
            return version1() ? refused(kCodeError, "Unknown command") : alarm();
        if (sameWord(verb, "PLUGIN"))
            return plugin();
        if (sameWord(verb, "ADDRESSLIST"))
            return version1() ? refused(kCodeError, "Unknown command") : addressList();
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(verb, "ACTIVATE")) {
            count("activations");
            return done();
        }
        // This block returns in every case, so the verbs below it are reached by later versions
        // only.
        if (version1()) {
            // IP, MISC and TCP write to the same shared section, each with its own keys: FragLimit
            // is accepted with IP but refused with TCP. Since setGroup changes only the given
            // keys, the three do not overwrite each other.
            if (sameWord(verb, "IP"))
                return setGroup("*", "Stateful", {"PortScanRate", "FragLimit"}, {"KeepFrag"});
            if (sameWord(verb, "MISC"))
                return setGroup("*", "Stateful", {"ConnExpire", "NatExpire"}, {"AutoIcmp", "hostlb", "connlb"});
            if (sameWord(verb, "TCP"))
                return setGroup("*", "Stateful", {"MSSLimit"}, {"Reload", "SeqRewrite", "HalfOpen"});
            if (sameWord(verb, "INIT"))
                return setGroup("*", "Init", {}, {"DataTracking"});
            return refused(kCodeError, "Unknown command");
        }
        if (sameWord(verb, "RENAME"))
            return rename();
        if (sameWord(verb, "DEFAULT")) {
            // Keeps a note of the last request, such as "01:all" when no Restore is given; the
            // settings sections are left alone.
            zel().set("restored", profile() + ":" + c.value("Restore", "all"));
            return done();
        }
        // CONN and ICMP write to the section of the profile in Config, so two profiles can differ
        // in them. The other sections below belong to "*" and hold for all profiles.
        if (sameWord(verb, "CONN"))
            return setGroup(profile(), "Connection",
                            {"TCPDataTimeout", "TCPSmallWindowTimeout", "UDPDataTimeout", "SYNTimeout",
                             "HalfCloseTimeout", "ClosedTimeout", "SkeletonTimeout", "PurgeTimeout", "MSSLimit"},
                            {"Connlb", "SeqRewrite", "SecureTCP", "HalfOpen"});
        if (sameWord(verb, "ICMP"))
            return setGroup(profile(), "ICMP", {"StateTimeout"}, {"AutoIcmp"});
        if (sameWord(verb, "INIT"))
            return setGroup("*", "Init", {}, {"DataTracking", "PatternMatching"});
        if (sameWord(verb, "STATEFUL")) {
            // Both keys must name an existing profile, so neither can be left out. This has to run
            // before setGroup, which stores text values without looking at them.
            for (const char* key : {"IncomingProfile", "OutgoingProfile"})
                if (!find(area, {"profile", c.value(key)}))
                    return refused(kCodeBadValue, std::string("Invalid value for ") + key);
            return setGroup("*", "Stateful", {}, {"Reload"}, {"IncomingProfile", "OutgoingProfile"});
        }
        if (sameWord(verb, "USER"))
            return setGroup("*", "User", {}, {"RemoveState"});
        if (sameWord(verb, "NAT"))
            return setGroup("*", "NAT", {"NatExpire"}, {"NatOrder"});
        if (sameWord(verb, "FRAGMENT"))
            return setGroup("*", "Fragment", {"FragLimit", "StateTimeout"}, {"KeepFrag"});
        if (sameWord(verb, "HOST"))
            return setGroup("*", "Host", {"PortScanRate"}, {"Hostlb"});
        return refused(kCodeError, "Unknown command");
    }

    // "CONFIG ALARM ..." of command version 1.
    HandlerAnswer answerAlarm()
    {
        // Reading needs no right. The profile and classification are fixed, as this form has
        // neither.
        if (wordAt(2, "SHOW") && wordAt(3, "ZEL"))
            return alarmShow("00", "0");
        // Sent on ahead of the modify check because probes() has a SHOW of its own and asks for
        // the right itself.
        if (wordAt(2, "PROBE"))
            return probes(3);
        if (!request.holdsModify)
            return needsModify();
        if (wordAt(2, "ZEL"))
            return alarmModify();
        if (wordAt(2, "ACTIVATE")) {
            // Counted apart from "activations", so a test can tell which of the two activation
            // commands was sent.
            count("alarmactivations");
            return done();
        }
        return refused(kCodeError, "Unknown command");
    }
};

} // namespace

std::optional<HandlerAnswer> answerZelCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const bool zel = c.startsWith({"CONFIG", "ZEL"});
    // The older alarm words belong here at version 1 only. On other sessions the result is empty,
    // which leaves the command to the caller.
    const bool alarm = c.startsWith({"CONFIG", "ALARM"}) && request.commandVersion() == 1;
    if (!zel && !alarm)
        return std::nullopt;
    // Just the area and the request are given; c and head follow from their default initializers.
    // The area is fetched only once the command is known to belong here.
    Zel handler{store.area("zel"), request};
    return zel ? handler.answerZel() : handler.answerAlarm();
}

} // namespace appliance
