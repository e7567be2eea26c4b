#pragma once

// Reading of DER PKCS#7 structures. The certificates a signed structure
// carries are decoded once and kept by their exact bytes (a few of them, the
// ones used last), so the signatures of one appliance or one signer do not
// have their certificates decoded on every check; a certificate of any other
// bytes is decoded anew.

#include <openssl/pkcs7.h>

#include <cstddef>

namespace securechannel {

// The structure of the DER text, as d2i_PKCS7 reads it (bytes after the
// structure are not read); null when it is not readable.
PKCS7* readPkcs7(const unsigned char* der, size_t len);

} // namespace securechannel
