#pragma once

// The directory users and user groups of an older-firmware appliance.

#include "commonlib/ObjectList.h"
#include "commonlib/StringList.h"
#include "firewall/modules/src/model/OFWUserV2.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace OFWUsersV5_0 {

class TFWUser {
public:
    std::string DN; // the user's entry as the appliance lists it
    std::string Uid;
    std::string FurtherText; // carried and copied only
    std::string Mail;
    std::string Phone;
    std::string Surname;
    std::string GivenName;
    std::string Description;
    bool AllowPPTP = false;
    bool AllowIPsec = false;
    std::string AllowedHours;
    std::string PPTPPassword;   // written only
    std::string IPsecSharedKey; // written only
    // Only a secret the administrator typed (or cleared) is sent, whatever its text.
    bool PPTPPasswordChanged = false;
    bool IPsecSharedKeyChanged = false;
    TFWUserRights Rights = 0;
    uint8_t AuthMethod = 0;

    // The eight texts, the access flags, the allowed hours and the rights.
    void Reset();
    void Assign(const TFWUser& other);
    // The position of the word among the authentication methods (without
    // regard to case); 0 for any other word.
    static uint8_t ParseAuthMethod(std::string_view word);
    // The position among the password hashes; 0 for any other word.
    static uint8_t ParseHashMethod(std::string_view word);
};

class TFWUserGroup {
public:
    TStringList Members; // member entries
    std::string Name;
    std::string Description;

    void Assign(const TFWUserGroup& other) { *this = other; }
};

class TFWUserConfig {
public:
    TObjectList<TFWUser> Users;
    TObjectList<TFWUserGroup> UserGroups;

    void ClearUsers() { Users.Clear(); }
    void ClearUserGroups() { UserGroups.Clear(); }
    TFWUser* AddUser() { return Users.Add(); }
    TFWUserGroup* AddUserGroup() { return UserGroups.Add(); }
    // By entry, without regard to case; null when absent.
    TFWUser* FindUser(std::string_view dn) const;
    // By name, without regard to case; null when absent.
    TFWUserGroup* FindUserGroup(std::string_view name) const;
};

} // namespace OFWUsersV5_0
