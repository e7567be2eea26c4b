#pragma once

// The binding of the module library "pkimod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/model/DefCertificate.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TPKIProperties;
class TStringList;
class TTranslatorRepository;

namespace IPKI {

TModuleBinding& Binding();
bool LoadPKIModule(TTranslatorRepository* repository);

bool LaunchPKIConfiguration(TFirewallSession* session);
void LaunchRequestList(TFirewallSession* session, int32_t option);
bool PKIProperties(TFirewallSession* session, TPKIProperties* properties);
// The program runs without the library for the three below: when it is
// missing, or the export is not bound, that is traced and the result is false.
// Whether the appliance's certificate authority exists.
bool PKIInitialized(TFirewallSession* session);
// The authority's revocation list, made with its pass phrase.
bool PKICRLCreate(TFirewallSession* session, const std::string& passphrase);
// Removes the certificate requests whose line holds the text.
bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& text);

// The appliance's certificate store, with the same missing-library path: an
// entry added with its files (the key file only for a private key), the
// internal certificate created with its pass phrase and revoked, the entries
// of a kind listed, one entry removed or shown.
bool CertificateAdd(TFirewallSession* session, TCertificateKind kind, const std::string& name,
                    const TPath& privateKeyFile, const TPath& certificateFile);
bool CertificateInternal(TFirewallSession* session, const std::string& passphrase);
bool CertificateInternalRevoke(TFirewallSession* session);
bool CertificateList(TFirewallSession* session, TCertificateKind kind, TStringList* lines);
bool CertificateRemove(TFirewallSession* session, const std::string& name);
bool CertificateShow(TFirewallSession* session, const std::string& name, TStringList* lines);

} // namespace IPKI
