#pragma once

// Directory users: objects of the model that live in the appliance's internal
// directory, read and written with the "USER ..." commands and named by their DN.

#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelUtils.h"

#include <cstdint>
#include <memory>
#include <vector>

// Administration rights of a user, the bits of "TavrikAllowed-manage".
using TFWUserRights = uint32_t;
struct TFWUserRightWord {
    TFWUserRights Bit;
    std::string_view Word;
};
// In bit order: modify $1 ... pvm $100000.
extern const std::array<TFWUserRightWord, 21> UserRightWords;
// The words of the set rights joined by commas, in the order base, modify, admin, log, ...
std::string RightsToManageValue(TFWUserRights rights);
// Each right whose word occurs in the value (object, filter and other only
// after a comma or at the start).
TFWUserRights ManageValueToRights(std::string_view value);
// MD5 1, SMD5 2, SHA 3, SSHA 4, CRYPT 5, NONE 0, anything else 6.
uint8_t ParseHashMethod(std::string_view word);

class TFWUserV2 : public TFWObjectV2 {
public:
    explicit TFWUserV2(TFirewallSession* session);

    std::string DN;
    // The container that made the user; none for users filed nowhere.
    class TFWUsersV2* Container = nullptr;
    bool DetailsLoaded = true;
    bool TrackChanges = true;
    bool AccessChanged = false, MailChanged = false, PhoneChanged = false, HoursChanged = false,
         DescriptionChanged = false;
    TFWUserRights LoadedRights = 0;
    uint8_t LoadedAuthMethod = 0;
    std::string LastPassword;

    // Getters that read the details from the directory first.
    const std::string& GetUid();
    const std::string& GetMail();
    const std::string& GetPhone();
    const std::string& GetGivenName();
    const std::string& GetSurname();
    const std::string& GetDescription();
    const std::string& GetAllowedHours();
    bool GetAllowPPTP();
    bool GetAllowIPsec();
    bool GetAllowSSLVPN();
    const std::string& GetPPTPPassword();
    const std::string& GetIPsecSharedKey();
    uint8_t GetAuthMethod();
    uint8_t GetHashMethod();
    TFWUserRights GetAdminRights();
    // Without reading the details.
    const std::string& GetPassword() const { return password_; }
    const std::string& GetSSLVPNAccess() const { return sslvpnAccess_; }

    void SetUid(std::string_view value) { uid_ = std::string(value); }
    void SetGivenName(std::string_view value) { givenName_ = std::string(value); }
    void SetPassword(std::string_view value) { password_ = std::string(value); }
    void SetMail(std::string_view value);
    void SetPhone(std::string_view value);
    void SetAllowedHours(std::string_view value);
    void SetDescription(std::string_view value);
    void SetSurname(std::string_view value);
    void SetRights(TFWUserRights value);
    void SetAllowPPTP(bool value);
    void SetAllowIPsec(bool value);
    void SetAllowSSLVPN(bool value);
    void SetSSLVPNAccess(std::string_view value);
    void SetAuthMethod(uint8_t value) { authMethod_ = value; }
    void SetHashMethod(uint8_t value) { hashMethod_ = value; }
    void SetPPTPPassword(std::string_view value);
    void SetIPsecSharedKey(std::string_view value);

    bool RightsChanged() const { return rights_ != LoadedRights; }
    bool AuthMethodChanged() const { return authMethod_ != LoadedAuthMethod; }
    bool PasswordChanged() const { return !password_.empty() && password_ != LastPassword; }

    // Reads the section "User" of "USER SHOW" unless the details are read or
    // the user is new or deleted.
    void EnsureDetails();
    // Stores the values of the section "User" of a "USER SHOW" answer.
    void ReadDetails(TSections& answer, uint8_t commandVersion);

    TColor GetInterfaceColor() override { return 0; }
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;

    void Assign(TFWUserV2& source);

    // Everything an edit of the user may change, to give it back when the edit is cancelled.
    struct TEditState {
        std::string dn, name, uid, password, mail, phone, givenName, surname, description, sslvpnAccess,
            allowedHours, pptpPassword, ipsecSharedKey, lastPassword;
        bool allowPPTP = false, allowIPsec = false, allowSSLVPN = false, accessChanged = false, mailChanged = false,
             phoneChanged = false, hoursChanged = false, descriptionChanged = false;
        uint8_t authMethod = 0, hashMethod = 0, loadedAuthMethod = 0;
        TFWUserRights rights = 0, loadedRights = 0;
        TFWObjectState state = fwsNONE;
    };
    TEditState SaveEditState() const;
    void RestoreEditState(const TEditState& saved);
    // A new user of the session's user container copying this one, without DN,
    // uid, name and surname.
    TFWUserV2* Duplicate();
    bool SetPasswordNow(bool withMethod, bool withHash);
    // Removes the user's certificate request, then "USER REMOVE": deleted on
    // success; a refusal leaves the state as it was.
    bool Remove();

private:
    bool UpdateUser(bool removeEmpty);
    bool UpdateAccess();
    bool SetAttribute(std::string_view name, bool removeWhenEmpty, const std::string& value);

    std::string uid_, password_, mail_, phone_, givenName_, surname_, description_;
    bool allowPPTP_ = false, allowIPsec_ = false, allowSSLVPN_ = false;
    std::string sslvpnAccess_, allowedHours_, pptpPassword_, ipsecSharedKey_;
    uint8_t authMethod_ = 0;
    uint8_t hashMethod_ = 0;
    TFWUserRights rights_ = 0;
};

// The session's users can be managed and its directory settings are enabled:
// "USER LIST" and "USER GROUP LIST" may be sent.
bool DirectoryListsAllowed(TFirewallSession* session);

// What removes a user's pending certificate request (found by the user's
// mail) before the user is removed; the certificate authority's module
// binding sets it when the library is loaded. Unset, nothing is removed.
using TCertificateRequestRemover = bool (*)(TFirewallSession* session, const std::string& mail);
void SetCertificateRequestRemover(TCertificateRequestRemover remover);

// A user for a DN, filed nowhere, details not read, unchanged.
std::unique_ptr<TFWUserV2> MakeUserForDN(TFirewallSession* session, std::string_view dn);
// The value of the key (without regard to case) in the first answer line
// after the status lines that has it, quotes removed; empty when none has it.
std::string ValueOfAnswerKey(const TStringList& answer, std::string_view key);

// A plain list of users with the refusal flag of a directory search.
class TFWUsersV2List : public std::vector<TFWUserV2*> {
public:
    bool Refused = false;
};

struct TUserFilter {
    // The nine patterns; the search uses Uid (second), Cn (third) and Surname (eighth).
    std::array<std::string, 9> Patterns{"*", "*", "*", "*", "*", "*", "*", "*", "*"};
    std::string& Uid() { return Patterns[1]; }
    std::string& Cn() { return Patterns[2]; }
    std::string& Surname() { return Patterns[7]; }
    bool AccessAny = false, AccessPPTP = false, AccessIPsec = false, AccessSSLVPN = false;
    std::vector<TUserLevelRecord> Rights{TUserLevelRecord{}};
    bool AccessEmpty() const { return !AccessAny && !AccessPPTP && !AccessIPsec && !AccessSSLVPN; }
};

class TFWUsersContainer {
public:
    virtual ~TFWUsersContainer() = default;
    TUserFilter Filter;
    TFWUsersV2List Found;
    TFWUsersV2List Users;
    void ResetFilter() { Filter = TUserFilter(); }
};

class TFWUsersV2 : public TFWUsersContainer {
public:
    TFWUsersV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr);

    TFirewallSession* Session;
    bool Loaded = false;

    // Sends nothing: Users holds only the users callers add.
    bool Load(bool waitShown);
    TFWUserV2* AddUser();
    // The search texts of the filter, in the order they are sent.
    std::vector<std::string> SearchTexts(bool appendStar);
    void SearchUsers(bool showWait, bool appendStar);
    std::unique_ptr<TFWUserV2> UserByDN(std::string_view dn);
    bool RemoveObject(TFWUserV2& user);
    bool CommitAll();
    // Revokes the certificates of every user ("USER CERTIFICATE REVOKE any");
    // a refusal is shown as every command's.
    bool RevokeAllCertificates();
    // Every line after the numbered status lines becomes a user of list.
    void DecodeUserList(const TStringList& answer, TFWUsersV2List& list);
    const TFWObjectStorePtr& Store() const { return store_; }

private:
    std::string SearchValue(std::string& key);
    TFWObjectStorePtr store_;
};
