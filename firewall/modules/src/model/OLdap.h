#pragma once

// The directory settings of one appliance: its own directory or an external one.

#include "commonlib/ObjectList.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelSection.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Connection modes as sent ("Simple", "ssl") and as shown ("Simple", "SSL").
extern const std::array<std::string_view, 2> LdapConnectionModes;
extern const std::array<std::string_view, 2> LdapConnectionModeNames;

class TLdapInternal {
public:
    std::string Organisation;    // "o"
    std::string DomainComponent; // "dc"
    bool AccessEnabled = false;  // "plain" is 1 or a server key is set
    bool PlainAccess = false;    // "plain" is 1
    std::string ServerKey;       // "serverkey"
    void Clear() { *this = TLdapInternal(); }
};

struct TLdapExternalMappingData {
    std::string Name;
    std::string Value;
};

class TLdapExternal {
public:
    std::string Host, BackupHost;
    int32_t Port = 389, BackupPort = 389;
    std::string BaseDN, User;
    bool SSL = false;        // the "Auth" value is anything other than "Simple"
    std::string CACertificate, ApplianceCA;
    std::string UsersDN, GroupsDN, ConfigurationDN, UsersFilter, GroupsFilter;
    // Attribute name -> its mapping, in order.
    std::vector<TLdapExternalMappingData> Mappings;
    TSections MapSections;   // "ldapmaps"
    bool CNAsDN = false;     // "cndn"; false below command version 5
    std::string ProtectedCharacters; // "ProtectChars"; empty below command version 5

    // Every value except the map sections.
    void Clear();
    // A "MAPS" line name=value: the value without its first and last character.
    void AddMapping(std::string_view line);
};

class TLdapInfo {
public:
    bool Read = false;
    bool Enabled = false;
    bool External = false;
    TLdapInternal Internal;
    TLdapExternal ExternalDirectory;
    std::string BaseDN;
    std::string Method;
    std::string Hash;
    std::string Password; // never read from the appliance
    std::string ApplianceId;
    TStringList MapNames;

    void Clear();
    void Assign(const TLdapInfo& other);
    // Fills the settings from the answer of "CONFIG LDAP SHOW" (sections
    // "LDAP", or "EXT_LDAP" and "MAPS" for an external directory); "cndn" and
    // "ProtectChars" are read from command version 5 on. Marks them read.
    void ReadShowAnswer(TSections& answer, int commandVersion);
    // Whether edited settings hold changes against other.
    bool Differs(const TLdapInfo& other) const;
};

// A directory name shown without the directory's base DN: a name that ends
// with the base (any letter case) loses it and the commas before it.
std::string WithoutBaseDn(const std::string& name, const std::string& baseDn);
