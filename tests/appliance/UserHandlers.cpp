// Directory users and user groups in the store's "users" area: one record
// "user <dn>" per user (its attributes as fields; a secret, the password of
// "USER PASSWORD" or an attribute that holds a password or a shared key, is
// never kept: only "set" in its place, and SHOW leaves it out) and one
// record "usergroup <dn>" per group (one "member" per member's DN, its
// "description"). New
// users go under ou=users, new groups under ou=groups of the base o=corp.

#include "tests/appliance/Handlers.h"

#include <fnmatch.h>
#include <string.h>
#include <strings.h>

namespace appliance {

namespace {

const std::string kUsers = ",ou=users,o=corp";
const std::string kGroups = ",ou=groups,o=corp";
constexpr const char* kCodeNoAttribute = "01000D00";
constexpr const char* kCodeGroupWouldBeEmpty = "01001800";

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

Record* find(Area& area, const std::string& kind, const std::string& dn)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind && same(r.header[1], dn))
            return &r;
    return nullptr;
}

std::vector<Record*> all(Area& area, const std::string& kind)
{
    std::vector<Record*> out;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind)
            out.push_back(&r);
    return out;
}

// A user by its DN; at command version 1 also by its login, as the
// first command set names a user it has just created.
Record* findUser(Area& area, const std::string& key, const Request& request)
{
    if (Record* user = find(area, "user", key))
        return user;
    if (request.commandVersion() != 1 || key.find('=') != std::string::npos)
        return nullptr;
    for (Record* user : all(area, "user"))
        if (same(user->get("uid"), key))
            return user;
    return nullptr;
}

void erase(Area& area, Record* record)
{
    area.erase(area.begin() + (record - area.data()));
}

// A directory value: one line, no blank in a DN (the state files' headers
// are blank-separated words).
bool validValue(const std::string& value)
{
    return value.find_first_of("\r\n") == std::string::npos;
}

bool validDnPart(const std::string& value)
{
    return !value.empty() && value.find_first_of(" ,=\"\t") == std::string::npos && validValue(value);
}

// The words after "USER" (or "USER GROUP"), quotes removed.
std::vector<std::string> argumentsAfter(const CommandLine& c, size_t skip)
{
    std::vector<std::string> out;
    const auto& tokens = c.tokens();
    for (size_t i = skip; i < tokens.size(); ++i)
        out.push_back(tokens[i].pair ? tokens[i].key + "=" + tokens[i].value : tokens[i].value);
    return out;
}

bool secretAttribute(const std::string& name)
{
    return strcasestr(name.c_str(), "password") || strcasestr(name.c_str(), "sharedkey");
}

// A group as command version 1 shows it: section "Group" with the
// description, the first member under "member", the others under
// "member_<n>".
std::vector<std::string> olderGroupSection(Record& group)
{
    std::vector<std::string> body{"[Group]", "Description=\"" + group.get("description") + "\""};
    const std::vector<std::string> members = group.all("member");
    for (size_t i = 0; i < members.size(); ++i)
        body.push_back((i == 0 ? std::string("member") : "member_" + std::to_string(i)) + "=\"" + members[i] + "\"");
    return body;
}

// "CHECK name=<dn>" of a user or a user group: the groups that hold it.
AnswerLines usage(Area& area, const std::string& kind, const std::string& dn)
{
    if (!find(area, kind, dn))
        return refused(kCodeUnknownName, "No such " + kind + " " + dn);
    std::vector<std::string> body{"[Configuration]", "[Group]"};
    int n = 0;
    for (Record* group : all(area, "usergroup"))
        for (const auto& m : group->all("member"))
            if (same(m, dn))
                body.push_back("group" + std::to_string(++n) + "=\"" + group->header[1] + "\"");
    return withBody(101, "Begin", body);
}

std::optional<HandlerAnswer> groupCommand(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string verb = c.head().size() > 2 ? c.head()[2] : std::string();
    if (same(verb, "LIST")) {
        // "USER GROUP LIST": every group; with a pattern ("*" any text) the
        // groups whose common name matches it.
        const std::vector<std::string> pattern = argumentsAfter(c, 3);
        std::vector<std::string> body;
        for (Record* group : all(area, "usergroup")) {
            const std::string& dn = group->header[1];
            const std::string first = dn.substr(0, dn.find(','));
            const std::string cn = strncasecmp(first.c_str(), "cn=", 3) == 0 ? first.substr(3) : first;
            if (pattern.empty() || fnmatch(pattern[0].c_str(), cn.c_str(), FNM_CASEFOLD) == 0)
                body.push_back(dn);
        }
        return withBody(101, "Begin", body);
    }
    if (same(verb, "CHECK"))
        return usage(area, "usergroup", c.value("name"));
    std::vector<std::string> args = argumentsAfter(c, 3);
    if (same(verb, "SHOW")) {
        Record* group = args.size() == 1 ? find(area, "usergroup", args[0]) : nullptr;
        if (!group)
            return refused(kCodeUnknownName, "No such group");
        if (request.commandVersion() == 1)
            return withBody(101, "Begin", olderGroupSection(*group));
        std::vector<std::string> body{"[Result]"};
        for (const auto& m : group->all("member"))
            body.push_back("member=\"" + m + "\"");
        return withBody(101, "Begin", body);
    }
    const bool create = same(verb, "CREATE"), add = same(verb, "ADDUSER"), del = same(verb, "DELUSER"),
               remove = same(verb, "REMOVE"), describe = same(verb, "DESCRIPTION");
    if (!create && !add && !del && !remove && !describe)
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (args.size() != (remove ? 1u : 2u))
        return refused(kCodeBadValue, "Wrong number of arguments");
    if (create) {
        const std::string dn = "cn=" + args[0] + kGroups;
        if (!validDnPart(args[0]))
            return refused(kCodeBadValue, "Invalid group name " + args[0]);
        if (find(area, "usergroup", dn))
            return refused(kCodeNameTaken, "Group " + args[0] + " already exists");
        if (!find(area, "user", args[1]))
            return refused(kCodeUnknownName, "No such user");
        area.push_back(Record{{"usergroup", dn}, {{"member", find(area, "user", args[1])->header[1]}}});
        return withBody(101, "Begin", resultSection({{"Dn", "\"" + dn + "\""}}));
    }
    // A group is named by its directory name, or (the positional forms) by its name.
    Record* group = find(area, "usergroup", args[0]);
    if (!group)
        group = find(area, "usergroup", "cn=" + args[0] + kGroups);
    if (!group)
        return refused(kCodeUnknownName, "No such group");
    if (remove) {
        erase(area, group);
        return done();
    }
    if (describe) {
        if (!validValue(args[1]))
            return refused(kCodeBadValue, "Invalid description");
        group->set("description", args[1]);
        return done();
    }
    std::vector<std::string> members = group->all("member");
    const bool held = std::any_of(members.begin(), members.end(), [&](const auto& m) { return same(m, args[1]); });
    if (add) {
        Record* user = find(area, "user", args[1]);
        if (!user || held)
            return refused(kCodeCannotAdd, "Member cannot be added");
        group->add("member", user->header[1]);
        return done();
    }
    if (!held)
        return refused(kCodeUnknownName, "No such member");
    if (members.size() == 1)
        return refused(kCodeGroupWouldBeEmpty, "A group cannot be empty");
    group->erase("member", args[1]);
    return done();
}

std::optional<HandlerAnswer> userCommand(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string verb = c.head().size() > 1 ? c.head()[1] : std::string();
    if (same(verb, "LIST")) {
        // "USER LIST <attribute>=<pattern>", "*" any text.
        // "USER LIST" alone: every user.
        const auto& tokens = c.tokens();
        if (tokens.size() == 2) {
            std::vector<std::string> body;
            for (Record* user : all(area, "user"))
                body.push_back(user->header[1]);
            return withBody(101, "Begin", body);
        }
        if (tokens.size() != 3 || !tokens[2].pair)
            return refused(kCodeBadValue, "Invalid search");
        std::vector<std::string> body;
        for (Record* user : all(area, "user"))
            if (user->has(tokens[2].key) &&
                fnmatch(tokens[2].value.c_str(), user->get(tokens[2].key).c_str(), FNM_CASEFOLD) == 0)
                body.push_back(user->header[1]);
        return withBody(101, "Begin", body);
    }
    if (same(verb, "CHECK"))
        return usage(area, "user", c.value("name"));
    std::vector<std::string> args = argumentsAfter(c, 2);
    if (same(verb, "SHOW")) {
        Record* user = args.size() == 1 ? find(area, "user", args[0]) : nullptr;
        if (!user)
            return refused(kCodeUnknownName, "No such user");
        std::vector<std::string> body{"[User]"};
        for (const auto& [key, value] : user->fields)
            if (!secretAttribute(key))
                body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    const bool create = same(verb, "CREATE"), update = same(verb, "UPDATE"), password = same(verb, "PASSWORD"),
               remove = same(verb, "REMOVE");
    if (!create && !update && !password && !remove)
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (create) {
        if (args.size() != 3 || !validDnPart(args[0]) || !validValue(args[1]) || !validValue(args[2]))
            return refused(kCodeBadValue, "Invalid user");
        const std::string dn = "uid=" + args[0] + kUsers;
        if (find(area, "user", dn))
            return refused(kCodeNameTaken, "User " + args[0] + " already exists");
        Record user{{"user", dn}, {{"uid", args[0]}}};
        if (!args[1].empty())
            user.add("sn", args[1]);
        if (!args[2].empty())
            user.add("givenName", args[2]);
        area.push_back(std::move(user));
        return withBody(101, "Begin", resultSection({{"dn", "\"" + dn + "\""}}));
    }
    if (password) {
        // dn="<dn> " password="..." [method=...] [hash=...], or at command
        // version 1 "<dn>" "<password>" [<method> [<hash>]]
        const bool positional = !c.has("dn");
        std::string dn = positional ? (args.empty() ? std::string() : args[0]) : c.value("dn");
        while (!dn.empty() && dn.back() == ' ')
            dn.pop_back();
        Record* user = findUser(area, dn, request);
        const std::string secret = positional ? (args.size() > 1 ? args[1] : std::string()) : c.value("password");
        if (!user || secret.empty())
            return refused(kCodeBadValue, "Invalid password change");
        user->set("password", "set");
        if (positional && args.size() > 2)
            user->set("method", args[2]);
        else if (c.has("method"))
            user->set("method", c.value("method"));
        return done();
    }
    Record* user = args.empty() ? nullptr : findUser(area, args[0], request);
    if (!user)
        return refused(kCodeUnknownName, "No such user");
    if (remove) {
        for (Record* group : all(area, "usergroup"))
            group->erase("member", user->header[1]);
        erase(area, user);
        return done();
    }
    // UPDATE "<dn>" MOD <attribute> "<value>" | DEL <attribute>
    if (args.size() == 4 && same(args[1], "MOD") && validDnPart(args[2]) && validValue(args[3])) {
        user->set(args[2], secretAttribute(args[2]) ? "set" : args[3]);
        return done();
    }
    if (args.size() == 3 && same(args[1], "DEL")) {
        if (!user->has(args[2]))
            return refused(kCodeNoAttribute, "No such attribute");
        user->erase(args[2]);
        return done();
    }
    return refused(kCodeBadValue, "Invalid update");
}

} // namespace

std::optional<HandlerAnswer> answerUserCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    // Certificate requests and certificates have no state: the fixtures answer them.
    if (c.startsWith({"USER", "REQUEST"}) || c.startsWith({"USER", "CERTIFICATE"}))
        return std::nullopt;
    if (c.startsWith({"USER", "GROUP"}))
        return groupCommand(store.area("users"), request);
    if (c.startsWith({"USER"}))
        return userCommand(store.area("users"), request);
    return std::nullopt;
}

} // namespace appliance
