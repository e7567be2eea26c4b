/*
 * Carries the program's certificate and certificate-authority calls into pkimod.so. The table
 * names the exports, the description pairs it with the library's file name, and Binding() holds
 * the one object that the loader and the wrappers share. A wrapper hands that object the export's
 * name, a fallback result, the preparation for the call and the session, then the export's own
 * arguments. The wrappers built on CallOptional answer false when the library is missing.
 */
#include "firewall/modules/src/bind/IPKI.h"

#include "firewall/modules/src/model/OFWUserV2.h"

namespace IPKI {

namespace {

    // Optional here concerns the lookup of an export and is separate from CallOptional, which
    // concerns a call: PKIInitialized has an ordinary entry but is called through CallOptional,
    // while LaunchPKIConfiguration has an Optional entry and goes through Call.
    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        // The windows' exports: a library without them still answers the others.
        { "LaunchPKIConfiguration", TLookup::Optional },
        { "LaunchRequestList", TLookup::Optional },
        { "PKIInitialized" },
        { "PKICRLCreate" },
        { "PKICRLGet" },
        { "PKICRLShow" },
        { "PKIGetCACertificate" },
        { "PKIInitialize" },
        { "PKIProperties" },
        { "PKIRemove" },
        { "PKIRequestApprove" },
        { "PKIRequestList" },
        { "PKIRequestRemove" },
        { "PKIRequestRemoveIfExists" },
        { "PKIRequestShow" },
        { "PKIShowCACertificate" },
        { "PKIShowConfiguration" },
        { "PKIUpdate" },
        { "CertificateAdd" },
        { "CertificateInternal" },
        { "CertificateInternalRevoke" },
        { "CertificateList" },
        { "CertificateRemove" },
        { "CertificateShow" },
    };

    constexpr TModuleDescription kDescription { "pkimod.so", kExports, true, false, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    // Built on the first call and not at program start, so code that runs during static
    // initialization can reach it whatever the order of the source files.
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadPKIModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchPKIConfiguration(TFirewallSession* session)
{
    // The session goes in twice: once for the binding itself, and again after the nullptr as the
    // export's own argument.
    return Binding().Call<bool>("LaunchPKIConfiguration", false,
        TPreparation { .HourGlass = true, .ResetCursor = false }, session, nullptr, session);
}

void LaunchRequestList(TFirewallSession* session, int32_t option)
{
    // The bool in angle brackets is the result type of the export; the wrapper drops the value, so
    // the caller gets no word of success or failure.
    Binding().CallBound<bool>("LaunchRequestList", kNoPreparation, session, nullptr, session, option);
}

bool PKIProperties(TFirewallSession* session, TPKIProperties* properties)
{
    return Binding().Call<bool>("PKIProperties", false, kHourGlass, session, nullptr, session, properties);
}

bool PKIInitialized(TFirewallSession* session)
{
    return Binding().CallOptional<bool>("PKIInitialized", false, kHourGlass, session, nullptr, session);
}

bool PKICRLCreate(TFirewallSession* session, const std::string& passphrase)
{
    // The argument types are written out so that the passphrase travels as a const reference; the
    // export's signature is not declared here, so this list has to agree with the library.
    return Binding().CallOptional<bool, TFirewallSession*, const std::string&>("PKICRLCreate", false, kHourGlass,
                                                                               session, nullptr, session, passphrase);
}

// The address of this function is registered below during static initialization, before any module
// need be loaded. Its signature must therefore stay the one the remover hook accepts, and a call
// that comes without the library ends in false.
bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& text)
{
    return Binding().CallOptional<bool, TFirewallSession*, const std::string&>(
        "PKIRequestRemoveIfExists", false, kHourGlass, session, nullptr, session, text);
}

// A removed directory user takes its pending certificate request along.
[[maybe_unused]] const bool kRemovesUsersRequests = (SetCertificateRequestRemover(&PKIRequestRemoveIfExists), true);

// Both files are TPath, so the compiler accepts either order. A call with key.pem and then
// cert.pem reaches the export as cert.pem and then key.pem; callers keep the key first.
bool CertificateAdd(TFirewallSession* session, TCertificateKind kind, const std::string& name,
                    const TPath& privateKeyFile, const TPath& certificateFile)
{
    // The library takes the certificate file before the key file, each as the disk names it.
    return Binding().CallOptional<bool, TFirewallSession*, TCertificateKind, const std::string&, const TPath&,
                                  const TPath&>("CertificateAdd", false, kHourGlass, session, nullptr, session, kind,
                                                name, certificateFile, privateKeyFile);
}

bool CertificateInternal(TFirewallSession* session, const std::string& passphrase)
{
    return Binding().CallOptional<bool, TFirewallSession*, const std::string&>("CertificateInternal", false, kHourGlass,
                                                                               session, nullptr, session, passphrase);
}

bool CertificateInternalRevoke(TFirewallSession* session)
{
    return Binding().CallOptional<bool>("CertificateInternalRevoke", false, kHourGlass, session, nullptr, session);
}

bool CertificateList(TFirewallSession* session, TCertificateKind kind, TStringList* lines)
{
    // No type list is needed here, since the session, the kind and the list pointer all pass by
    // value.
    return Binding().CallOptional<bool>("CertificateList", false, kHourGlass, session, nullptr, session, kind, lines);
}

bool CertificateRemove(TFirewallSession* session, const std::string& name)
{
    return Binding().CallOptional<bool, TFirewallSession*, const std::string&>("CertificateRemove", false, kHourGlass,
                                                                               session, nullptr, session, name);
}

bool CertificateShow(TFirewallSession* session, const std::string& name, TStringList* lines)
{
    return Binding().CallOptional<bool, TFirewallSession*, const std::string&, TStringList*>(
        "CertificateShow", false, kHourGlass, session, nullptr, session, name, lines);
}

} // namespace IPKI
