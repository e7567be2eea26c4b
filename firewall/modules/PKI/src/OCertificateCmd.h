#pragma once

// The commands of the appliance's certificate store: entries added with
// their files, listed, shown and removed, and the appliance's internal
// certificate created and revoked.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/DefCertificate.h"

#include "commonlib/FileSystemName.h"

#include <string>

class TCertificateCmd : public TCommandDomain {
public:
    explicit TCertificateCmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 0; }

    // The certificate file, and for a private key also the key file; false
    // without sending for an empty name, an unknown kind or a certificate file
    // that does not exist.
    bool Add(TCertificateKind kind, const std::string& name, const TPath& certificateFile,
             const TPath& privateKeyFile);
    bool CreateInternal(const std::string& name);
    bool RevokeInternal();
    bool List(TCertificateKind kind, TStringList& lines);
    // False without sending for an empty name.
    bool Remove(const std::string& name);
    bool Show(const std::string& name, TStringList& lines);
};
