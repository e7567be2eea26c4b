#include "firewall/modules/src/model/OLdap.h"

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
    const std::string_view name = line.substr(0, eq);
    std::string value = eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
    value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
    Mappings.push_back({std::string(name), value});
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
    if (BaseDN != other.BaseDN || a.Host != b.Host || a.BackupHost != b.BackupHost || a.Port != b.Port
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
