#include "commonlib/ZelCrypto.h"

#include <openssl/rand.h>

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Rijndael.h"
#include "commonlib/ZelConfig.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <openssl/crypto.h>

namespace {

constexpr std::string_view kHeaderMagic = "!ENCRYPT=";
constexpr size_t kHeaderSize = 10;
constexpr uint8_t kWrittenKind = 4;

// Plain bytes that are wiped when they go.
struct SecretBytes {
    std::vector<uint8_t> bytes;
    ~SecretBytes()
    {
        if (!bytes.empty())
            OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

std::string_view AsText(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Runs CFB-8 over the bytes in place; false when the self-test fails.
bool RunCfb(const TKeyBlock& iv, const TKeyBlock& key, std::vector<uint8_t>& bytes, bool encrypting)
{
    if (!RijndaelSelfTest())
        return false;
    TRijndaelContext context;
    RijndaelInit(context, key.data(), 16, iv.data());
    if (encrypting)
        CfbEncryptBytes(context, bytes.data(), bytes.data(), bytes.size());
    else
        CfbDecryptBytes(context, bytes.data(), bytes.data(), bytes.size());
    return true;
}

QString FileName(const TPath& name)
{
    return PathToQString(name);
}

// The whole file; false when it does not exist; ECryptoError when it cannot be read.
bool ReadWholeFile(const TPath& name, std::vector<uint8_t>& bytes)
{
    QFile file(FileName(name));
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw ECryptoError("Cannot open file \"" + PathToAnsi(name) + "\": " + QStringToAnsi(file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ECryptoError("Cannot read file \"" + PathToAnsi(name) + "\": " + QStringToAnsi(file.errorString()));
    bytes.assign(data.begin(), data.end());
    data.fill('\0');
    return true;
}

void WriteWholeFile(const TPath& name, std::span<const uint8_t> prefix, std::span<const uint8_t> bytes)
{
    QSaveFile file(FileName(name));
    bool ok = file.open(QIODevice::WriteOnly);
    ok = ok && file.write(reinterpret_cast<const char*>(prefix.data()), static_cast<qint64>(prefix.size())) ==
                   static_cast<qint64>(prefix.size());
    ok = ok && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                   static_cast<qint64>(bytes.size());
    if (!ok || !file.commit())
        throw ECryptoError("Cannot write file \"" + PathToAnsi(name) + "\": " + QStringToAnsi(file.errorString()));
}

std::array<uint8_t, kHeaderSize> Header(uint8_t kind)
{
    std::array<uint8_t, kHeaderSize> header{};
    std::memcpy(header.data(), kHeaderMagic.data(), kHeaderMagic.size());
    header[kHeaderSize - 1] = kind;
    return header;
}

bool StartsWithMagic(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kHeaderMagic.size() && std::memcmp(bytes.data(), kHeaderMagic.data(), kHeaderMagic.size()) == 0;
}

int KindOf(std::span<const uint8_t> firstBytes)
{
    if (firstBytes.size() < kHeaderSize || !StartsWithMagic(firstBytes))
        return 0;
    uint8_t kind = firstBytes[kHeaderSize - 1];
    return kind >= 2 && kind <= 4 ? kind : 0;
}

bool EncryptToFile(const TKeyBlock& iv, const TKeyBlock& key, std::vector<uint8_t>& bytes,
                   const TPath& destination)
{
    if (!RunCfb(iv, key, bytes, true))
        return false;
    WriteWholeFile(destination, Header(kWrittenKind), bytes);
    return true;
}

// The deciphered content of source: false when it does not exist, the
// self-test fails or check refuses it.
bool DecryptToBytes(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source, SecretBytes& plain,
                    const TContentCheck& check)
{
    std::vector<uint8_t>& bytes = plain.bytes;
    if (!ReadWholeFile(source, bytes))
        return false;
    int kind = KindOf(bytes);
    if (kind == 2)
        throw ECryptoError("File \"" + PathToAnsi(source)
                           + "\" is enciphered in the legacy single-DES form, which is not supported");
    if (StartsWithMagic(bytes))
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(kHeaderSize, bytes.size())));
    if (!RunCfb(iv, key, bytes, false))
        return false;
    return !check || check(AsText(bytes));
}

std::string UpToZero(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of the pairs of hexadecimal digits from the left, up to the first
// pair that is not one.
std::vector<uint8_t> HexToBytes(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

TKeyBlock ParseKeySetting(const std::string& name, const std::string& text)
{
    TKeyBlock block{};
    std::vector<uint8_t> bytes = HexToBytes(text);
    if (text.size() != 32 || bytes.size() != 16)
        throw ECryptoError("Setting \"Ciphers\\" + name + "\" must be 32 hexadecimal digits");
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

TKeyBlock ReadKeySetting(const char* name, const char* defaultHex)
{
    TZELRegistry registry("\\Software\\Tavrik\\Ciphers", HKEY_CURRENT_USER);
    return ParseKeySetting(name, registry.ReadString(name, defaultHex));
}

} // namespace

TKeyBlock StringToKeyBlock(std::string_view password)
{
    TKeyBlock block;
    block.fill(0xFF);
    std::memcpy(block.data(), password.data(), std::min(password.size(), block.size()));
    return block;
}

TKeyBlock StoredCipherIV(TCipherUse use)
{
    switch (use) {
    case TCipherUse::UserFile:
        return ReadKeySetting("FileIV", "c3e90b7d15f2a86e4d0c97b1e5f3a2d8");
    case TCipherUse::WebServerAccount:
        return ReadKeySetting("WebServerIV", "e17c9a2d40b6f83e5c1d7a92b04f6e3c");
    case TCipherUse::WebProxyPassword:
        return ReadKeySetting("WebProxyIV", "9b2e5f18c7d03a6e4f81b9c2d57e0a36");
    case TCipherUse::LogCollectorPassword:
    case TCipherUse::ServiceDatabasePassword:   // the vector the log analyser's values share
        return ReadKeySetting("LogCollectorIV", "6d3a0f92b8e14c57a0e2d9b6f3187c4e");
    }
    throw std::logic_error("Unknown cipher use");
}

TKeyBlock StoredCipherKey(TCipherUse use)
{
    switch (use) {
    case TCipherUse::UserFile:
        break;
    case TCipherUse::WebServerAccount:
        return ReadKeySetting("WebServerKey", "5ad21f9e7c36b04e81a5d3f96c2e07b9");
    case TCipherUse::WebProxyPassword:
        return ReadKeySetting("WebProxyKey", "3f0e8d6b92c147a5e29d0c6f81b35a7e");
    case TCipherUse::LogCollectorPassword:
        return ReadKeySetting("LogCollectorKey", "a4c81e6f07b93d25e8f1c0a7b5264d9e");
    case TCipherUse::ServiceDatabasePassword:
        return ReadKeySetting("ServiceDatabaseKey", "3f7b1c9e52d04a86b1e7c2f95a0d6e48");
    }
    throw std::logic_error("User files are enciphered under the key of the user's password");
}

bool EncryptFile(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source, const TPath& destination)
{
    SecretBytes plain;
    return ReadWholeFile(source, plain.bytes) && EncryptToFile(iv, key, plain.bytes, destination);
}

bool EncryptStringToFile(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text, const TPath& destination)
{
    SecretBytes plain{{text.begin(), text.end()}};
    return EncryptToFile(iv, key, plain.bytes, destination);
}

std::string EncryptStringToFileContent(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text)
{
    SecretBytes plain{{text.begin(), text.end()}};
    if (!RunCfb(iv, key, plain.bytes, true))
        return {};
    const auto header = Header(kWrittenKind);
    std::string content(header.begin(), header.end());
    content.append(plain.bytes.begin(), plain.bytes.end());
    return content;
}

bool EncryptBufferToFile(const TKeyBlock& iv, const TKeyBlock& key, std::span<const uint8_t> buffer,
                         const TPath& destination)
{
    SecretBytes plain{{buffer.begin(), buffer.end()}};
    return EncryptToFile(iv, key, plain.bytes, destination);
}

std::string EncryptStringToHex(const TKeyBlock& iv, const TKeyBlock& key, std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!RunCfb(iv, key, bytes, true))
        return {};
    std::string hex;
    for (uint8_t b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

bool DecryptFile(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                 const TPath& destination, const TContentCheck& check)
{
    SecretBytes plain;
    if (!DecryptToBytes(iv, key, source, plain, check))
        return false;
    WriteWholeFile(destination, {}, plain.bytes);
    return true;
}

std::string DecryptFileToString(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                                const TContentCheck& check)
{
    SecretBytes plain;
    return DecryptToBytes(iv, key, source, plain, check) ? UpToZero(AsText(plain.bytes)) : std::string();
}

bool DecryptFileToBuffer(const TKeyBlock& iv, const TKeyBlock& key, const TPath& source,
                         std::vector<uint8_t>& buffer, const TContentCheck& check)
{
    SecretBytes plain;
    if (!DecryptToBytes(iv, key, source, plain, check))
        return false;
    buffer = plain.bytes;
    return true;
}

std::string DecryptHexString(const TKeyBlock& iv, const TKeyBlock& key, std::string_view hex, int kind)
{
    if (kind != 4)
        throw ECryptoError("Enciphered texts of kind " + std::to_string(kind) + " are not supported");
    SecretBytes plain{HexToBytes(hex)};
    if (!RunCfb(iv, key, plain.bytes, false))
        return {};
    return UpToZero(AsText(plain.bytes));
}

int GetEncryptedFileKind(const TPath& file)
{
    QFile f(FileName(file));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QByteArray first = f.read(kHeaderSize);
    return KindOf({reinterpret_cast<const uint8_t*>(first.constData()), static_cast<size_t>(first.size())});
}

bool AddEncryptHeader(const TPath& source, const TPath& destination, int kind, int mode)
{
    try {
        std::vector<uint8_t> bytes;
        if (kind < 0 || kind > 255 || !ReadWholeFile(source, bytes))
            return false;
        WriteWholeFile(destination, Header(static_cast<uint8_t>(kind)), bytes);
        return mode != 1 || QFile::remove(FileName(source));
    } catch (const ECryptoError&) {
        return false;
    }
}

int StripEncryptHeader(const TPath& source, const TPath& destination, int mode)
{
    try {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(source, bytes))
            return 0;
        int kind = KindOf(bytes);
        size_t skip = StartsWithMagic(bytes) ? std::min(kHeaderSize, bytes.size()) : 0;
        WriteWholeFile(destination, {}, std::span<const uint8_t>(bytes).subspan(skip));
        if (mode == 1 || mode == 2) {
            if (!QFile::remove(FileName(source)))
                return 0;
            if (mode == 2 && !QFile::rename(FileName(destination), FileName(source)))
                return 0;
        }
        return kind;
    } catch (const ECryptoError&) {
        return 0;
    }
}

TPath TempFileNameOf(const TPath& fileName)
{
    return fileName.WithSuffix(".tmp");
}

uint64_t RandomInt64()
{
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw ECryptoError("No random bytes");
    uint64_t value = 0;
    for (unsigned char b : bytes)
        value = (value << 8) | b;
    return value;
}
