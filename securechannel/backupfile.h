#pragma once

// The configuration backup file: a text header of 1024 bytes (key=value
// lines in sections, the first "[BACKUP]", zero-padded), then the archive
// enciphered under a key derived from the backup's password:
//
//   "TVBK"   format version (1 byte)   key derivation (1 byte, 1: PBKDF2-HMAC-SHA256)
//   iterations (4 bytes, big-endian)   salt (16)   key check (16)   nonce (12)
//   the archive enciphered with AES-256-GCM   tag (16)
//
// PBKDF2 gives 64 bytes: the cipher key, then the check value whose first
// 16 bytes are stored (a wrong password is told from a damaged file). The
// header and every byte before the enciphered archive are authenticated
// with it, so a changed byte anywhere is refused.

#include <cstddef>
#include <string>

namespace securechannel::backup {

constexpr size_t kHeaderSize = 1024;
constexpr unsigned kDefaultIterations = 100000;

// Results of open (0: opened).
enum Result {
    kOpened = 0,
    kNotABackup = 2,          // too short, no "[BACKUP]" header, or not of this format
    kUnsupportedVersion = 3,  // a format version or key derivation this library does not know
    kWrongPassword = 4,
    kDamaged = 5,             // the authentication failed: a changed or missing byte
    kCipherFailure = 6,       // the cryptographic library failed
};

// The backup file of header (at most 1023 bytes of text) and archive; false
// when the header does not fit or the cryptographic library fails.
bool seal(const std::string& header, const std::string& archive, const std::string& password, std::string& file,
          unsigned iterations = kDefaultIterations);

// The archive of a backup file, checked. why receives the reason of a
// failure in words; archive is only written on success.
int open(const std::string& file, const std::string& password, std::string& archive, std::string& why);

// The header's text (up to its first zero byte); empty when file is shorter
// than a header.
std::string headerOf(const std::string& file);

} // namespace securechannel::backup
