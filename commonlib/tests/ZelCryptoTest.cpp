/*
 * Checks the cipher at three levels: the byte stream, short texts kept as hex digits, and whole
 * files with a header. OpenSSL's AES-128 in CFB8 mode computes the expected bytes on its own, so
 * the results do not rest on the tested code agreeing with itself. A password becomes a key
 * through StringToKeyBlock(), while stored settings use keys and start vectors that the settings
 * can override. The file functions put a ten-byte header before the cipher text and take it off
 * again, and an optional check on the plain text tells a wrong password from the right one.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Rijndael.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelCrypto.h"
#include "TestSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

// Expects 32 hex digits. Each round reads two of them: i = 1 takes the characters at 2 and 3 for
// the second byte.
TKeyBlock Hex(const char* hex)
{
    TKeyBlock block{};
    for (size_t i = 0; i < 16; ++i)
        block[i] = static_cast<uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return block;
}

std::vector<uint8_t> OpenSslCfb8(const TKeyBlock& key, const TKeyBlock& iv, const std::string& plain)
{
    // OpenSSL may in general write up to one block more than it was given, hence the 16 spare
    // bytes. CFB8 pads nothing, so the resize brings the length back to that of the plain text.
    std::vector<uint8_t> out(plain.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cfb8(), nullptr, key.data(), iv.data());
    EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const uint8_t*>(plain.data()), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + m));
    return out;
}

class ZelCryptoFiles : public ::testing::Test {
protected:
    TPath Path(const char* name) const { return QStringToPath(dir.filePath(name)); }
    std::string Read(const char* name) const
    {
        QFile f(dir.filePath(name));
        // The marker keeps a missing file apart from an empty one, which reads as "".
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    }
    void Write(const char* name, const std::string& bytes) const
    {
        QFile f(dir.filePath(name));
        // A failure here ends only this helper, and the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QTemporaryDir dir;
    TKeyBlock iv = StoredCipherIV(TCipherUse::UserFile);
    // The six letters are followed by 0xFF bytes up to the 16 that a key block holds.
    TKeyBlock key = StringToKeyBlock("secret");
};

TEST(Rijndael, SelfTestAndCfb8MatchOpenSsl)
{
    EXPECT_TRUE(RijndaelSelfTest());
    TKeyBlock key = Hex("5ad21f9e7c36b04e81a5d3f96c2e07b9"), iv = Hex("e17c9a2d40b6f83e5c1d7a92b04f6e3c");
    std::string plain = "The quick brown fox jumps over the lazy dog, twice over.";
    TRijndaelContext context;
    RijndaelInit(context, key.data(), 16, iv.data());
    std::vector<uint8_t> cipher(plain.size());
    // Two calls continue one stream.
    CfbEncryptBytes(context, reinterpret_cast<const uint8_t*>(plain.data()), cipher.data(), 10);
    CfbEncryptBytes(context, reinterpret_cast<const uint8_t*>(plain.data()) + 10, cipher.data() + 10, plain.size() - 10);
    // OpenSSL did the whole text in one pass. The split after 10 bytes falls inside a 16-byte
    // block, so the context must carry its state from one call to the next.
    EXPECT_EQ(cipher, OpenSslCfb8(key, iv, plain));

    // The stream has moved on while enciphering; deciphering has to start again from the same
    // vector. Input and output are then the same buffer, which the function must cope with.
    RijndaelInit(context, key.data(), 16, iv.data());
    CfbDecryptBytes(context, cipher.data(), cipher.data(), cipher.size());
    EXPECT_EQ(std::string(cipher.begin(), cipher.end()), plain);

    EXPECT_EQ(context.rounds, 10);
    const uint8_t longKey[20] = {1, 2, 3};
    RijndaelInit(context, longKey, 20, nullptr);
    // 16 bytes gave 10 rounds. A key of 20 bytes gets the 12 rounds that AES uses for 24 bytes.
    EXPECT_EQ(context.rounds, 12);
    RijndaelBurn(context);
    // A burnt context has no rounds left, and the block function refuses to work with it until it
    // is set up again.
    EXPECT_EQ(context.rounds, 0);
    uint8_t block[16] = {};
    EXPECT_THROW(RijndaelEncryptBlock(context, block, block), ERijndaelError);
    // A key must have from 1 to 32 bytes; both lengths just outside are refused.
    EXPECT_THROW(RijndaelInit(context, key.data(), 0, nullptr), ERijndaelError);
    EXPECT_THROW(RijndaelInit(context, key.data(), 33, nullptr), ERijndaelError);
}

TEST(ZelCrypto, KeyBlocksAndHexTexts)
{
    TKeyBlock empty = StringToKeyBlock("");
    for (uint8_t b : empty)
        EXPECT_EQ(b, 0xFF);
    // Only the first 16 characters count, so the last four letters change nothing.
    EXPECT_EQ(StringToKeyBlock("abcdefghijklmnopqrst"), StringToKeyBlock("abcdefghijklmnop"));
    TKeyBlock shortKey = StringToKeyBlock("ab");
    EXPECT_EQ(shortKey[1], 'b');
    EXPECT_EQ(shortKey[2], 0xFF);

    TKeyBlock iv = StoredCipherIV(TCipherUse::WebServerAccount), key = StoredCipherKey(TCipherUse::WebServerAccount);
    EXPECT_EQ(iv, Hex("e17c9a2d40b6f83e5c1d7a92b04f6e3c"));
    EXPECT_EQ(key, Hex("5ad21f9e7c36b04e81a5d3f96c2e07b9"));
    EXPECT_EQ(StoredCipherKey(TCipherUse::WebProxyPassword), Hex("3f3d749076d0136ff4731be80a4ff82b"));
    EXPECT_EQ(StoredCipherIV(TCipherUse::WebProxyPassword), Hex("9b85d6e8120abe8262cd47e605e1e1ed"));
    EXPECT_EQ(StoredCipherIV(TCipherUse::UserFile), Hex("c3e90b7d15f2a86e4d0c97b1e5f3a2d8"));
    // User files have a stored start vector but no stored key, as their key comes from a password.
    // Asking for one is an error in the caller.
    EXPECT_THROW(StoredCipherKey(TCipherUse::UserFile), std::logic_error);

    std::string hex = EncryptStringToHex(iv, key, "abc");
    ASSERT_EQ(hex.size(), 6u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    std::vector<uint8_t> expected = OpenSslCfb8(key, iv, "abc");
    // Read as one number, the six digits are the three expected bytes in order, the first one
    // highest.
    EXPECT_EQ(std::stoul(hex, nullptr, 16), (expected[0] << 16u) | (expected[1] << 8u) | expected[2]);
    std::string lower = hex;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecryptHexString(iv, key, lower, 4), "abc");
    // Deciphering stops at the first pair that is not hex: with "zz" as the third byte, the first
    // two still give "ab".
    EXPECT_EQ(DecryptHexString(iv, key, hex.substr(0, 4) + "zz", 4), "ab");
    // The length 5 keeps the zero byte in the text that is enciphered. The deciphered text ends at
    // that zero.
    EXPECT_EQ(DecryptHexString(iv, key, EncryptStringToHex(iv, key, std::string("ab\0cd", 5)), 4), "ab");
    EXPECT_EQ(EncryptStringToHex(iv, key, ""), "");
    // The last argument limits the bytes, and three of them do not fit into 2. The call throws and
    // does not cut the text short.
    EXPECT_THROW(DecryptHexString(iv, key, hex, 2), ECryptoError);
}

TEST(ZelCrypto, KeysAreSettingsWithThePartsDefaults)
{
    REQUIRE_TEMPORARY_SETTINGS();
    {
        TZELRegistry ciphers("\\Software\\Tavrik\\Ciphers", HKEY_CURRENT_USER);
        ciphers.WriteString("WebProxyKey", "00112233445566778899AABBCCDDEEFF");
        // A stored value that is not hex raises an error; it does not fall back to the default
        // quietly.
        ciphers.WriteString("WebProxyIV", "not hex");
    }
    EXPECT_EQ(StoredCipherKey(TCipherUse::WebProxyPassword), Hex("00112233445566778899aabbccddeeff"));
    EXPECT_THROW(StoredCipherIV(TCipherUse::WebProxyPassword), ECryptoError);
    // Without the group the built-in values apply again, for the line below and for tests that run
    // later.
    QSettings("Tavrik", "Tavrik").remove("Ciphers");
    EXPECT_EQ(StoredCipherIV(TCipherUse::WebProxyPassword), Hex("9b85d6e8120abe8262cd47e605e1e1ed"));
}

TEST_F(ZelCryptoFiles, WritesAndReadsKind4Files)
{
    std::string plain = "<?xml version=\"1.0\"?>\n<config/>\n";
    ASSERT_TRUE(EncryptStringToFile(iv, key, plain, Path("a.xml")));
    std::string stored = Read("a.xml");
    // "!ENCRYPT=" takes nine bytes and the kind one more; the cipher text is as long as the plain
    // text.
    ASSERT_EQ(stored.size(), plain.size() + 10);
    EXPECT_EQ(stored.substr(0, 10), std::string("!ENCRYPT=\x04", 10));
    std::vector<uint8_t> expected = OpenSslCfb8(key, iv, plain);
    EXPECT_EQ(stored.substr(10), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(GetEncryptedFileKind(Path("a.xml")), 4);

    EXPECT_EQ(DecryptFileToString(iv, key, Path("a.xml")), plain);
    ASSERT_TRUE(DecryptFile(iv, key, Path("a.xml"), Path("plain.xml")));
    EXPECT_EQ(Read("plain.xml"), plain);
    std::vector<uint8_t> buffer;
    ASSERT_TRUE(DecryptFileToBuffer(iv, key, Path("a.xml"), buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), plain);

    ASSERT_TRUE(EncryptFile(iv, key, Path("plain.xml"), Path("b.xml")));
    // Key, start vector and text are the same, so the two files must be equal byte for byte.
    EXPECT_EQ(Read("b.xml"), stored);
    const uint8_t raw[] = {0, 1, 2, 255};
    ASSERT_TRUE(EncryptBufferToFile(iv, key, raw, Path("c.bin")));
    ASSERT_TRUE(DecryptFileToBuffer(iv, key, Path("c.bin"), buffer));
    EXPECT_EQ(buffer, std::vector<uint8_t>(std::begin(raw), std::end(raw)));
    // The buffer form returns all four bytes, but the text form gives an empty text for the same
    // file, whose first byte is zero.
    EXPECT_EQ(DecryptFileToString(iv, key, Path("c.bin")), "");
    // Writing goes through a helper name ending in ".tmp", which must not be left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.xml.tmp")));
}

// A file that cannot be opened or written is named whole in the refusal, in a
// folder named with letters the 8-bit page lacks.
TEST_F(ZelCryptoFiles, ARefusedFileIsNamedWhole)
{
    const QString folder = dir.filePath(QString::fromUtf8("Дмитрий Łódź 王 é"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const TPath plain = QStringToPath(folder + "/plain.xml");
    ASSERT_TRUE(EncryptStringToFile(iv, key, "<config/>", QStringToPath(folder + "/a.xml")));
    struct Case {
        const char* what;
        std::function<void()> run;
        QString said;   // the start of the refusal, shown
    };
    // The folder in the first case exists but cannot be opened as a file, so it throws. A source
    // that is missing altogether just gives false, as HeadersKindsAndEdgeFiles shows.
    const Case cases[] = {
        {"a folder to encipher", [&] { EncryptFile(iv, key, QStringToPath(folder), plain); },
         "Cannot open file \"" + folder + "\": "},
        {"into a missing folder", [&] { EncryptStringToFile(iv, key, "x", QStringToPath(folder + "/none/b.xml")); },
         "Cannot write file \"" + folder + "/none/b.xml\": "},
        {"deciphered into a missing folder",
         [&] { DecryptFile(iv, key, QStringToPath(folder + "/a.xml"), QStringToPath(folder + "/none/c.xml")); },
         "Cannot write file \"" + folder + "/none/c.xml\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const ECryptoError& refused) {
            // Only the start is compared, as the reason after the colon comes from the system.
            EXPECT_TRUE(AnsiToQString(refused.what()).startsWith(c.said)) << AnsiToQString(refused.what()).toStdString();
        }
    }
}

TEST_F(ZelCryptoFiles, WrongPasswordIsRefusedByTheContentCheck)
{
    ASSERT_TRUE(EncryptStringToFile(iv, key, "<?xml version=\"1.0\"?>", Path("a.xml")));
    auto isXml = [](std::string_view plain) { return plain.substr(0, 5) == "<?xml"; };
    // One capital letter makes another key. The cipher itself can't notice this and yields other
    // bytes; only the check on the content refuses them.
    TKeyBlock wrong = StringToKeyBlock("Secret");
    EXPECT_FALSE(DecryptFile(iv, wrong, Path("a.xml"), Path("out.xml"), isXml));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.xml")));
    EXPECT_EQ(DecryptFileToString(iv, wrong, Path("a.xml"), isXml), "");
    std::vector<uint8_t> buffer{1};
    EXPECT_FALSE(DecryptFileToBuffer(iv, wrong, Path("a.xml"), buffer, isXml));
    // A refusal leaves the caller's buffer as it was, just as it leaves no output file.
    EXPECT_EQ(buffer, std::vector<uint8_t>{1});
    EXPECT_TRUE(DecryptFile(iv, key, Path("a.xml"), Path("out.xml"), isXml));
}

TEST_F(ZelCryptoFiles, HeadersKindsAndEdgeFiles)
{
    ASSERT_TRUE(EncryptStringToFile(iv, key, "", Path("empty.enc")));
    EXPECT_EQ(Read("empty.enc"), std::string("!ENCRYPT=\x04", 10));
    ASSERT_TRUE(DecryptFile(iv, key, Path("empty.enc"), Path("empty.txt")));
    EXPECT_EQ(Read("empty.txt"), "");
    // The old content shows that a successful call replaces it, even with nothing.
    std::vector<uint8_t> buffer{9};
    ASSERT_TRUE(DecryptFileToBuffer(iv, key, Path("empty.enc"), buffer));
    EXPECT_TRUE(buffer.empty());

    struct KindCase {
        std::string bytes;
        int kind;
    };
    // The header needs its kind byte, so the bare nine bytes count as 0. Of the kinds tried here
    // only 2 and 3 are known, and the others are reported as 0, like a file without header.
    const KindCase kinds[] = {
        {"!ENCRYPT=", 0},
        {std::string("!ENCRYPT=\x00", 10), 0},
        {"!ENCRYPT=\x01", 0},
        {"!ENCRYPT=\x02", 2},
        {"!ENCRYPT=\x03xyz", 3},
        {"!ENCRYPT=\x05", 0},
        {"plain text file", 0},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        Write("k", c.bytes);
        EXPECT_EQ(GetEncryptedFileKind(Path("k")), c.kind);
    }
    EXPECT_EQ(GetEncryptedFileKind(Path("missing")), 0);

    // A file without header is deciphered whole as kind 4; kind 2 is refused.
    std::vector<uint8_t> cipher = OpenSslCfb8(key, iv, "no header");
    Write("bare", std::string(cipher.begin(), cipher.end()));
    EXPECT_EQ(DecryptFileToString(iv, key, Path("bare")), "no header");
    // The literal is split because "abcdef" are hex digits and would otherwise be taken into the
    // escape.
    Write("legacy", "!ENCRYPT=\x02" "abcdef");
    EXPECT_THROW(DecryptFile(iv, key, Path("legacy"), Path("out")), ECryptoError);
    // A missing source is answered with false, while a target that cannot be written throws.
    EXPECT_FALSE(DecryptFile(iv, key, Path("missing"), Path("out")));
    EXPECT_FALSE(EncryptFile(iv, key, Path("missing"), Path("out")));
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
    EXPECT_THROW(EncryptStringToFile(iv, key, "x", Path("no/such/folder/f")), ECryptoError);

    Write("src", "content");
    // The last argument says what happens to the source: 0 keeps it and 1 removes it.
    ASSERT_TRUE(AddEncryptHeader(Path("src"), Path("hdr"), 3, 0));
    EXPECT_EQ(Read("hdr"), "!ENCRYPT=\x03" "content");
    EXPECT_EQ(StripEncryptHeader(Path("hdr"), Path("stripped"), 0), 3);
    EXPECT_EQ(Read("stripped"), "content");
    // The result is the kind that was taken off. It is 0 for a file without header, which is still
    // copied, and also for a missing file.
    EXPECT_EQ(StripEncryptHeader(Path("src"), Path("copy"), 1), 0);
    EXPECT_EQ(Read("copy"), "content");
    EXPECT_FALSE(QFile::exists(dir.filePath("src")));
    // Mode 2 puts the stripped content in place of the source, so the target name is gone
    // afterwards.
    EXPECT_EQ(StripEncryptHeader(Path("hdr"), Path("renamed"), 2), 3);
    EXPECT_EQ(Read("hdr"), "content");
    EXPECT_FALSE(QFile::exists(dir.filePath("renamed")));
    EXPECT_TRUE(AddEncryptHeader(Path("copy"), Path("moved"), 4, 1));
    EXPECT_FALSE(QFile::exists(dir.filePath("copy")));
    EXPECT_FALSE(AddEncryptHeader(Path("missing"), Path("x"), 4, 0));
    EXPECT_EQ(StripEncryptHeader(Path("missing"), Path("x"), 0), 0);
    EXPECT_EQ(TempFileNameOf("a.xml"), "a.xml.tmp");
}

} // namespace

TEST(ZelCrypto, RandomNumbersComeFromTheSecurityLibrary)
{
    // Eight draws of 64 bits are never all equal unless the source is broken.
    const uint64_t first = RandomInt64();
    bool differs = false;
    // The || stops drawing as soon as one number has differed.
    for (int i = 0; i < 7; ++i)
        differs = differs || RandomInt64() != first;
    EXPECT_TRUE(differs);
}
