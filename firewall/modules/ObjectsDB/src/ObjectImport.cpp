/*
 * Creates firewall objects from lines of separated text, one object a line, and reports what was
 * created and which lines failed and why. ImportObjects makes a TImporter for a single run: the
 * kind word of a line picks its field positions, single objects are created at once, and group
 * lines wait until the list is read, so that their members may stand further down. Host groups
 * come last, in two passes, as they may hold one another. A cancel is noticed between lines and
 * undoes nothing. The position helpers at the end share the field tables with the import.
 */
#include "firewall/modules/ObjectsDB/src/ObjectImport.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelCSV.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// An entry holds label, default position and whether it is required. The import code addresses
// fields by their index in these tables, for example Field(1) for the login, so reordering a table
// means changing its import method too. Position 1 is the first field after the kind word; 0 means
// that the line has no such field.
constexpr TImportField kUserFields[] = {{"Last Name", 1, true},  {"Login", 2, true},    {"First Name", 3, false},
                                        {"Description", 4, false}, {"E-Mail", 5, false}, {"Password", 6, false},
                                        {"Phone", 7, false}};
constexpr TImportField kHostFields[] = {{"Host Name", 1, true},   {"IP Address", 2, true}, {"Mac Address", 3, false},
                                        {"Description", 4, false}, {"Resolve type", 5, false},
                                        {"Host type", 6, false},   {"Scope", 7, false}};
constexpr TImportField kRangeFields[] = {{"Range Name", 1, true}, {"Low IP", 2, true}, {"High IP", 3, true},
                                         {"Description", 4, false}, {"Scope", 5, false}};
constexpr TImportField kNetworkFields[] = {{"Net Name", 1, true}, {"Net IP", 2, true}, {"Net Mask", 3, false},
                                           {"Description", 4, false}, {"Scope", 5, false}};
constexpr TImportField kServiceFields[] = {{"Name", 1, true},         {"Initial port", 2, true}, {"High port", 3, false},
                                           {"Protocol", 4, true},     {"Plugin", 5, false},
                                           {"Description", 6, false}, {"Scope", 7, false}};
constexpr TImportField kProtocolFields[] = {{"Name", 1, true}, {"IP number", 2, true}, {"Description", 3, false},
                                            {"Scope", 4, false}};
// In the group tables the last two entries are the first and the last member position.
// CheckFields, CheckPositions, Members and ExampleLine count on that place at the end. A last
// position of 0 lets the members run to the end of the line.
constexpr TImportField kUserGroupFields[] = {{"Name", 1, true}, {"First user", 2, true}, {"Last user", 0, false}};
constexpr TImportField kServiceGroupFields[] = {{"Name", 1, true}, {"Scope", 2, false}, {"First service", 3, true},
                                                {"Last service", 0, false}};
constexpr TImportField kGroupFields[] = {{"Name", 1, true}, {"Description", 2, false}, {"Scope", 3, false},
                                         {"First member", 4, true}, {"Last member", 0, false}};

// The member word of a group kind's example.
int MemberWordMessage(TImportKind kind)
{
    return kind == ikUserGroup ? 1439 : kind == ikServiceGroup ? 1440 : 1441;
}

bool BeginsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// For lookups, which take the prefixed name; the Add calls take the bare name and the scope as a
// flag instead.
std::string Qualified(const std::string& name, bool global)
{
    return global ? std::string(GlobalObjectPrefix) + name : name;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// "True"/"False" in any case, or a number: not zero is global; anything else local.
bool ParseScope(const std::string& text)
{
    // "TRUE", "1" and "-1" are global; "0", an empty text and a word such as "global" are local.
    if (SameText(text, "true"))
        return true;
    int64_t number = 0;
    return TryStrToInt64(Trim(text), number) && number != 0;
}

// One line being imported: its fields by position.
struct TLine {
    // Counted from 1, so the raw line is lines[number - 1].
    int number;
    std::string text; // after the kind word and the first separator
    TZelCSVItem fields;
    // Points into the import settings, which therefore have to outlive the line.
    const std::vector<int>* positions;

    // The argument is an index in the kind's field table, not a column. With the default host
    // positions, Field(1) goes to position 2 and so to fields[1], the IP address. Position 0 and
    // positions beyond the end of a short line give an empty text.
    std::string Field(size_t field) const
    {
        const int at = (*positions)[field];
        return at > 0 && at <= fields.Count() ? fields[at - 1] : std::string();
    }
    // The non-empty fields from the first to the last member (0: the last
    // field), without the fields at the given positions; at most field 255.
    std::vector<std::string> Members(size_t firstField, const std::vector<size_t>& others) const
    {
        // With positions {1, 2, 3, 4, 0} and the fields "Net", "", "0", "a", "", "b", the range is
        // 4 to 6 and the members are "a" and "b". A first position of 0 gives none.
        const int first = (*positions)[firstField], last = (*positions)[firstField + 1];
        const int end = std::min({last > 0 ? last : fields.Count(), fields.Count(), 255});
        std::vector<std::string> members;
        for (int at = first; at >= 1 && at <= end; ++at) {
            // The member range may run across a column assigned to another field, such as the
            // scope; that column must not become a member.
            const bool other = std::any_of(others.begin(), others.end(),
                                           [&](size_t field) { return (*positions)[field] == at; });
            if (!other && !fields[at - 1].empty())
                members.push_back(fields[at - 1]);
        }
        return members;
    }
};

// The report, the cancel flag and the total are never reset, so an importer is good for one Run.
class TImporter {
public:
    TImporter(TFirewallSession* session, const TImportSettings& settings)
        : session_(session), settings_(settings), objects_(session->GetObjectList())
    {
        // Must be the separator with which Run cuts off the kind word, or the fields would be
        // split differently from the line's start.
        csv_.Separator = settings.Separator;
    }

    TImportReport Run(const std::vector<std::string>& lines);

private:
    // An empty name marks a group given up in the first pass of CreateHostGroups; the second pass
    // skips it.
    struct TGroupLine {
        TLine line;
        std::string name;
        bool global;
    };

    // Only records, so the caller has to return by itself. A line can appear both here and in
    // Created, for instance a group committed without an unknown member.
    void Fail(const TLine& line, std::string reason)
    {
        report_.Errors.push_back({line.number, line.text, std::move(reason)});
    }
    // Required fields set, values that a command can carry; the reason otherwise.
    std::optional<std::string> CheckFields(TImportKind kind, const TLine& line,
                                           const std::vector<std::string>& members = {});
    std::string Refusal() const;
    bool Cancelled();
    void Progress(int number);

    void ImportUser(const TLine& line);
    void ImportHost(const TLine& line);
    void ImportRange(const TLine& line);
    void ImportNetwork(const TLine& line);
    void ImportService(const TLine& line);
    void ImportProtocol(const TLine& line);
    void ImportServiceGroup(const TLine& line);
    void ImportUserGroup(const TLine& line);
    void CreateHostGroups(std::vector<TGroupLine>& groups);
    void CompleteHostGroup(const TLine& line, TFWGroupV2& group);
    // Runs the import of a line; an error raised meanwhile fails the line.
    template <class Import>
    void Guarded(const TLine& line, Import import)
    {
        try {
            import();
        } catch (const std::exception& error) {
            Fail(line, error.what());
        }
    }
    // A host, range, network, service or protocol: checked, then created.
    template <class TContainer, class Add, class Fill>
    void ImportNamed(const TLine& line, TImportKind kind, size_t scopeField, TFWObjectType type,
                     TContainer& container, Add add, Fill fill);
    // Files the new object, fills it and commits it; a refused object leaves its container again.
    template <class TContainer, class TObject, class Fill>
    bool Create(const TLine& line, TContainer& container, TObject* object, Fill fill);

    TFirewallSession* session_;
    // Held by reference: the settings have to outlive the importer.
    const TImportSettings& settings_;
    TFWObjectV2List& objects_;
    TZelCSV csv_;
    TImportReport report_;
    // Stays null when the session has no wait form; the import then runs without progress display.
    IWaitForm* wait_ = nullptr;
    bool cancelled_ = false;
    int total_ = 0; // lines in the file
};

std::optional<std::string> TImporter::CheckFields(TImportKind kind, const TLine& line,
                                                  const std::vector<std::string>& members)
{
    const std::span<const TImportField> fields = ImportFields(kind);
    for (size_t i = 0; i < fields.size(); ++i) {
        // The table for host groups has 5 entries, so the loop stops at index 3, after name,
        // description and scope.
        if (IsGroupImportKind(kind) && i + 2 >= fields.size())
            break; // the member positions: the members are checked below
        const std::string value = line.Field(i);
        if (fields[i].Required && value.empty())
            return "no " + std::string(fields[i].Label);
        // The quoted text is thrown away; the call is made for the exception that it raises on a
        // value it cannot quote. The line thus fails before an object is created for it.
        try {
            QuoteCommandField(fields[i].Label, value);
        } catch (const ECommandValueError& error) {
            return error.what();
        }
    }
    for (const std::string& member : members) {
        try {
            QuoteCommandField("Member", member);
        } catch (const ECommandValueError& error) {
            return error.what();
        }
    }
    return std::nullopt;
}

std::string TImporter::Refusal() const
{
    // The appliance's answer when it refused; else the model refused before
    // sending (and said why).
    const TResultList* results = session_->GetResultList();
    // One entry of an error category is enough to quote the answer. No list, or a list without
    // such an entry, gives the bare "refused".
    for (int i = 0; results && i < results->Count(); ++i)
        if (IsErrorCategory(results->GetItem(i)->Category))
            return "refused by the appliance: " + results->GetMessages(" ");
    return "refused";
}

bool TImporter::Cancelled()
{
    // The cancel handler can run only when messages are processed, so the flag is read after that;
    // a long import would otherwise not notice the button.
    ProcessPendingMessages();
    return cancelled_;
}

void TImporter::Progress(int number)
{
    if (!wait_)
        return;
    // Group lines are handled after the others, so the line number shown can jump back.
    wait_->SetText(Message(1844) + "\r\nLine " + std::to_string(number) + " of " + std::to_string(total_));
    wait_->SetProgress(number, 0, total_);
}

// Expects an object that the Add call has already filed in the container. The values are filled in
// before Commit, so that they are part of what is committed.
template <class TContainer, class TObject, class Fill>
bool TImporter::Create(const TLine& line, TContainer& container, TObject* object, Fill fill)
{
    fill(*object);
    if (object->Commit()) {
        report_.Created.push_back(object->GetDisplayName());
        return true;
    }
    // The reason is read from the session's current results, so it is fetched before anything else
    // is done. Removing the object keeps a refused name from being found as existing by a later
    // line; the object is not used after that.
    Fail(line, Refusal());
    container.RemoveObject(*object);
    return false;
}

void TImporter::ImportUser(const TLine& line)
{
    if (auto why = CheckFields(ikUser, line)) {
        Fail(line, *why);
        return;
    }
    // Users have no scope field and an identity of two names, so they do not go through
    // ImportNamed; the steps of Create are repeated here.
    TFWUsersV2& users = objects_.GetUsers();
    TFWUserV2* user = users.AddUser();
    user->SetUid(line.Field(1));
    user->SetSurname(line.Field(0));
    user->SetGivenName(line.Field(2));
    user->SetDescription(line.Field(3));
    user->SetMail(line.Field(4));
    user->SetPhone(line.Field(6));
    if (!user->Commit()) {
        Fail(line, Refusal());
        users.RemoveObject(*user);
        return;
    }
    report_.Created.push_back(line.Field(1));
    // The password is a step of its own, taken once the user has been committed. Under other
    // authentication methods than these three, a password in the line is passed over without an
    // error.
    const std::string password = line.Field(5);
    const std::string& method = session_->GetLdapInfo().Method;
    if (!password.empty()
        && (SameText(method, "PLAIN") || SameText(method, "SRP") || SameText(method, "SRP_LDAP"))) {
        user->SetPassword(password);
        // A refused password does not take the user back: the login stays in Created and the line
        // is also listed as failed.
        if (!user->SetPasswordNow(false, false))
            Fail(line, "password " + Refusal());
        // The user object remains in the session's list, so the password is blanked whether or not
        // it was accepted.
        user->SetPassword("");
    }
}

// scopeField is the index of "Scope" in the kind's table, which differs from kind to kind: 6 for
// hosts, 4 for ranges.
template <class TContainer, class Add, class Fill>
void TImporter::ImportNamed(const TLine& line, TImportKind kind, size_t scopeField, TFWObjectType type,
                            TContainer& container, Add add, Fill fill)
{
    const std::string name = line.Field(0);
    const bool global = ParseScope(line.Field(scopeField));
    // add runs only in the last branch, because it files a new object in the container; a line
    // failing one of the checks must not leave one behind. The search for an existing object
    // covers the same type only, so a host "lab" does not stop a network "lab" at this point.
    if (auto why = CheckFields(kind, line))
        Fail(line, *why);
    else if (!IsValidObjectName(name))
        Fail(line, "invalid name " + name);
    else if (objects_.FindObjectOfKinds(Qualified(name, global), KindSet({type})))
        Fail(line, "the " + LowerCaseStr(ImportKindWord(kind)) + " " + name + " exists");
    else
        Create(line, container, add(name, global), fill);
}

void TImporter::ImportHost(const TLine& line)
{
    TFWHostsV2& hosts = objects_.GetHosts();
    // The lambda runs inside Create, after the checks, and reads the line by indexes of
    // kHostFields.
    ImportNamed(
        line, ikHost, 6, fwoHOST, hosts, [&](const std::string& name, bool global) { return hosts.AddHost(name, global); },
        [&](TFWHostV2& host) {
            host.SetAddress(line.Field(1));
            host.SetMacAddress(line.Field(2));
            host.SetComment(line.Field(3));
            host.SetResolve(ParseResolveMode(line.Field(4)));
            host.SetHostType(ParseHostType(line.Field(5)));
        });
}

void TImporter::ImportRange(const TLine& line)
{
    TFWRangesV2& ranges = objects_.GetRanges();
    ImportNamed(
        line, ikRange, 4, fwoRANGE, ranges,
        [&](const std::string& name, bool global) { return ranges.AddRange(name, global); },
        [&](TFWRangeV2& range) {
            range.SetBegin(line.Field(1));
            range.SetEnd(line.Field(2));
            range.SetComment(line.Field(3));
        });
}

void TImporter::ImportNetwork(const TLine& line)
{
    TFWNetworksV2& networks = objects_.GetNetworks();
    ImportNamed(
        line, ikNetwork, 4, fwoNETWORK, networks,
        [&](const std::string& name, bool global) { return networks.AddNetwork(name, global); },
        [&](TFWNetworkV2& network) {
            network.SetAddress(line.Field(1));
            // The mask is not a required field, so this text may be empty.
            network.SetMask(line.Field(2));
            network.SetComment(line.Field(3));
        });
}

void TImporter::ImportService(const TLine& line)
{
    TFWServicesV2& services = objects_.GetServices();
    ImportNamed(
        line, ikService, 6, fwoSERVICE, services,
        [&](const std::string& name, bool global) { return services.AddService(name, global); },
        [&](TFWServiceV2& service) {
            service.SetComment(line.Field(5));
            service.SetPort(line.Field(1));
            service.SetProtocol(line.Field(3) == "udp" ? 1 : 0);
            service.SetPlugin(line.Field(4));
            const std::string last = line.Field(2);
            // A high port of "0" counts as none: "1024" with "0" becomes a service with port 1024
            // and an empty end, just as if the field were missing.
            service.SetToPort(last == "0" ? std::string() : last);
        });
}

void TImporter::ImportProtocol(const TLine& line)
{
    TFWProtocolsV2& protocols = objects_.GetProtocols();
    ImportNamed(
        line, ikProtocol, 3, fwoPROTOCOL, protocols,
        [&](const std::string& name, bool global) { return protocols.AddProtocol(name, global); },
        [&](TFWProtocolV2& protocol) {
            protocol.SetComment(line.Field(2));
            protocol.SetProtocolNumber(line.Field(1));
        });
}

void TImporter::ImportServiceGroup(const TLine& line)
{
    const std::string name = line.Field(0);
    const bool global = ParseScope(line.Field(1));
    // Entry 2 is "First service"; the columns of entries 0 and 1, name and scope, are kept out of
    // the members.
    const std::vector<std::string> members = line.Members(2, {0, 1});
    if (auto why = CheckFields(ikServiceGroup, line, members)) {
        Fail(line, *why);
        return;
    }
    if (!IsValidObjectName(name)) {
        Fail(line, "invalid name " + name);
        return;
    }
    TFWServiceGroupsV2& groups = objects_.GetServiceGroups();
    // An existing service group is refused, whereas an existing host group gets the line's members
    // added.
    if (groups.FindItem(Qualified(name, global))) {
        Fail(line, "the service group " + name + " exists");
        return;
    }
    TFWServicesV2& services = objects_.GetServices();
    // Filled while Create runs the lambda and read afterwards. If the commit is refused, Create
    // has already failed the line, so the missing services are not reported on top.
    std::vector<std::string> unknown;
    if (Create(line, groups, groups.AddGroup(name, global), [&](TFWServiceGroupV2& group) {
            for (const std::string& member : members) {
                // The global service is tried first, so it wins over a local one of the same name.
                TFWServiceV2* service = services.FindByName(std::string(GlobalObjectPrefix) + member, false);
                if (!service)
                    service = services.FindByName(member, false);
                if (service)
                    group.AddMember(*service);
                else
                    unknown.push_back(member);
            }
        })
        && !unknown.empty())
        Fail(line, "no service " + Joined(unknown) + ": left out of the group");
}

// The directory user of a member name: a DN, or a login.
TFWUserV2* FindDirectoryUser(TFWUsersV2& directory, const std::string& name)
{
    // The caller searches with one list for all members of a line, so the results and filters of
    // the previous member have to go first.
    directory.Found.clear();
    directory.ResetFilter();
    directory.Filter.Rights.clear();
    const bool dn = name.find('=') != std::string::npos;
    // The filter takes the value of the DN's first part: "uid=jdoe,ou=staff" is searched as
    // "jdoe". Without a comma the rest of the text is taken.
    directory.Filter.Uid() = dn ? name.substr(name.find('=') + 1, name.find(',') - name.find('=') - 1) : name;
    directory.SearchUsers(false, false);
    // The filter only narrows the search; this comparison decides. A DN must match as a whole but
    // in any case, a login exactly.
    for (TFWUserV2* user : directory.Found)
        if (dn ? SameText(user->DN, name) : user->GetUid() == name)
            return user;
    return nullptr;
}

void TImporter::ImportUserGroup(const TLine& line)
{
    // This refusal is shown as a message and leaves no entry in the report.
    if (!DirectoryListsAllowed(session_)) {
        session_->ShowMessage(Message(1915), 2, 0);
        return;
    }
    const std::string name = line.Field(0);
    const std::vector<std::string> members = line.Members(1, {0});
    if (auto why = CheckFields(ikUserGroup, line, members)) {
        Fail(line, *why);
        return;
    }
    if (!IsValidUserGroupName(name)) {
        Fail(line, "invalid name " + name);
        return;
    }
    TFWUserGroupsV2& groups = objects_.GetUserGroups();
    if (groups.FindNamed(name)) {
        Fail(line, "the user group " + name + " exists");
        return;
    }
    // A list of its own keeps the search results out of the session's users. It lives until Create
    // has returned, because the users found are added to the group there.
    TFWUsersV2 directory(session_);
    std::vector<TFWUserV2*> users;
    std::vector<std::string> unknown;
    for (const std::string& member : members) {
        if (TFWUserV2* user = FindDirectoryUser(directory, member))
            users.push_back(user);
        else
            unknown.push_back(member);
    }
    // Unlike a service group, a user group is not created without at least one known member. A
    // line naming no member at all brings up a message; one naming only unknown users goes into
    // the errors.
    if (users.empty()) {
        if (members.empty())
            session_->ShowMessage(GlobalTranslationContainer().GetMessageFmt(1845, {name}), 2, 0);
        else
            Fail(line, "no user " + Joined(unknown) + " in the directory");
        return;
    }
    if (Create(line, groups, groups.AddUserGroup(name), [&](TFWUserGroupV2& group) {
            for (TFWUserV2* user : users)
                group.AddMember(*user);
        })
        && !unknown.empty())
        Fail(line, "no user " + Joined(unknown) + " in the directory: left out of the group");
}

void TImporter::CreateHostGroups(std::vector<TGroupLine>& groups)
{
    TFWGroupsV2& container = objects_.GetGroups();
    // First pass: every new group, empty, so that groups may hold each other.
    for (TGroupLine& group : groups) {
        // A cancel during this pass also skips the second one, so the groups made so far stay
        // without members.
        if (Cancelled())
            return;
        const TLine& line = group.line;
        // A group that exists already takes none of these branches and keeps its name, so the
        // second pass completes it with the members of this line.
        if (auto why = CheckFields(ikGroup, line, line.Members(3, {0, 1, 2}))) {
            Fail(line, *why);
            group.name.clear();
        } else if (!IsValidObjectName(group.name)) {
            Fail(line, "invalid name " + group.name);
            group.name.clear();
        } else if (!container.FindItem(Qualified(group.name, group.global))) {
            Progress(line.number);
            // Stays false when Create throws inside Guarded, so a group lost to an exception is
            // dropped from the second pass like a refused one.
            bool created = false;
            Guarded(line, [&] {
                created = Create(line, container, container.AddGroup(group.name, group.global),
                                 [&](TFWGroupV2& made) { made.SetComment(line.Field(1)); });
            });
            if (!created)
                group.name.clear();
        }
    }
    // Second pass: the members.
    for (const TGroupLine& group : groups) {
        if (group.name.empty())
            continue;
        if (Cancelled())
            return;
        const TLine& line = group.line;
        // Looked up again by name, which finds new and existing groups alike.
        TFWGroupV2* made = container.FindByName(Qualified(group.name, group.global), false);
        if (!made)
            continue;
        Guarded(line, [&] { CompleteHostGroup(line, *made); });
    }
}

void TImporter::CompleteHostGroup(const TLine& line, TFWGroupV2& made)
{
    std::vector<std::string> unknown;
    for (const std::string& member : line.Members(3, {0, 1, 2})) {
        // Skips members that an existing group has already, and names repeated within the line.
        if (made.HasMember(member))
            continue;
        TFWObjectV2* object = objects_.FindObjectAnyKind(std::string(GlobalObjectPrefix) + member);
        if (!object)
            object = objects_.FindObjectAnyKind(member);
        // A known object that the group does not accept is reported together with the names not
        // found.
        if (!object || !made.AddMember(*object))
            unknown.push_back(member);
    }
    // One commit carries all the members. A refusal does not remove the group, which was committed
    // earlier or existed before the import.
    if (!made.Commit())
        Fail(line, Refusal());
    else if (!unknown.empty())
        Fail(line, "no host, range, network or group " + Joined(unknown) + ": left out of the group");
}

TImportReport TImporter::Run(const std::vector<std::string>& lines)
{
    wait_ = session_->WaitForm();
    TWaitScope scope(wait_, Message(1844));
    // The handler captures this importer, so it is taken off the form again before Run returns.
    if (wait_)
        wait_->SetCancelHandler([this] { cancelled_ = true; });
    std::vector<TLine> groupLines;
    total_ = int(lines.size());
    for (int i = 0; i < total_ && !Cancelled(); ++i) {
        const std::string& text = lines[size_t(i)];
        // Skipped lines still count, since the number comes from the index. A CommentChar of zero
        // switches comments off, and only the first character of a line is tested.
        if (text.empty() || (settings_.CommentChar && text[0] == settings_.CommentChar))
            continue;
        const std::optional<TImportKind> kind = LineKind(text);
        if (!kind) {
            report_.Errors.push_back({i + 1, text, "no kind of object"});
            continue;
        }
        if (!settings_.Kinds[*kind])
            continue;
        const size_t separator = text.find(settings_.Separator);
        TLine line{i + 1, separator == std::string::npos ? text : text.substr(separator + 1), {},
                   &settings_.Positions[*kind]};
        // Only the string list part of the item is assigned. A line that cannot be parsed keeps no
        // fields, and the check of required fields then fails it.
        if (auto fields = csv_.ParseLine(line.text))
            static_cast<TStringList&>(line.fields) = *fields;
        // Members are looked up by name when a group is made, so the single objects of later lines
        // have to exist first. The line is moved away here and not used again.
        if (IsGroupImportKind(*kind)) {
            groupLines.push_back(std::move(line));
            continue;
        }
        Progress(i + 1);
        Guarded(line, [&] {
            switch (*kind) {
            case ikUser: ImportUser(line); break;
            case ikHost: ImportHost(line); break;
            case ikRange: ImportRange(line); break;
            case ikNetwork: ImportNetwork(line); break;
            case ikService: ImportService(line); break;
            case ikProtocol: ImportProtocol(line); break;
            default: break;
            }
        });
    }
    std::vector<TGroupLine> hostGroups;
    for (TLine& line : groupLines) {
        if (Cancelled())
            break;
        // The kind word was cut from line.text, so it is read from the raw line once more.
        const std::string& text = lines[size_t(line.number - 1)];
        Progress(line.number);
        if (BeginsWithNoCase(text, "ServiceGroup"))
            Guarded(line, [&] { ImportServiceGroup(line); });
        else if (BeginsWithNoCase(text, "UserGroup"))
            Guarded(line, [&] { ImportUserGroup(line); });
        else
            hostGroups.push_back({line, line.Field(0), ParseScope(line.Field(2))});
    }
    // Runs after the loop above, when the host groups are all collected and can be created before
    // any of them gets its members.
    if (!cancelled_)
        CreateHostGroups(hostGroups);
    report_.Cancelled = cancelled_;
    if (wait_)
        wait_->SetCancelHandler({});
    return report_;
}

} // namespace

std::string_view ImportKindWord(TImportKind kind)
{
    // Indexed by the value of the kind, so the order must follow the enum. The same words are
    // recognised in the lines and appear in error texts and examples.
    static constexpr std::string_view words[] = {"User",         "UserGroup", "Host",  "Network", "Group",
                                                 "ServiceGroup", "Protocol",  "Range", "Service"};
    return words[kind];
}

// The spans refer to constant tables and stay valid. ikService has no case of its own and is
// served by the default.
std::span<const TImportField> ImportFields(TImportKind kind)
{
    switch (kind) {
    case ikUser: return kUserFields;
    case ikUserGroup: return kUserGroupFields;
    case ikHost: return kHostFields;
    case ikNetwork: return kNetworkFields;
    case ikGroup: return kGroupFields;
    case ikServiceGroup: return kServiceGroupFields;
    case ikProtocol: return kProtocolFields;
    case ikRange: return kRangeFields;
    default: return kServiceFields;
    }
}

std::vector<int> DefaultPositions(TImportKind kind)
{
    std::vector<int> positions;
    for (const TImportField& field : ImportFields(kind))
        positions.push_back(field.Default);
    return positions;
}

bool IsGroupImportKind(TImportKind kind)
{
    return kind == ikUserGroup || kind == ikServiceGroup || kind == ikGroup;
}

std::optional<TImportKind> LineKind(std::string_view line)
{
    // The order matters where one word begins another: "UserGroup,staff" also begins with "User",
    // and "ServiceGroup" with "Service", so the group words are tried first. Only the beginning is
    // compared, so "Hostname,x" counts as a host line.
    for (TImportKind kind : {ikGroup, ikUserGroup, ikServiceGroup, ikUser, ikHost, ikRange, ikService, ikNetwork,
                             ikProtocol})
        if (BeginsWithNoCase(line, ImportKindWord(kind)))
            return kind;
    return std::nullopt;
}

bool CheckPositions(TImportKind kind, std::vector<int>& positions)
{
    if (IsGroupImportKind(kind)) {
        int& last = positions.back();
        // {1, 2, 3, 6, 4} ends its members before they begin: the last position is set to 0, to
        // the end of the line, and false tells the caller that the vector was changed or is not
        // usable.
        if (last != 0 && last < positions[positions.size() - 2]) {
            last = 0;
            return false;
        }
    }
    std::set<int> used;
    // 0 may repeat, as it stands for a field that is not in the line; two fields at one real
    // position are refused.
    for (int position : positions)
        if (position != 0 && !used.insert(position).second)
            return false;
    return true;
}

// Expects one position for each field of the kind. Two fields at the same position give an empty
// text, as no line could show both.
std::string ExampleLine(TImportKind kind, const std::vector<int>& positions, char separator, bool html)
{
    std::vector<int> checked = positions;
    std::set<int> used;
    for (int position : checked)
        if (position != 0 && !used.insert(position).second)
            return {};
    const std::span<const TImportField> fields = ImportFields(kind);
    const int highest = *std::max_element(checked.begin(), checked.end());
    // Index 0 is the kind word and index n is position n; places that no field takes stay "x".
    // Network positions {1, 2, 0, 5, 0} with a comma give "Network,Net Name,Net
    // IP,x,x,Description".
    std::vector<std::string> entries(size_t(highest) + 1, "x");
    entries[0] = std::string(ImportKindWord(kind));
    for (size_t i = 0; i < fields.size(); ++i)
        if (checked[i] > 0)
            entries[size_t(checked[i])] = std::string(fields[i].Label);
    if (IsGroupImportKind(kind)) {
        const int first = checked[checked.size() - 2], last = checked.back();
        const std::string member = Message(MemberWordMessage(kind));
        if (last > 0) {
            for (int at = first + 1; at < last; ++at)
                entries[size_t(at)] = member;
        } else {
            // With the default host group positions the highest is 4, so there are 10 entries: the
            // member word fills 5 to 8 and "..." takes 9, showing that the list goes on.
            entries.resize(size_t(highest) + 6, "x");
            for (int at = first + 1; at <= highest + 4; ++at)
                entries[size_t(at)] = member;
            entries.back() = "...";
        }
    }
    std::string text = html ? "<b>" + entries[0] + "</b>" : entries[0];
    for (size_t i = 1; i < entries.size(); ++i)
        text += separator + entries[i];
    return text;
}

TImportSettings::TImportSettings()
{
    // Each kind starts with usable positions, so an import works on settings whose positions were
    // never edited.
    for (int kind = 0; kind < ikCount; ++kind)
        Positions[size_t(kind)] = DefaultPositions(TImportKind(kind));
}

TImportReport ImportObjects(TFirewallSession* session, const TImportSettings& settings,
                            const std::vector<std::string>& lines)
{
    // The temporary importer lives until Run has returned, so settings and lines are needed only
    // for the length of this call.
    return TImporter(session, settings).Run(lines);
}
