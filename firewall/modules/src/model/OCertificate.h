#pragma once

// One certificate of an appliance's VPN store, as the VPN module keeps it and
// as its certificate choice hands it to other modules: the name shown and
// the name under which the appliance addresses it, its kind, and the local
// files of an entry still to be sent.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

enum class TVPNCertKind : uint8_t {
    ckPrivateKey = 0, // a certificate of the appliance with its private key
    ckPeer = 1,       // a peer's certificate
    ckCA = 2,         // a certification authority, optionally with a revocation list
    ckPKCS12 = 3,     // a container, only between the wizard and its import
};

// The name under which an entry is addressed on the appliance: accented
// letters become their base letter, letters, digits, blank, "-", "_" and "."
// stay, anything else and then blank, "<", ">", "=", "#" and "," become "_".
std::string CertificateInternalName(const std::string& displayName);

class TCertificate {
public:
    std::string InternalName;
    std::string Comment;
    TPath CertFile;   // a local certificate or container; empty when read from the appliance
    std::string DisplayName;
    TVPNCertKind CertKind = TVPNCertKind::ckPrivateKey;
    // The private key file, the authority's revocation list file (empty:
    // none), each as the disk names it, or the container's password, by kind.
    // Kept whole, in memory only.
    std::string SecondFile;

    // Sets DisplayName and the InternalName derived from it.
    void SetName(const std::string& name);
    void Assign(const TCertificate& other);
};
