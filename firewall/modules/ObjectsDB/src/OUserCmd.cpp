#include "firewall/modules/ObjectsDB/src/OUserCmd.h"

#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/CommandValue.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/TransferFile.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

namespace {

// The appliance's refusals of removing the last user of a group or the last member of a group.
constexpr int64_t kCodeLastOfGroup = 0x01001800;
constexpr int64_t kCodeGroupWouldBeEmpty = 0x00F02600;

std::string Q(std::string_view value)
{
    return TCommandDomain::Quoted(value);
}

// A table entry; a caller's index outside the table is refused like a value.
template <size_t N> std::string_view Entry(const std::array<std::string_view, N>& table, uint8_t index)
{
    if (index >= N)
        throw ECommandValueError("The command has no word of index " + std::to_string(index) + ".");
    return table[index];
}

bool LastOfGroupRefused(const TFirewallSession* session)
{
    const TResultList* results = session->GetResultList();
    return results && results->HasCode({kCodeLastOfGroup, kCodeGroupWouldBeEmpty});
}

} // namespace

std::string CommonNameOf(const std::string& dn, TCommonNameRule rule)
{
    for (const std::string& pair : SplitString(",", dn, false)) {
        const size_t equal = pair.find('=');
        if (equal != std::string::npos && SameText(Trim(pair.substr(0, equal)), "cn"))
            return Trim(pair.substr(equal + 1));
        if (rule == TCommonNameRule::FirstPairOnly)
            return {};
    }
    return rule == TCommonNameRule::AnyPairOrWhole ? dn : std::string();
}

std::string CollapseWildcards(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '*' || out.empty() || out.back() != '*')
            out += c;
    return out;
}

namespace OUserCmd {

TUserCmd::TUserCmd(TFirewallSession* session, bool firstCommandSet)
    : TCommandDomain(session), firstCommandSet_(firstCommandSet)
{
}

bool TUserCmd::Positional() const
{
    return firstCommandSet_ || Session()->GetCommandVersion() == 1;
}

template <class Build> bool TUserCmd::Send(Build build, TStringList* list)
{
    std::string line;
    try {
        line = build();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return list ? SendCommandToList(line, list, 1, 0, 1) : SendCommand(line);
}

bool TUserCmd::Create(const std::string& key, const std::string& lastName, const std::string& firstName)
{
    if (key.empty() || lastName.empty())
        return false;
    return Send([&] {
        return "USER CREATE " + Q(key) + " " + Q(lastName) + (firstName.empty() ? "" : " " + Q(firstName));
    });
}

bool TUserCmd::Show(const std::string& key, TStringList* list)
{
    if (key.empty())
        return false;
    return Send([&] { return "USER SHOW " + Q(key); }, list);
}

bool TUserCmd::List(uint8_t filterKey, const std::string& pattern, TStringList* list)
{
    return Send(
        [&] {
            const std::string_view key = Entry(UserListKeys, filterKey);
            return filterKey == 0 ? std::string("USER LIST") : "USER LIST " + std::string(key) + "=" + Q(pattern);
        },
        list);
}

bool TUserCmd::Update(const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value)
{
    if (key.empty())
        return false;
    return Send([&] {
        const std::string word(Entry(UserUpdateVerbs, verb));
        CheckCommandValue(attribute);
        if (word == "del")
            return "USER UPDATE " + Q(key) + " del " + attribute;
        return "USER UPDATE " + Q(key) + " " + word + " " + attribute + " " + Q(value.empty() ? " " : value);
    });
}

bool TUserCmd::Password(const std::string& key, const std::string& password)
{
    if (key.empty())
        return false;
    return Send([&] {
        return Positional() ? "USER PASSWORD " + Q(key) + " " + Q(password)
                            : "USER PASSWORD dn=" + Q(key) + " password=" + Q(password);
    });
}

bool TUserCmd::Remove(const std::string& key)
{
    if (key.empty())
        return false;
    TFirewallSession* session = Session();
    {
        TSilentSection silent(session);
        if (Send([&] { return "USER REMOVE " + Q(key); }))
            return true;
    }
    if (LastOfGroupRefused(session))
        session->ShowMessage(Message(251), 2, 0);
    else
        ShowErrorWarningMsg(false);
    return false;
}

bool TUserCmd::GroupCreate(const std::string& group, const std::string& member)
{
    if (group.empty() || member.empty())
        return false;
    return Send([&] { return "USER GROUP CREATE " + Q(group) + " " + Q(member); });
}

bool TUserCmd::GroupDescription(const std::string& group, const std::string& description)
{
    if (group.empty() || description.empty())
        return false;
    return Send([&] { return "USER GROUP DESCRIPTION " + Q(group) + " " + Q(description); });
}

bool TUserCmd::GroupRemove(const std::string& group)
{
    if (group.empty())
        return false;
    return Send([&] { return "USER GROUP REMOVE " + Q(group); });
}

bool TUserCmd::GroupAddUser(const std::string& group, const std::string& member)
{
    if (group.empty() || member.empty())
        return false;
    return Send([&] { return "USER GROUP ADDUSER " + Q(group) + " " + Q(member); });
}

bool TUserCmd::GroupDelUser(const std::string& group, const std::string& member)
{
    if (group.empty() || member.empty())
        return false;
    return Send([&] { return "USER GROUP DELUSER " + Q(group) + " " + Q(member); });
}

bool TUserCmd::GroupList(const std::string& pattern, TStringList* list)
{
    if (pattern.empty())
        return false;
    return Send([&] { return "USER GROUP LIST " + Q(pattern); }, list);
}

bool TUserCmd::GroupShow(const std::string& group, TStringList* list)
{
    if (group.empty())
        return false;
    return Send([&] { return "USER GROUP SHOW " + Q(group); }, list);
}

bool TUserCmd::RequestList()
{
    return Send([] { return std::string("USER REQUEST LIST"); });
}

bool TUserCmd::RequestShow(const std::string& id, TUserRequest* request)
{
    TSections answer;
    if (!Send([&] { return "USER REQUEST SHOW " + Q(id); }, &answer))
        return false;
    if (request) {
        TSections& sections = GetSections();
        auto read = [&](std::string_view key) { return sections.ReadString("Request", key, "", false); };
        request->RequestId = sections.ReadInteger("Request", "RequestId", 0);
        request->LastName = read("sn");
        request->FirstName = read("givenName");
        request->Mail = read("mail");
        request->Description = read("description");
        request->Phone = read("telephoneNumber");
        request->Password = read("UserPassword");
        request->Login = read("uid");
        request->RequestType = read("reqtype");
    }
    return true;
}

bool TUserCmd::RequestApprove(const std::string& id)
{
    return Send([&] { return "USER REQUEST APPROVED " + Q(id); });
}

bool TUserCmd::RequestRemove(const std::string& id)
{
    return Send([&] { return "USER REQUEST REMOVE " + Q(id); });
}

bool TUserCmd::RequestUpdate(const std::string& id, const std::string& token, const std::string& value)
{
    return Send([&] { return "USER REQUEST UPDATE id=" + Q(id) + " token=" + Q(token) + " value=" + Q(value); });
}

bool TUserCmd::CertificateShow(const std::string& key, TStringList* list)
{
    if (key.empty())
        return false;
    return Send([&] { return "USER CERTIFICATE SHOW " + Q(key); }, list);
}

bool TUserCmd::CertificateGet(const std::string& key, const TPath& fileName, bool asPkcs12)
{
    std::string line;
    try {
        line = "USER CERTIFICATE GET " + Q(key) + (asPkcs12 ? " P12" : " CERT");
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // A PKCS#12 container holds the user's private key: the download goes to a
    // file of the owner only beside the chosen one, which it then replaces.
    TTransferFile transfer(TransferFileBeside(fileName));
    if (transfer.Path().empty())
        return RefuseCommand(ECommandValueError("The file " + PathToAnsi(fileName) + " cannot be written"));
    // Both kinds are binary: taken byte for byte, never as lines of text.
    if (!GetFile(line, transfer.Path().Bytes(), 0))
        return false;
    if (!transfer.Settle(true, fileName))
        return RefuseCommand(ECommandValueError("The file " + PathToAnsi(fileName) + " cannot be written"));
    return true;
}

bool TUserCmd::CertificateRevoke(const std::string& key)
{
    if (key.empty())
        return false;
    return Send([&] { return "USER CERTIFICATE REVOKE " + Q(key); });
}

bool TUserCmd::CertificateRevokeAll()
{
    return Send([] { return std::string("USER CERTIFICATE REVOKE any"); });
}

bool TUserCmd::CertificateSign(const std::string& key, const std::string& caPassphrase)
{
    if (key.empty())
        return false;
    return Send([&] {
        return Positional() ? "USER CERTIFICATE SIGN " + Q(key) + " " + Q(caPassphrase)
                            : "USER CERTIFICATE SIGN dn=" + Q(key) + " password=" + Q(caPassphrase);
    });
}

bool TUserCmd::CertificateCreateRequest(const std::string& key)
{
    if (key.empty())
        return false;
    return Send([&] {
        return Positional() ? "USER CERTIFICATE CREATE " + Q(key) + " CSR"
                            : "USER CERTIFICATE CREATE dn=" + Q(key) + " type=CSR";
    });
}

bool TUserCmd::CertificateCreatePKCS12(const std::string& key, const std::string& pkcs12Password)
{
    if (key.empty())
        return false;
    return Send([&] {
        return Positional() ? "USER CERTIFICATE CREATE " + Q(key) + " P12 " + Q(pkcs12Password)
                            : "USER CERTIFICATE CREATE dn=" + Q(key) + " type=P12 password=" + Q(pkcs12Password);
    });
}

} // namespace OUserCmd

namespace OUserCmdV5 {

bool TUserCmd::UpdateOptions(const std::string& key, const std::string& mail, const std::string& phone,
                             const std::string& description)
{
    if (key.empty())
        return false;
    const uint8_t mod = 1;
    bool result = true;
    for (const auto& [attribute, value] : {std::pair<const char*, const std::string&>{"MAIL", mail},
                                           {"TelephoneNumber", phone},
                                           {"Description", description}})
        if (!value.empty())
            result = Update(key, mod, attribute, value) && result;
    return result;
}

bool TUserCmd::PasswordWithMethod(const std::string& key, const std::string& password, uint8_t method)
{
    if (key.empty())
        return false;
    return Send([&] {
        const std::string_view word = Entry(UserAuthMethods, method);
        return "USER PASSWORD " + Q(key) + " " + Q(password) + (method == 0 ? "" : " " + std::string(word));
    });
}

bool TUserCmd::PasswordWithMethodAndHash(const std::string& key, const std::string& password, uint8_t method,
                                         uint8_t hash)
{
    if (key.empty())
        return false;
    return Send([&] {
        const std::string_view word = Entry(UserAuthMethods, method);
        const std::string_view hashWord = Entry(UserHashMethods, hash);
        std::string line = "USER PASSWORD " + Q(key) + " " + Q(password);
        if (method != 0)
            line += " " + std::string(word);
        if (method == 1 || method == 4)
            line += " " + std::string(hashWord);
        return line;
    });
}

using OFWUsersV5_0::TFWUser;
using OFWUsersV5_0::TFWUserConfig;
using OFWUsersV5_0::TFWUserGroup;

namespace {

constexpr uint8_t kMod = 1, kDel = 2;

// One user per line of a list answer, after the leading result lines.
void AddListedUsers(TFWUserConfig& config, const TStringList& lines)
{
    int first = 0;
    while (first < lines.Count() && GetResponseCode(lines[first]) > 0)
        ++first;
    for (int i = first; i < lines.Count(); ++i) {
        TFWUser* user = config.AddUser();
        user->DN = lines[i];
        user->Surname = CommonNameOf(lines[i], TCommonNameRule::AnyPairOrWhole);
    }
}

// The value of "TavrikAllowed-access": "ipsec", "pptp" or both, "ipsec" first.
std::string AccessText(const TFWUser& user)
{
    if (user.AllowIPsec && user.AllowPPTP)
        return "ipsec,pptp";
    return user.AllowIPsec ? "ipsec" : user.AllowPPTP ? "pptp" : "";
}

std::string RightsText(const TFWUser& user)
{
    return RightsToText(user.Rights, nullptr, false, true, ",");
}

} // namespace

bool TUserCmd::LoadUser(const std::string& key, TFWUser& record)
{
    if (!Show(key, nullptr))
        return false;
    TSections& answer = GetSections();
    auto read = [&](std::string_view attribute) { return answer.ReadString("User", attribute, ""); };
    // The key may be the record's own entry, which the reset clears.
    const std::string dn = key;
    record.Reset();
    record.DN = dn;
    record.Surname = read("Sn");
    record.GivenName = read("GivenName");
    record.Uid = read("Uid");
    record.Mail = read("MAIL");
    record.Phone = read("TelephoneNumber");
    record.Description = read("Description");
    record.AuthMethod = TFWUser::ParseAuthMethod(read("TavrikAuth-method"));
    for (const std::string& kind : SplitString(", ", read("TavrikAllowed-access"), false)) {
        record.AllowPPTP = record.AllowPPTP || SameText(kind, "pptp");
        record.AllowIPsec = record.AllowIPsec || SameText(kind, "ipsec");
    }
    record.AllowedHours = read("TavrikAllowed-hour");
    record.Rights = TextToRights(read("TavrikAllowed-manage"));
    return true;
}

int TUserCmd::LoadUsers(TFWUserConfig& config, const TStringList& prefixes, uint8_t filterKey)
{
    config.ClearUsers();
    TSilentSection silent(Session());
    TObjectLoadWait wait(Session(), Format(Message(240), {""}), false);
    TStringList lines;
    if (prefixes.Count() == 0) {
        if (List(0, "", &lines))
            AddListedUsers(config, lines);
    }
    for (const std::string& prefix : prefixes) {
        if (prefix.empty())
            continue;
        wait.SetText(Format(Message(240), {"(" + prefix + ")"}));
        lines.Clear();
        if (List(filterKey, CollapseWildcards(prefix + "*"), &lines))
            AddListedUsers(config, lines);
    }
    return config.Users.Count();
}

std::unique_ptr<TFWUserGroup> TUserCmd::LoadGroup(const std::string& group)
{
    TSections answer;
    if (!GroupShow(group, &answer))
        return nullptr;
    auto record = std::make_unique<TFWUserGroup>();
    record->Name = group;
    record->Description = Trim(answer.ReadString("Group", "Description", ""));
    const std::string first = Trim(answer.ReadString("Group", "member", ""));
    if (!first.empty())
        record->Members.Add(first);
    for (const std::string& line : answer.ReadNumberedLines("Group", "member_")) {
        std::string member;
        TSections::LineValue(line, member);
        member = Trim(member);
        if (!member.empty())
            record->Members.Add(member);
    }
    return record;
}

int TUserCmd::LoadGroups(TFWUserConfig& config, const TStringList& prefixes)
{
    config.ClearUserGroups();
    TSilentSection silent(Session());
    TObjectLoadWait wait(Session(), Format(Message(246), {""}), false);
    TStringList patterns;
    for (const std::string& prefix : prefixes)
        if (!prefix.empty())
            patterns.Add(prefix);
    if (prefixes.Count() == 0)
        patterns.Add("");
    for (const std::string& prefix : patterns) {
        if (!prefix.empty())
            wait.SetText(Format(Message(246), {"(" + prefix + ")"}));
        TStringList names;
        if (!GroupList(CollapseWildcards(prefix + "*"), &names))
            continue;
        for (const std::string& name : names)
            if (std::unique_ptr<TFWUserGroup> group = LoadGroup(name))
                config.AddUserGroup()->Assign(*group);
    }
    return config.UserGroups.Count();
}

bool TUserCmd::CommitUser(const TFWUser& record, const TFWUser* previous)
{
    TObjectLoadWait wait(Session(), std::nullopt, false);
    const std::string& key = record.DN;
    bool result = true;
    auto mod = [&](const char* attribute, const std::string& value) {
        result = Update(key, kMod, attribute, value) && result;
    };
    auto modOrDel = [&](const char* attribute, const std::string& value) {
        result = Update(key, value.empty() ? kDel : kMod, attribute, value) && result;
    };
    if (!previous) {
        mod("Description", record.Description);
        mod("MAIL", record.Mail);
        mod("TelephoneNumber", record.Phone);
        mod("TavrikAllowed-hour", record.AllowedHours);
        mod("TavrikAllowed-manage", RightsText(record));
        return result;
    }
    if (record.Description != previous->Description)
        mod("Description", record.Description);
    if (record.Mail != previous->Mail)
        mod("MAIL", record.Mail);
    if (record.Phone != previous->Phone)
        mod("TelephoneNumber", record.Phone);
    if (record.AllowedHours != previous->AllowedHours)
        modOrDel("TavrikAllowed-hour", record.AllowedHours);
    if (record.Rights != previous->Rights)
        modOrDel("TavrikAllowed-manage", RightsText(record));
    if (record.AllowPPTP != previous->AllowPPTP || record.AllowIPsec != previous->AllowIPsec)
        modOrDel("TavrikAllowed-access", AccessText(record));
    if (record.IPsecSharedKeyChanged)
        modOrDel("TavrikVpn-sharedkey", record.IPsecSharedKey);
    if (record.PPTPPasswordChanged && !record.PPTPPassword.empty())
        mod("TavrikAuth-pptp-password", record.PPTPPassword);
    return result;
}

bool TUserCmd::CommitGroup(const TFWUserGroup& record, const TFWUserGroup* previous)
{
    TObjectLoadWait wait(Session(), std::nullopt, false);
    const std::string& group = record.Name;
    bool result = true;
    // A new group without a description has none to set.
    if (previous ? record.Description != previous->Description : !record.Description.empty())
        result = GroupDescription(group, record.Description);
    if (previous)
        for (const std::string& member : previous->Members) {
            if (record.Members.IndexOf(member) >= 0)
                continue;
            bool removed;
            {
                TSilentSection silent(Session());
                removed = GroupDelUser(group, member);
            }
            if (!removed && LastOfGroupRefused(Session()))
                Session()->ShowMessage(Message(250), 2, 0);
            else if (!removed)
                ShowErrorWarningMsg(false);
            result = removed && result;
        }
    for (const std::string& member : record.Members)
        if (!previous || previous->Members.IndexOf(member) < 0)
            result = GroupAddUser(group, member) && result;
    return result;
}

} // namespace OUserCmdV5
