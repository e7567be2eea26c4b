#pragma once

// The builders of the "USER" command family: users, user groups, certificate
// requests and user certificates in the appliance's directory. Every value
// travels between double quotes through the command-value checks: a refused
// value sends nothing and the method answers false.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/DefUserRequest.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Indexed from 0; a caller's index outside a table is refused before a line is formed.
inline constexpr std::array<std::string_view, 3> UserUpdateVerbs{"add", "mod", "del"};
inline constexpr std::array<std::string_view, 5> UserListKeys{"", "cn", "uid", "mail", "sn"};
inline constexpr std::array<std::string_view, 8> UserAuthMethods{"NONE", "PLAIN", "SSL", "SRP", "SRP_LDAP",
                                                                 "RADIUS", "NTLM", "KERBEROS"};
inline constexpr std::array<std::string_view, 6> UserHashMethods{"NONE", "MD5", "SMD5", "SHA", "SSHA", "CRYPT"};

namespace OUserCmd {

// The version-aware builder: the positional forms at command version 1, the
// "dn=" forms of the password and certificate commands above it.
class TUserCmd : public TCommandDomain {
public:
    explicit TUserCmd(TFirewallSession* session) : TUserCmd(session, false) {}

    bool Create(const std::string& key, const std::string& lastName, const std::string& firstName);
    bool Show(const std::string& key, TStringList* list);
    bool List(uint8_t filterKey, const std::string& pattern, TStringList* list);
    bool Update(const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value);
    bool Password(const std::string& key, const std::string& password);
    // Refused with 01001800 or 00F02600 (the last user of a group): message 251.
    bool Remove(const std::string& key);
    bool GroupCreate(const std::string& group, const std::string& member);
    bool GroupDescription(const std::string& group, const std::string& description);
    bool GroupRemove(const std::string& group);
    bool GroupAddUser(const std::string& group, const std::string& member);
    bool GroupDelUser(const std::string& group, const std::string& member);
    bool GroupList(const std::string& pattern, TStringList* list);
    bool GroupShow(const std::string& group, TStringList* list);
    bool RequestList();
    bool RequestShow(const std::string& id, TUserRequest* request);
    bool RequestApprove(const std::string& id);
    bool RequestRemove(const std::string& id);
    bool RequestUpdate(const std::string& id, const std::string& token, const std::string& value);
    bool CertificateShow(const std::string& key, TStringList* list);
    // The PKCS#12 container or the certificate, into a local file readable by its owner only.
    bool CertificateGet(const std::string& key, const TPath& fileName, bool asPkcs12);
    bool CertificateRevoke(const std::string& key);
    bool CertificateRevokeAll();
    bool CertificateSign(const std::string& key, const std::string& caPassphrase);
    bool CertificateCreateRequest(const std::string& key);
    bool CertificateCreatePKCS12(const std::string& key, const std::string& pkcs12Password);

protected:
    TUserCmd(TFirewallSession* session, bool firstCommandSet);
    // The line formed by build() is sent (into list when one is given); a
    // value that build() refuses is shown and nothing is sent.
    template <class Build> bool Send(Build build, TStringList* list = nullptr);
    bool Positional() const;

private:
    bool firstCommandSet_;
};

} // namespace OUserCmd

namespace OUserCmdV5 {

// The first-command-set builder: always the positional forms.
class TUserCmd : public OUserCmd::TUserCmd {
public:
    explicit TUserCmd(TFirewallSession* session) : OUserCmd::TUserCmd(session, true) {}

    // "mod MAIL", "mod TelephoneNumber", "mod Description" for the values given;
    // every command's result counts.
    bool UpdateOptions(const std::string& key, const std::string& mail, const std::string& phone,
                       const std::string& description);
    // The method word when its index is not 0.
    bool PasswordWithMethod(const std::string& key, const std::string& password, uint8_t method);
    // And the hash word after "PLAIN" and "SRP_LDAP", "NONE" included.
    bool PasswordWithMethodAndHash(const std::string& key, const std::string& password, uint8_t method,
                                   uint8_t hash);

    // The directory records of the user and group forms. Loads run silent: a
    // search that fails or matches nothing only adds no record.

    // The record from "USER SHOW" (its key set to key); on failure it keeps what it had.
    bool LoadUser(const std::string& key, OFWUsersV5_0::TFWUser& record);
    // Refills the users with one search per non-empty prefix (all users
    // without prefixes); the number of users.
    int LoadUsers(OFWUsersV5_0::TFWUserConfig& config, const TStringList& prefixes, uint8_t filterKey);
    // The group from "USER GROUP SHOW"; none when the command fails.
    std::unique_ptr<OFWUsersV5_0::TFWUserGroup> LoadGroup(const std::string& group);
    // Refills the groups: every group each prefix lists, loaded; the number of groups.
    int LoadGroups(OFWUsersV5_0::TFWUserConfig& config, const TStringList& prefixes);
    // The changes of record against previous (none: a new record); true when
    // every command sent succeeded.
    bool CommitUser(const OFWUsersV5_0::TFWUser& record, const OFWUsersV5_0::TFWUser* previous);
    // Removing the last member (refused with 01001800 or 00F02600) shows message 250.
    bool CommitGroup(const OFWUsersV5_0::TFWUserGroup& record, const OFWUsersV5_0::TFWUserGroup* previous);
};

} // namespace OUserCmdV5

// "*" runs collapsed to one "*".
std::string CollapseWildcards(std::string_view text);

// How the common name is taken from a directory name of comma-separated
// pairs ("cn" without regard to case, the value trimmed).
enum class TCommonNameRule {
    FirstPairOnly,  // the first pair's value when that pair is "cn"; empty otherwise
    AnyPairOrWhole, // the value of the first "cn" pair; the whole name without one
};
std::string CommonNameOf(const std::string& dn, TCommonNameRule rule);
