#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

const std::array<std::string_view, 2> LdapConnectionModes{"Simple", "ssl"};
const std::array<std::string_view, 2> LdapConnectionModeNames{"Simple", "SSL"};

void TLdapExternal::Clear()
{
    TSections sections = std::move(MapSections);
    *this = TLdapExternal();
    MapSections = std::move(sections);
}

void TLdapExternal::AddMapping(std::string_view line)
{
    const size_t eq = line.find('=');
    const std::string name = Trim(line.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : Trim(line.substr(eq + 1));
    value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
    Mappings.push_back({name, value});
}

void TLdapInfo::Clear()
{
    MapNames.Clear();
    ExternalDirectory.Clear();
    Internal.Clear();
}

void TLdapInfo::Assign(const TLdapInfo& other)
{
    Read = other.Read;
    Enabled = other.Enabled;
    External = other.External;
    // The external settings of before never outlive a copy; the map sections stay this object's own.
    ExternalDirectory.Clear();
    if (other.External) {
        TSections maps = std::move(ExternalDirectory.MapSections);
        ExternalDirectory = other.ExternalDirectory;
        ExternalDirectory.MapSections = std::move(maps);
    } else {
        Internal = other.Internal;
    }
    BaseDN = other.BaseDN;
    Method = other.Method;
    Hash = other.Hash;
    Password = other.Password;
    ApplianceId = other.ApplianceId;
    MapNames = other.MapNames;
}

bool TLdapInfo::Differs(const TLdapInfo& other) const
{
    if (External != other.External)
        return true;
    if (!SameText(Method, other.Method) || !SameText(Hash, other.Hash) || Enabled != other.Enabled
        || ApplianceId != other.ApplianceId)
        return true;
    if (!External)
        return Internal.PlainAccess != other.Internal.PlainAccess || Internal.ServerKey != other.Internal.ServerKey;
    const TLdapExternal& a = ExternalDirectory;
    const TLdapExternal& b = other.ExternalDirectory;
    if (BaseDN != other.BaseDN || a.Host != b.Host || a.BackupHost != b.BackupHost || a.Port != b.Port || a.BackupPort != b.BackupPort
        || a.User != b.User || Password != other.Password || a.ApplianceCA != b.ApplianceCA || a.SSL != b.SSL
        || a.CACertificate != b.CACertificate || a.UsersDN != b.UsersDN || a.GroupsDN != b.GroupsDN
        || a.ConfigurationDN != b.ConfigurationDN || a.UsersFilter != b.UsersFilter || a.GroupsFilter != b.GroupsFilter
        || a.CNAsDN != b.CNAsDN || a.ProtectedCharacters != b.ProtectedCharacters)
        return true;
    for (const TLdapExternalMappingData& mapping : b.Mappings) {
        bool found = false;
        for (const TLdapExternalMappingData& own : a.Mappings)
            found = found || own.Name == mapping.Name;
        if (!found)
            return true;
    }
    if (a.Mappings.size() != b.Mappings.size())
        return true;
    for (size_t i = 0; i < a.Mappings.size(); ++i) {
        if (a.Mappings[i].Name != b.Mappings[i].Name || a.Mappings[i].Value != b.Mappings[i].Value)
            return true;
    }
    return false;
}

void TLdapInfo::ReadShowAnswer(TSections& answer, int commandVersion)
{
    Read = true;
    Clear();
    External = answer.SectionIndex("EXT_LDAP") >= 0;
    if (External) {
        constexpr std::string_view s = "EXT_LDAP";
        TLdapExternal& e = ExternalDirectory;
        Enabled = answer.ReadBool(s, "State", false);
        e.Host = answer.ReadString(s, "Host", "");
        e.BackupHost = answer.ReadString(s, "backuphost", "");
        e.Port = answer.ReadInteger(s, "Port", 389);
        e.BackupPort = answer.ReadInteger(s, "backupport", 389);
        e.BaseDN = answer.ReadString(s, "Basedn", "");
        e.User = answer.ReadString(s, "User", "");
        e.SSL = answer.ReadString(s, "Auth", "Simple") != "Simple";
        e.CACertificate = answer.ReadString(s, "cacert", "");
        e.ApplianceCA = answer.ReadString(s, "Fwca", "");
        e.UsersDN = answer.ReadString(s, "UsersDn", "");
        e.GroupsDN = answer.ReadString(s, "GroupsDn", "");
        e.ConfigurationDN = answer.ReadString(s, "confdn", "");
        e.UsersFilter = answer.ReadString(s, "usersfilter", "");
        e.GroupsFilter = answer.ReadString(s, "groupsfilter", "");
        for (const std::string& line : answer.ReadSectionLines("MAPS"))
            if (!Trim(line).empty())
                e.AddMapping(line);
        if (commandVersion >= 5) {
            e.CNAsDN = answer.ReadBool(s, "cndn", false);
            e.ProtectedCharacters = answer.ReadString(s, "ProtectChars", "");
        }
        BaseDN = e.BaseDN;
        Method = answer.ReadString(s, "Method", "");
        Hash = answer.ReadString(s, "Hash", "");
        ApplianceId = answer.ReadString(s, "firewallID", "");
        return;
    }
    constexpr std::string_view s = "LDAP";
    Enabled = answer.ReadBool(s, "State", false);
    std::string value, comment;
    if (answer.FindKey(s, "Basedn", value, comment) < 0) {
        Internal.Organisation = answer.ReadString(s, "o", "");
        Internal.DomainComponent = answer.ReadString(s, "dc", "");
    } else {
        TZelParser parts(",", "");
        parts.SetTextStr(answer.ReadString(s, "Basedn", ""));
        Internal.Organisation = parts.ReadString("o", "");
        Internal.DomainComponent = parts.ReadString("dc", "");
    }
    BaseDN = "o=" + Internal.Organisation + ",dc=" + Internal.DomainComponent;
    Internal.PlainAccess = answer.ReadInteger(s, "plain", 0) == 1;
    Internal.ServerKey = answer.ReadString(s, "serverkey", "");
    Internal.AccessEnabled = Internal.PlainAccess || !Internal.ServerKey.empty();
    Method = answer.ReadString(s, "Method", "");
    Hash = answer.ReadString(s, "Hash", "");
    ApplianceId = answer.ReadString(s, "firewallID", "");
}

std::string WithoutBaseDn(const std::string& name, const std::string& baseDn)
{
    if (baseDn.empty() || name.size() <= baseDn.size()
        || !SameText(std::string_view(name).substr(name.size() - baseDn.size()), baseDn))
        return name;
    std::string shown = name.substr(0, name.size() - baseDn.size());
    while (!shown.empty() && shown.back() == ',')
        shown.pop_back();
    return shown;
}
