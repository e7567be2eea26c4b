#include "firewall/modules/ObjectsDB/src/OUserCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"

#include <filesystem>
#include <system_error>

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

} // namespace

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
    session->DisableErrorMessages();
    bool done = false;
    try {
        done = Send([&] { return "USER REMOVE " + Q(key); });
    } catch (...) {
        session->EnableErrorMessages(false);
        throw;
    }
    session->EnableErrorMessages(false);
    if (done)
        return true;
    const TResultList* results = session->GetResultList();
    if (results && results->HasCode({kCodeLastOfGroup, kCodeGroupWouldBeEmpty}))
        session->ShowMessage(GlobalTranslationContainer().GetMessage(251), 2, 0);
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

bool TUserCmd::CertificateGet(const std::string& key, const std::string& fileName, bool asPkcs12)
{
    std::string line;
    try {
        line = "USER CERTIFICATE GET " + Q(key) + (asPkcs12 ? " P12" : " CERT");
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    if (!GetFile(line, fileName, 1))
        return false;
    // A PKCS#12 container holds the user's private key.
    std::error_code error;
    std::filesystem::permissions(fileName, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    if (error) {
        return RefuseCommand(ECommandValueError("The file " + fileName + " cannot be made private: " + error.message()));
    }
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

} // namespace OUserCmdV5
