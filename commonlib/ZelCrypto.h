#pragma once

#include "commonlib/FileSystemName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Enciphered stores of the console family: whole files behind the 10-byte
// header "!ENCRYPT=" + kind byte, and registry values as upper-case hexadecimal
// cipher text, both AES-128 in CFB-8 mode. Kind 4 is the one written; every
// kind but 2 (legacy single DES) is read as kind 4, also a file without header.
// The operations take the initialisation vector first and the key block second.

class ECryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TKeyBlock = std::array<uint8_t, 16>;

// A 64-bit random number made of eight random bytes of the security
// library; ECryptoError when it cannot give them.
uint64_t RandomInt64();

// The password's bytes followed by 0xFF bytes, cut to 16 bytes.
TKeyBlock StringToKeyBlock(std::string_view password);

// The fixed keys and vectors of the stored formats. They are settings (key
// "\Software\Tavrik\Ciphers", 32 hexadecimal digits each) whose defaults are
// the values existing stores are made with; a stored value that is not 32
// hexadecimal digits raises ECryptoError.
enum class TCipherUse {
    UserFile,          // address books, project and XML configuration files: vector only
    WebServerAccount,  // registry values WebServerAccount and WebServerPassword
    WebProxyPassword,  // registry value WebProxyPassword
    LogCollectorPassword, // the log analyser's LOGCOLLECTORPassword without an address-book pass phrase
    ServiceDatabasePassword, // the automatic-report service's database password in its configuration
};
TKeyBlock StoredCipherIV(TCipherUse use);
// Raises std::logic_error for UserFile, whose key comes from the user's password.
TKeyBlock StoredCipherKey(TCipherUse use);

// Tells whether deciphered content is what the caller expects (for instance
// that it begins like an XML file); a wrong password gives content it refuses.
using TContentCheck = std::function<bool(std::string_view plain)>;

// Enciphering into a kind-4 file: false when the source file does not exist
// or the cipher self-test fails (nothing is written then). A file that cannot
// be read or written raises ECryptoError; the destination is replaced
// atomically, so a failed write leaves the old file.
bool EncryptFile(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source, const TPath& destination);
bool EncryptStringToFile(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text, const TPath& destination);
// What EncryptStringToFile writes, for a caller that writes the file itself;
// empty when the cipher fails.
std::string EncryptStringToFileContent(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text);
bool EncryptBufferToFile(const TKeyBlock& iv, const TKeyBlock& key, std::span<const uint8_t> buffer,
                         const TPath& destination);
// Twice as many upper-case hexadecimal digits as the text has bytes; empty when
// the self-test fails.
std::string EncryptStringToHex(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text);

// Deciphering: false (empty text) when the source does not exist, the self-test
// fails or check refuses the content; nothing is written then. A legacy kind-2
// file raises ECryptoError, as does a file that cannot be read or written.
bool DecryptFile(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                 const TPath& destination, const TContentCheck& check = {});
// The text ends before the first zero byte.
std::string DecryptFileToString(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                                const TContentCheck& check = {});
bool DecryptFileToBuffer(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                         std::vector<uint8_t>& buffer, const TContentCheck& check = {});
// Kind 4: pairs of hexadecimal digits (either case) from the left up to the
// first pair that is not one, deciphered, cut before the first zero byte.
// Other kinds raise ECryptoError.
std::string DecryptHexString(const TKeyBlock& iv, const TKeyBlock& key, std::string_view hex, int kind);

// 2, 3 or 4 for an enciphered file, 0 otherwise and on any error.
int GetEncryptedFileKind(const TPath& file);
// Header with kind, then the source's bytes; mode 1 deletes the source. False
// when the source does not exist or on any error.
bool AddEncryptHeader(const TPath& source, const TPath& destination, int kind, int mode);
// The source without its header into destination; the source's kind (0 when it
// does not exist or on any error). Mode 1 deletes the source, mode 2 also
// renames the destination to the source's name.
int StripEncryptHeader(const TPath& source, const TPath& destination, int mode);
TPath TempFileNameOf(const TPath& fileName);
