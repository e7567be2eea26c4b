#pragma once

// The commands of the appliance's user directory: its check, its settings
// read and sent (the appliance's own directory or an external one), its
// attribute mappings and their templates.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OLdap.h"

#include <string>

// What reads the SSL VPN settings again once the directory was sent (they
// follow it, from command version 2); the SSL VPN module binding sets it when
// the library is loaded. Unset, they are not read.
using TDirectoryFollower = void (*)(TFirewallSession* session);
void SetDirectoryFollower(TDirectoryFollower follower);

class TLdapCmd : public TCommandDomain {
public:
    explicit TLdapCmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 0; }

    // "CONFIG LDAP STATE 1|0".
    bool SetState(bool active);
    // "CONFIG LDAP STATE": whether the directory is switched on (false when the command fails).
    bool GetState(bool& active);
    // The appliance's own directory; false without sending when the
    // organisation or the domain component is empty.
    bool Initialize(const std::string& organisation, const std::string& domainComponent, const std::string& password);
    // The external directory of info, with its password; false without
    // sending when the base DN or the host is empty or the port is 0.
    bool SetExternal(const TLdapInfo& info);
    // "CONFIG LDAP UPDATE" with the keys that apply; nothing is sent (true)
    // when none does.
    bool Update(const std::string& method, const std::string& hash, const std::string& caDn,
                const std::string& applianceId, bool sendCaDn, bool initializing);
    // Public access to the appliance's own directory.
    bool SetPublic(bool plain, const std::string& serverKey);
    // The directory's administration password; false without sending when
    // it is empty. Kept in LastRead whether or not it was accepted.
    bool SetPassword(const std::string& password);
    // One attribute mapping; false without sending when the name is empty.
    bool SetMap(const std::string& name, const std::string& value);
    // One mapping, or every mapping when the name is empty.
    bool DeleteMap(const std::string& name);
    // The lines of "CONFIG LDAP SETMAP": the attributes a mapping may name.
    bool GetMappableAttributes(TStringList& attributes);
    // "CONFIG LDAP SHOW" into info, silently; info reads as not loaded on failure.
    bool Show(TLdapInfo& info);
    // "CONFIG LDAP CHECK", its errors never shown by the command layer. False
    // with the reason ("LDAP not activated", "LDAP unreachable." or the
    // answer's message) in message; a refused command shows its reason as an
    // error instead with showMessage. A directory that is not activated
    // counts as a failure only with requireActive.
    bool Check(std::string& message, bool requireActive, bool showMessage, bool noWaitForm);
    // Replaces the appliance's mappings with the template of that directory
    // type from its "ldapmaps" file.
    bool RestoreMaps(const std::string& directoryType);
    // The settings, and for an external directory its mappable attributes
    // and the "ldapmaps" file; a copy stays in LastRead.
    bool DownloadConfig(TLdapInfo& info, bool showWait);
    // Sends what differs from LastRead, then the state.
    bool Upload(TLdapInfo& info, bool initializing);

    TLdapInfo& LastRead() { return lastRead_; }

private:
    // The update line of an upload, from info.
    bool UpdateFrom(const TLdapInfo& info, bool sendCaDn, bool initializing);
    // Builds every line an upload of info may send, so that a value that
    // cannot travel is refused (ECommandValueError) before anything is sent.
    void CheckUploadValues(const TLdapInfo& info) const;
    bool UploadExternal(const TLdapInfo& info, bool initializing);
    bool UploadInternal(const TLdapInfo& info);

    TLdapInfo lastRead_;
};
