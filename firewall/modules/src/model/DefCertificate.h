#pragma once

// The kinds of entries of the appliance's certificate store.

#include <array>
#include <cstdint>
#include <string_view>

enum TCertificateKind : uint8_t {
    ckCertificate = 0, // "cert"
    ckPrivateKey = 1,  // "privkey": a certificate with its private key
    ckCA = 2,          // "ca"
    ckCRL = 3,         // "crl": a revocation list
};

// The word of each kind in the store's commands, by value.
inline constexpr std::array<std::string_view, 4> CertificateKindWords{"cert", "privkey", "ca", "crl"};
