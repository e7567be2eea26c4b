#include "firewall/modules/src/model/OLdapCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/IXvpn.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int64_t kNotActivated = 0x01001300;
constexpr int64_t kUnreachable = 0x01000300;

std::string Msg(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

// " key=" and the value between double quotes.
std::string QuotedKey(std::string_view key, std::string_view value)
{
    return " " + std::string(key) + "=" + TCommandDomain::Quoted(value);
}

// A word of a command line that is not quoted (a method, a hash, an attribute name).
std::string Bare(std::string_view value)
{
    CheckCommandValue(value);
    return std::string(value);
}

bool SameConnection(const TLdapInfo& a, const TLdapInfo& b)
{
    const TLdapExternal& x = a.ExternalDirectory;
    const TLdapExternal& y = b.ExternalDirectory;
    return x.BaseDN == y.BaseDN && x.Host == y.Host && x.BackupHost == y.BackupHost && x.Port == y.Port
        && x.BackupPort == y.BackupPort && x.User == y.User && a.Password == b.Password
        && x.ApplianceCA == y.ApplianceCA && x.SSL == y.SSL && x.CACertificate == y.CACertificate
        && x.UsersDN == y.UsersDN && x.GroupsDN == y.GroupsDN && x.ConfigurationDN == y.ConfigurationDN
        && x.UsersFilter == y.UsersFilter && x.GroupsFilter == y.GroupsFilter && x.CNAsDN == y.CNAsDN
        && x.ProtectedCharacters == y.ProtectedCharacters;
}

bool HasMapping(const TLdapExternal& external, const std::string& name)
{
    return std::any_of(external.Mappings.begin(), external.Mappings.end(),
                       [&](const TLdapExternalMappingData& m) { return m.Name == name; });
}

} // namespace

bool TLdapCmd::SetState(bool active)
{
    return SendCommand("CONFIG LDAP STATE " + Flag(active));
}

bool TLdapCmd::GetState(bool& active)
{
    active = false;
    TStringList lines;
    if (!SendCommandToList("CONFIG LDAP STATE", &lines, 1, 0, 0))
        return false;
    active = GetSections().ReadBool("Result", "State", false);
    return true;
}

bool TLdapCmd::Initialize(const std::string& organisation, const std::string& domainComponent,
                          const std::string& password)
{
    if (organisation.empty() || domainComponent.empty())
        return false;
    return SendBuiltCommand([&] {
        return "CONFIG LDAP INITIALIZE" + QuotedKey("o", organisation) + QuotedKey("dc", domainComponent)
            + QuotedKey("Password", password);
    });
}

bool TLdapCmd::SetExternal(const TLdapInfo& info)
{
    const TLdapExternal& e = info.ExternalDirectory;
    if (e.BaseDN.empty() || e.Host.empty() || e.Port == 0)
        return false;
    return SendBuiltCommand([&] {
        std::string line = "CONFIG LDAP EXTERNAL" + QuotedKey("Basedn", e.BaseDN) + QuotedKey("Host", e.Host)
            + " Port=" + std::to_string(e.Port);
        if (!e.User.empty())
            line += QuotedKey("User", e.User);
        if (!e.BackupHost.empty())
            line += QuotedKey("backuphost", e.BackupHost) + " backupport="
                + std::to_string(e.BackupPort > 0 ? e.BackupPort : e.Port);
        if (!info.Password.empty())
            line += QuotedKey("Password", info.Password);
        line += e.SSL ? " Auth=ssl" + QuotedKey("cacert", e.CACertificate) : std::string(" Auth=Simple");
        if (!e.ApplianceCA.empty())
            line += QuotedKey("Fwca", e.ApplianceCA);
        line += QuotedKey("UsersDn", e.UsersDN) + QuotedKey("GroupsDn", e.GroupsDN)
            + QuotedKey("confdn", e.ConfigurationDN) + QuotedKey("usersfilter", e.UsersFilter)
            + QuotedKey("groupsfilter", e.GroupsFilter);
        if (Session()->GetCommandVersion() > 4)
            line += " cndn=" + Flag(e.CNAsDN) + QuotedKey("ProtectChars", e.ProtectedCharacters);
        return line;
    });
}

bool TLdapCmd::Update(const std::string& method, const std::string& hash, const std::string& caDn,
                      const std::string& applianceId, bool sendCaDn, bool initializing)
{
    const int version = Session()->GetCommandVersion();
    const bool sendId = version == 2 || (version != 1 && !initializing);
    if (method.empty() && hash.empty() && !sendCaDn && !sendId)
        return true;
    return SendBuiltCommand([&] {
        std::string line = "CONFIG LDAP UPDATE";
        if (!method.empty())
            line += " Method=" + Bare(method);
        if (!hash.empty())
            line += " Hash=" + Bare(hash);
        if (sendCaDn)
            line += QuotedKey("Fwca", caDn);
        if (sendId)
            line += QuotedKey("firewallID", applianceId);
        return line;
    });
}

bool TLdapCmd::SetPublic(bool plain, const std::string& serverKey)
{
    return SendBuiltCommand(
        [&] { return "CONFIG LDAP PUBLIC plain=" + Flag(plain) + QuotedKey("serverkey", serverKey); });
}

bool TLdapCmd::SetPassword(const std::string& password)
{
    if (password.empty())
        return false;
    lastRead_.Password = password;
    return SendBuiltCommand([&] { return "CONFIG LDAP PASSWORD " + Quoted(password); });
}

bool TLdapCmd::SetMap(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    return SendBuiltCommand([&] { return "CONFIG LDAP SETMAP " + Bare(name) + "=" + Quoted(value); });
}

bool TLdapCmd::DeleteMap(const std::string& name)
{
    if (name.empty())
        return SendCommand("CONFIG LDAP DELMAP");
    return SendBuiltCommand([&] { return "CONFIG LDAP DELMAP " + Bare(name); });
}

bool TLdapCmd::GetMappableAttributes(TStringList& attributes)
{
    attributes.Clear();
    TStringList lines;
    if (!SendCommandToList("CONFIG LDAP SETMAP", &lines, 1, 0, 0))
        return false;
    attributes.AddStrings(lines);
    return true;
}

bool TLdapCmd::Show(TLdapInfo& info)
{
    info.Read = false;
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    if (!SendCommand("CONFIG LDAP SHOW"))
        return false;
    info.ReadShowAnswer(GetSections(), Session()->GetCommandVersion());
    return true;
}

bool TLdapCmd::Check(std::string& message, bool requireActive, bool showMessage, bool noWaitForm)
{
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    bool sent = false;
    {
        TWaitShown wait(GetWaitForm(), !noWaitForm, Msg(1153));
        sent = SendCommand("CONFIG LDAP CHECK");
    }
    const TResultList* results = Session()->GetResultList();
    auto carries = [&](int64_t code) { return results && results->HasCode({code}); };
    message.clear();
    if (sent) {
        // An answer carrying one of the two codes explains itself, never in a box.
        if (!carries(kUnreachable) && !(requireActive && carries(kNotActivated)))
            return true;
        message = Msg(carries(kNotActivated) ? 805 : 806);
        return false;
    }
    // A refusal that gives no reason of its own reads as the unreachable directory.
    if (carries(kUnreachable) || !results || results->IsEmpty() || results->GetItem(0)->Message.empty())
        message = Msg(806);
    else
        message = results->GetItem(0)->Message;
    if (showMessage) {
        silent.reset();
        Session()->ShowMessage(message, 1, 0);
        message.clear();
    }
    return false;
}

bool TLdapCmd::RestoreMaps(const std::string& directoryType)
{
    DeleteMap("");
    TStringList file;
    ConfigDownload("ldapmaps", &file);
    bool result = true;
    for (const std::string& line : ExtractSectionLines(file, directoryType, false)) {
        const size_t eq = line.find('=');
        result = SetMap(Trim(line.substr(0, eq)), eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1)));
    }
    return result;
}

bool TLdapCmd::DownloadConfig(TLdapInfo& info, bool showWait)
{
    TWaitShown wait(GetWaitForm(), showWait, Msg(708));
    TSilentSection silent(Session());
    if (!Show(info))
        return false;
    if (info.External) {
        GetMappableAttributes(info.MapNames);
        TStringList maps;
        if (ConfigDownload("ldapmaps", &maps))
            info.ExternalDirectory.MapSections.LoadFromStrings(maps);
    }
    lastRead_.Assign(info);
    return true;
}

bool TLdapCmd::UpdateFrom(const TLdapInfo& info, bool sendCaDn, bool initializing)
{
    return Update(info.Method, info.Hash, sendCaDn ? info.ExternalDirectory.ApplianceCA : std::string(),
                  info.ApplianceId, sendCaDn, initializing);
}

bool TLdapCmd::UploadExternal(const TLdapInfo& info, bool initializing)
{
    bool ok = true;
    if (!SameConnection(info, lastRead_))
        ok = SetExternal(info) && UpdateFrom(info, true, initializing);
    else if (!SameText(info.Method, lastRead_.Method) || !SameText(info.Hash, lastRead_.Hash)
             || info.ExternalDirectory.ApplianceCA != lastRead_.ExternalDirectory.ApplianceCA
             || info.ApplianceId != lastRead_.ApplianceId)
        ok = UpdateFrom(info, true, initializing);
    for (const TLdapExternalMappingData& old : lastRead_.ExternalDirectory.Mappings)
        if (ok && !HasMapping(info.ExternalDirectory, old.Name))
            ok = DeleteMap(old.Name);
    for (const TLdapExternalMappingData& mapping : info.ExternalDirectory.Mappings)
        if (ok)
            ok = SetMap(mapping.Name, mapping.Value);
    return ok;
}

bool TLdapCmd::UploadInternal(const TLdapInfo& info)
{
    bool ok = true;
    if (!SameText(info.Method, lastRead_.Method) || !SameText(info.Hash, lastRead_.Hash)
        || info.ApplianceId != lastRead_.ApplianceId)
        ok = UpdateFrom(info, false, false);
    if (ok
        && (info.Internal.PlainAccess != lastRead_.Internal.PlainAccess
            || info.Internal.ServerKey != lastRead_.Internal.ServerKey))
        ok = SetPublic(info.Internal.PlainAccess, info.Internal.ServerKey);
    return ok;
}

bool TLdapCmd::Upload(TLdapInfo& info, bool initializing)
{
    TWaitShown wait(GetWaitForm(), true, Msg(709));
    if (info.External && info.ExternalDirectory.User != lastRead_.ExternalDirectory.User
        && info.ExternalDirectory.User.empty())
        info.Password.clear();
    if (!info.Differs(lastRead_))
        return true;
    if (!(info.External ? UploadExternal(info, initializing) : UploadInternal(info)) || !SetState(info.Enabled))
        return false;
    // The SSL VPN settings follow the directory; a program without the SSL
    // VPN library goes on without them.
    if (Session()->GetCommandVersion() > 1 && IXvpn::Binding().LoadOptional(TModuleBinding::ProgramRepository()))
        IXvpn::GetXvpConfig(Session(), &Session()->GetXVpnConfig());
    return true;
}
