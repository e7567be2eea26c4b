/*
 * Drives the cipher members through function pointers, then the buffer and file functions that
 * wrap a member and can append or check a CRC trailer, and last the random fill. One table of
 * encrypt and decrypt pairs feeds the round-trip and wrong-key tests, with keys, IVs and
 * plaintexts taken from a repeatable byte pattern. Lengths are in-out values: a call is offered
 * room and reports back the bytes written or the room it needs. The fixture initialises the
 * library before each of its tests, because several members refuse to work until then. That
 * earlier state is checked in a child process.
 */
#include "securechannel/cipher.h"

#include "securechannel/crc32.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/str.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace sctest;

namespace {

using Bytes = std::vector<unsigned char>;

// Reserves one byte more than the digits need, then cuts the buffer to the count that
// str_fromhex_t returns: 32 digits reserve 17 bytes and leave 16 after a full decode. A negative
// return would turn into a huge size_t and make resize throw.
Bytes hex(const char* text)
{
    Bytes out(strlen(text) / 2 + 1);
    out.resize(static_cast<size_t>(str_fromhex_t(out.data(), text)));
    return out;
}

// The term i >> 8 moves the sequence on by one every 256 bytes, so far apart stretches don't
// repeat: with seed 1, byte 0 is 17 and byte 256 is 18. For one seed a shorter pattern is a prefix
// of a longer one, while another seed gives other bytes.
Bytes pattern(size_t n, unsigned seed = 1)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>((i * 31 + seed * 17 + (i >> 8)) & 0xFF);
    return out;
}

// The two lengths are what the tests pass, not the limits of the cipher. Blowfish, for instance,
// is listed with keys of 5, 7, 16 and 32 bytes.
struct Member {
    const char* name;
    fwcrypto_cipher_fn encrypt;
    fwcrypto_cipher_fn decrypt;
    size_t keyLen;
    size_t ivLen;
};

// Pastes both function names from the two words, so a pair cannot mix algorithms: MEMBER(aes, cbc,
// 16, 16) yields "aes_cbc", fwcrypto_aes_encrypt_cbc, fwcrypto_aes_decrypt_cbc, 16 and 16.
#define MEMBER(alg, mode, key, iv) {#alg "_" #mode, fwcrypto_##alg##_encrypt_##mode, fwcrypto_##alg##_decrypt_##mode, key, iv}
// The AES rows spread key lengths of 16, 24 and 32 bytes over the modes. A pair added here enters
// three tests, and so must change a non-empty plaintext and notice a key whose first byte differs.
const Member kCipherMembers[] = {
    MEMBER(aes, ecb, 16, 16), MEMBER(aes, cbc, 16, 16), MEMBER(aes, cfb, 24, 16), MEMBER(aes, ofb, 32, 16),
    MEMBER(aes, cfb8, 16, 16), MEMBER(des, ecb, 8, 8),  MEMBER(des, cbc, 8, 8),   MEMBER(des, cfb, 8, 8),
    MEMBER(des, ofb, 8, 8),    MEMBER(des, cfb8, 8, 8), MEMBER(3des, ecb, 16, 8), MEMBER(3des, cbc, 16, 8),
    MEMBER(3des, cfb, 16, 8),  MEMBER(3des, ofb, 16, 8), MEMBER(bf, ecb, 7, 8),   MEMBER(bf, cbc, 16, 8),
    MEMBER(bf, cfb, 32, 8),    MEMBER(bf, ofb, 5, 8),
};
#undef MEMBER

// Returns the member's code and leaves out empty on failure, so a caller can't compare stale
// bytes. An empty iv goes in as a null pointer. Since out is refilled before in is read, the two
// must be different vectors.
int run(fwcrypto_cipher_fn fn, const Bytes& in, Bytes& out, const Bytes& key, const Bytes& iv)
{
    // Padding adds at most one block of 16 bytes, so 64 spare bytes keep the room check out of
    // tests that are about something else.
    out.assign(in.size() + 64, 0);
    size_t len = out.size();
    int rc = fn(in.data(), in.size(), out.data(), &len, key.data(), key.size(), iv.empty() ? nullptr : iv.data(),
                iv.size());
    out.resize(rc == 0 ? len : 0);
    return rc;
}

class CipherTest : public ::testing::Test {
protected:
    // Before initialisation some members answer FWCRYPTO_CIPHER_KIND, which would fail the tests
    // below. The null argument names no certificate-authority file, as ciphers need none.
    void SetUp() override { fw_libcrypto_init(nullptr); }
    TempDir dir;
};

} // namespace

TEST_F(CipherTest, KnownAnswers)
{
    // NIST SP 800-38A and FIPS 81 vectors: the first output bytes of each member.
    const char* nistKey = "2b7e151628aed2a6abf7158809cf4f3c";
    const char* nistIv = "000102030405060708090a0b0c0d0e0f";
    const char* nistPlain = "6bc1bee22e409f96e93d7e117393172a";
    struct Case {
        const char* what;
        fwcrypto_cipher_fn fn;
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipher;
    };
    // CFB and OFB share their expected block because both XOR the first plaintext block with the
    // enciphered IV. CFB8 agrees with them in its first byte, 3b, and parts from the second on,
    // since it feeds back one byte at a time.
    const Case cases[] = {
        {"AES-128-ECB", fwcrypto_aes_encrypt_ecb, nistKey, "", nistPlain, "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"AES-128-CBC", fwcrypto_aes_encrypt_cbc, nistKey, nistIv, nistPlain, "7649abac8119b246cee98e9b12e9197d"},
        {"AES-128-CFB", fwcrypto_aes_encrypt_cfb, nistKey, nistIv, nistPlain, "3b3fd92eb72dad20333449f8e83cfb4a"},
        {"AES-128-OFB", fwcrypto_aes_encrypt_ofb, nistKey, nistIv, nistPlain, "3b3fd92eb72dad20333449f8e83cfb4a"},
        {"AES-128-CFB8", fwcrypto_aes_encrypt_cfb8, nistKey, nistIv, "6bc1", "3b79"},
        {"AES-192-ECB", fwcrypto_aes_encrypt_ecb, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "", nistPlain,
         "bd334f1d6e45f25ff712a214571fa5cc"},
        {"AES-256-ECB", fwcrypto_aes_encrypt_ecb,
         "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "", nistPlain,
         "f3eed1bdb5d2a03c064b5a7e3db181f8"},
        {"DES-ECB", fwcrypto_des_encrypt_ecb, "133457799bbcdff1", "", "0123456789abcdef", "85e813540f0ab405"},
        {"DES-CBC", fwcrypto_des_encrypt_cbc, "0123456789abcdef", "1234567890abcdef",
         "4e6f772069732074", "e5c7cdde872bf27c"},
        {"no cipher", fwcrypto_null_encrypt_cbc, "", "", "00ff10", "00ff10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        ASSERT_EQ(run(c.fn, hex(c.plain), out, hex(c.key), hex(c.iv)), FWCRYPTO_CIPHER_OK);
        Bytes expected = hex(c.cipher);
        // Block modes append padding, so the output may be longer than the vector. This check has
        // to stop the case first, as the prefix taken next would otherwise run past the end of a
        // short output.
        ASSERT_GE(out.size(), expected.size());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(expected.size())), expected);
    }
}

TEST_F(CipherTest, EveryMemberRoundTrips)
{
    for (const Member& m : kCipherMembers) {
        // The lengths sit on and around the 8-byte and 16-byte block sizes, where padding changes
        // from a part block to a whole extra one. 1000 is a multiple of 8 but not of 16.
        for (size_t len : {0, 1, 7, 8, 15, 16, 17, 1000}) {
            SCOPED_TRACE(std::string(m.name) + " length " + std::to_string(len));
            Bytes plain = pattern(len), key = pattern(m.keyLen, 2), iv = pattern(m.ivLen, 3), sealed, opened;
            ASSERT_EQ(run(m.encrypt, plain, sealed, key, iv), FWCRYPTO_CIPHER_OK);
            // Nothing can differ in an empty plaintext, so the comparison starts at one byte. The
            // inputs are fixed, so the outcome for a single byte is the same on each run and not a
            // matter of chance.
            if (len > 0) {
                EXPECT_NE(sealed, plain);
            }
            ASSERT_EQ(run(m.decrypt, sealed, opened, key, iv), FWCRYPTO_CIPHER_OK);
            EXPECT_EQ(opened, plain);
        }
    }
}

TEST_F(CipherTest, RoomKeyAndIvLimits)
{
    Bytes in = pattern(16), key16 = pattern(16), out(64);
    // Padding a full 16-byte input adds a whole block, so 32 bytes are needed. Offering 31 is the
    // closest miss, and the refused call writes the needed size into len.
    size_t len = 31;
    EXPECT_EQ(fwcrypto_aes_encrypt_cbc(in.data(), 16, out.data(), &len, key16.data(), 16, nullptr, 0),
              FWCRYPTO_CIPHER_ROOM);
    EXPECT_EQ(len, 32u);
    // CFB adds no padding, yet the room asked for is one byte more than the input: 16 bytes need
    // 17.
    len = 16;
    EXPECT_EQ(fwcrypto_aes_encrypt_cfb(in.data(), 16, out.data(), &len, key16.data(), 16, nullptr, 0),
              FWCRYPTO_CIPHER_ROOM);
    EXPECT_EQ(len, 17u);
    // The member without a cipher is content with exactly the input length and accepts a null key.
    len = 16;
    EXPECT_EQ(fwcrypto_null_encrypt_ecb(in.data(), 16, out.data(), &len, nullptr, 0, nullptr, 0), FWCRYPTO_CIPHER_OK);

    // A 20-byte key is AES-192 with the key zero-padded to 24 bytes.
    Bytes key20 = pattern(20), key24 = key20, a, b;
    key24.resize(24, 0);
    ASSERT_EQ(run(fwcrypto_aes_encrypt_ecb, in, a, key20, {}), FWCRYPTO_CIPHER_OK);
    ASSERT_EQ(run(fwcrypto_aes_encrypt_ecb, in, b, key24, {}), FWCRYPTO_CIPHER_OK);
    EXPECT_EQ(a, b);
    Bytes key16padded = key16;
    // Shortens the copy to the first 12 key bytes. The second resize brings it back to 16 with
    // four zero bytes, which shows that the padding rule also holds below the smallest AES key
    // size.
    key16padded.resize(12);
    ASSERT_EQ(run(fwcrypto_aes_encrypt_ecb, in, a, key16padded, {}), FWCRYPTO_CIPHER_OK);
    key16padded.resize(16, 0);
    ASSERT_EQ(run(fwcrypto_aes_encrypt_ecb, in, b, key16padded, {}), FWCRYPTO_CIPHER_OK);
    EXPECT_EQ(a, b);

    struct Case {
        const char* what;
        fwcrypto_cipher_fn fn;
        size_t keyLen;
        size_t ivLen;
        int expected;
    };
    // Each row goes one byte past a limit: 32 key and 16 IV bytes for AES, 8 and 8 for DES, 16 key
    // bytes for 3DES and 32 for Blowfish.
    const Case cases[] = {
        {"AES 33-byte key", fwcrypto_aes_encrypt_cbc, 33, 16, FWCRYPTO_CIPHER_KEY_LONG},
        {"AES 17-byte IV", fwcrypto_aes_encrypt_cbc, 16, 17, FWCRYPTO_CIPHER_IV_LONG},
        {"DES 9-byte key", fwcrypto_des_encrypt_cbc, 9, 8, FWCRYPTO_CIPHER_KEY_LONG},
        {"DES 9-byte IV", fwcrypto_des_encrypt_cbc, 8, 9, FWCRYPTO_CIPHER_IV_LONG},
        {"3DES 17-byte key", fwcrypto_3des_encrypt_cbc, 17, 8, FWCRYPTO_CIPHER_KEY_LONG},
        {"Blowfish 33-byte key", fwcrypto_bf_encrypt_cbc, 33, 8, FWCRYPTO_CIPHER_KEY_LONG},
    };
    // Serves as key and IV in turn, so it must cover the longest length in the table, 33.
    Bytes big = pattern(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Offered afresh for each case, because a call may have overwritten len and the next would
        // then see less room.
        len = out.size();
        EXPECT_EQ(c.fn(in.data(), in.size(), out.data(), &len, big.data(), c.keyLen, big.data(), c.ivLen), c.expected);
    }
    len = out.size();
    // A null input with a non-zero length is an error, and so is an absent key for a real cipher.
    EXPECT_EQ(fwcrypto_aes_encrypt_cbc(nullptr, 4, out.data(), &len, key16.data(), 16, nullptr, 0),
              FWCRYPTO_CIPHER_ERROR);
    EXPECT_EQ(fwcrypto_aes_encrypt_cbc(in.data(), 16, out.data(), &len, nullptr, 0, nullptr, 0),
              FWCRYPTO_CIPHER_ERROR);
    // A wrong padding on deciphering fails.
    len = out.size();
    // The input is a fixed pattern that was never enciphered. Random bytes would now and then
    // decipher to valid padding, about once in 256 tries, and make this check unsteady.
    EXPECT_EQ(fwcrypto_aes_decrypt_cbc(in.data(), 16, out.data(), &len, key16.data(), 16, nullptr, 0),
              FWCRYPTO_CIPHER_ERROR);
}

// The library kind never returns to "not initialised", so this runs in a process of its own.
bool onlySomeMembersWorkBeforeInitialisation()
{
    Bytes in = pattern(16), key24 = pattern(24), key16(key24.begin(), key24.begin() + 16), key8(key16.begin(), key16.begin() + 8),
          out;
    bool before = run(fwcrypto_aes_encrypt_ecb, in, out, key16, {}) == FWCRYPTO_CIPHER_KIND &&
                  run(fwcrypto_aes_encrypt_cbc, in, out, key16, {}) == FWCRYPTO_CIPHER_OK &&
                  run(fwcrypto_aes_encrypt_cbc, in, out, key24, {}) == FWCRYPTO_CIPHER_KIND &&
                  run(fwcrypto_3des_encrypt_cbc, in, out, key16, {}) == FWCRYPTO_CIPHER_KIND &&
                  run(fwcrypto_bf_encrypt_cbc, in, out, key16, {}) == FWCRYPTO_CIPHER_KIND &&
                  run(fwcrypto_des_encrypt_cfb8, in, out, key8, {}) == FWCRYPTO_CIPHER_OK;
    fw_libcrypto_init(nullptr);
    return before && run(fwcrypto_aes_encrypt_ecb, in, out, key16, {}) == FWCRYPTO_CIPHER_OK &&
           run(fwcrypto_bf_encrypt_cbc, in, out, key16, {}) == FWCRYPTO_CIPHER_OK;
}

TEST(CipherKind, BeforeInitialisationOnlySomeMembersWork)
{
    // The threadsafe style starts the test program anew for the child. The fast style forks, and
    // the child would inherit a library that an earlier test had already initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(onlySomeMembersWorkBeforeInitialisation() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(CipherTest, BufferTrailerCarriesTheComplementedCrcBigEndian)
{
    Bytes plain = pattern(100), key = pattern(16), iv = pattern(16, 9);
    Bytes sealed(200);
    size_t len = 100 + 16 + 4 - 1;   // below block + input + 4
    EXPECT_EQ(cipher_bufftobuff(plain.data(), plain.size(), sealed.data(), &len, key.data(), 16, iv.data(), 16, 0,
                                CIPHER_CRC_APPEND, fwcrypto_aes_encrypt_cbc),
              FWCRYPTO_CIPHER_ROOM);
    // The room asked for is an upper bound, 16 + 100 + 4 = 120. The real output is shorter: 104
    // bytes plus 8 of padding make 112.
    EXPECT_EQ(len, 120u);
    // Here len still holds the 120 reported by the refused call, so this also proves that the
    // reported size is enough.
    ASSERT_EQ(cipher_bufftobuff(plain.data(), plain.size(), sealed.data(), &len, key.data(), 16, iv.data(), 16, 0,
                                CIPHER_CRC_APPEND, fwcrypto_aes_encrypt_cbc),
              FWCRYPTO_CIPHER_OK);
    sealed.resize(len);

    Bytes opened;
    // Deciphers with the bare member, not the checking function, so that the four trailer bytes
    // stay visible after the 100 bytes of plaintext.
    ASSERT_EQ(run(fwcrypto_aes_decrypt_cbc, sealed, opened, key, iv), FWCRYPTO_CIPHER_OK);
    ASSERT_EQ(opened.size(), 104u);
    // compute_crc32 returns the register without the final inversion, which is the complement of
    // the usual CRC-32. A register of 0xCADBBE3D would be stored as CA DB BE 3D.
    uint32_t crc = compute_crc32(plain.data(), plain.size());
    EXPECT_EQ(Bytes(opened.begin() + 100, opened.end()),
              (Bytes{static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                     static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)}));
}

TEST_F(CipherTest, BuffersAndFilesRoundTripWithEveryMember)
{
    for (const Member& m : kCipherMembers) {
        // With the four trailer bytes added, 16382 puts two of them on each side of offset 16384,
        // 16384 starts the trailer exactly there, and 2 * 16384 + 2 leaves two bytes of plaintext
        // in front of it after the second multiple.
        for (size_t len : {0, 3, 16382, 16384, 2 * 16384 + 2}) {
            for (int crc : {0, 1}) {
                SCOPED_TRACE(std::string(m.name) + " length " + std::to_string(len) + " crc " + std::to_string(crc));
                Bytes plain = pattern(len), key = pattern(m.keyLen, 4), iv = pattern(m.ivLen, 5);
                std::string plainPath = dir.file("plain"), sealedPath = dir.file("sealed"),
                            openedPath = dir.file("opened");
                writeFile(plainPath, std::string(plain.begin(), plain.end()));

                ASSERT_EQ(cipher_filetofile(plainPath.c_str(), sealedPath.c_str(), key.data(), key.size(), iv.data(),
                                            iv.size(), 0, crc, m.encrypt),
                          FWCRYPTO_CIPHER_OK);
                std::string sealedFile = readFile(sealedPath);
                Bytes sealed(len + 64);
                size_t sealedLen = sealed.size();
                ASSERT_EQ(cipher_bufftobuff(plain.data(), plain.size(), sealed.data(), &sealedLen, key.data(),
                                            key.size(), iv.data(), iv.size(), 0, crc, m.encrypt),
                          FWCRYPTO_CIPHER_OK);
                // Key, IV and data are equal, so the file and buffer paths must agree byte for
                // byte. The steps below then cross over, opening the sealed file into a buffer and
                // the sealed buffer into a file.
                EXPECT_EQ(std::string(sealed.begin(), sealed.begin() + static_cast<long>(sealedLen)), sealedFile);

                // Sealing and opening use different modes: what was appended has to be checked and
                // removed, or the four trailer bytes would remain at the end of the plaintext.
                int check = crc ? CIPHER_CRC_CHECK : CIPHER_CRC_NONE;
                Bytes opened(sealedLen + 1);
                size_t openedLen = opened.size();
                ASSERT_EQ(cipher_filetobuff(sealedPath.c_str(), opened.data(), &openedLen, key.data(), key.size(),
                                            iv.data(), iv.size(), 0, check, m.decrypt),
                          FWCRYPTO_CIPHER_OK);
                EXPECT_EQ(Bytes(opened.begin(), opened.begin() + static_cast<long>(openedLen)), plain);
                ASSERT_EQ(cipher_bufftofile(sealed.data(), sealedLen, openedPath.c_str(), key.data(), key.size(),
                                            iv.data(), iv.size(), 0, check, m.decrypt),
                          FWCRYPTO_CIPHER_OK);
                EXPECT_EQ(readFile(openedPath), std::string(plain.begin(), plain.end()));
            }
        }
    }
}

TEST_F(CipherTest, WrongKeyIsRefusedAndLeavesTheOutputFileAlone)
{
    for (const Member& m : kCipherMembers) {
        SCOPED_TRACE(m.name);
        Bytes plain = pattern(5000), key = pattern(m.keyLen, 6), wrong = key, iv = pattern(m.ivLen, 7);
        // Flips the top bit, since DES ignores the lowest bit of each key byte as parity. Flipping
        // that one would leave the same DES key, and the wrong key would open the data.
        wrong[0] ^= 0x80;
        Bytes sealed(6000);
        size_t sealedLen = sealed.size();
        ASSERT_EQ(cipher_bufftobuff(plain.data(), plain.size(), sealed.data(), &sealedLen, key.data(), key.size(),
                                    iv.data(), iv.size(), 0, CIPHER_CRC_APPEND, m.encrypt),
                  FWCRYPTO_CIPHER_OK);

        // The 0xAA filling tells untouched bytes from wiped ones. After the refusal each byte must
        // be one or the other, so no deciphered data is left behind.
        Bytes opened(sealedLen, 0xAA);
        size_t openedLen = opened.size();
        int rc = cipher_bufftobuff(sealed.data(), sealedLen, opened.data(), &openedLen, wrong.data(), wrong.size(),
                                   iv.data(), iv.size(), 0, CIPHER_CRC_CHECK, m.decrypt);
        // In ECB and CBC a wrong key mostly shows up as bad padding, which is the general error.
        // CFB, OFB and CFB8 have no padding, so there the CRC is what catches it.
        EXPECT_TRUE(rc == FWCRYPTO_CIPHER_CRC || rc == FWCRYPTO_CIPHER_ERROR) << rc;
        EXPECT_EQ(openedLen, 0u);
        for (size_t i = 0; i < opened.size(); ++i)
            ASSERT_TRUE(opened[i] == 0 || opened[i] == 0xAA) << "plaintext left at " << i;

        std::string keep = dir.file("keep");
        // Gives the target some content beforehand, so that a file emptied or replaced before the
        // check has finished would be noticed.
        writeFile(keep, "previous content");
        rc = cipher_bufftofile(sealed.data(), sealedLen, keep.c_str(), wrong.data(), wrong.size(), iv.data(),
                               iv.size(), 0, CIPHER_CRC_CHECK, m.decrypt);
        EXPECT_TRUE(rc == FWCRYPTO_CIPHER_CRC || rc == FWCRYPTO_CIPHER_ERROR) << rc;
        EXPECT_EQ(readFile(keep), "previous content");
    }
}

TEST_F(CipherTest, BufferAndFileErrors)
{
    Bytes in = pattern(10), key = pattern(16), out(64);
    struct Case {
        const char* what;
        int crcMode;
        fwcrypto_cipher_fn member;
        size_t keyLen;
        int expected;
    };
    // The no-cipher member works when called directly but is not accepted by the buffer functions.
    // CRC modes are tried on both sides of the valid range.
    const Case cases[] = {
        {"no-cipher member", 0, fwcrypto_null_encrypt_cbc, 16, FWCRYPTO_CIPHER_NOT_MEMBER},
        {"no member", 0, nullptr, 16, FWCRYPTO_CIPHER_NOT_MEMBER},
        {"CRC mode 3", 3, fwcrypto_aes_encrypt_cbc, 16, FWCRYPTO_CIPHER_CRC_MODE},
        {"CRC mode -1", -1, fwcrypto_aes_encrypt_cbc, 16, FWCRYPTO_CIPHER_CRC_MODE},
        {"key too long", 0, fwcrypto_aes_encrypt_cbc, 40, FWCRYPTO_CIPHER_KEY_LONG},
    };
    Bytes bigKey = pattern(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t len = out.size();
        EXPECT_EQ(cipher_bufftobuff(in.data(), in.size(), out.data(), &len, bigKey.data(), c.keyLen, nullptr, 0, 0,
                                    c.crcMode, c.member),
                  c.expected);
    }

    // Plaintext shorter than the trailer fails the check.
    Bytes sealed;
    // The padding is right here, so deciphering succeeds with 3 bytes. That is one less than the
    // trailer, and the refusal comes from the CRC step.
    ASSERT_EQ(run(fwcrypto_aes_encrypt_cbc, Bytes{1, 2, 3}, sealed, key, {}), FWCRYPTO_CIPHER_OK);
    size_t len = out.size();
    EXPECT_EQ(cipher_bufftobuff(sealed.data(), sealed.size(), out.data(), &len, key.data(), 16, nullptr, 0, 0,
                                CIPHER_CRC_CHECK, fwcrypto_aes_decrypt_cbc),
              FWCRYPTO_CIPHER_CRC);

    std::string missing = dir.file("missing");
    EXPECT_EQ(cipher_filetofile(missing.c_str(), dir.file("out").c_str(), key.data(), 16, nullptr, 0, 0, 0,
                                fwcrypto_aes_encrypt_cbc),
              FWCRYPTO_CIPHER_ERROR);
    // The parent folder does not exist, so the output cannot be created.
    EXPECT_EQ(cipher_bufftofile(in.data(), in.size(), dir.file("no/such/folder").c_str(), key.data(), 16, nullptr,
                                0, 0, 0, fwcrypto_aes_encrypt_cbc),
              FWCRYPTO_CIPHER_ERROR);

    std::string plainPath = dir.file("plain");
    writeFile(plainPath, std::string(100, 'x'));
    // Room for the plaintext alone is too little. The file path reports the same bound as the
    // buffer path, 100 + 16 + 4.
    len = 100;
    EXPECT_EQ(cipher_filetobuff(plainPath.c_str(), out.data(), &len, key.data(), 16, nullptr, 0, 0, CIPHER_CRC_APPEND,
                                fwcrypto_aes_encrypt_cbc),
              FWCRYPTO_CIPHER_ROOM);
    EXPECT_EQ(len, 120u);
}

TEST(CipherRandom, FillsAnyLength)
{
    // A length of zero succeeds and must leave the byte as it was, whereas a null buffer with a
    // length fails.
    unsigned char none = 0x5A;
    EXPECT_EQ(fwcrypto_fillrand(&none, 0), 1);
    EXPECT_EQ(none, 0x5A);
    EXPECT_EQ(fwcrypto_fillrand(nullptr, 4), 0);

    Bytes a(1000, 0), b(1000, 0);
    ASSERT_EQ(fwcrypto_fillrand(a.data(), a.size()), 1);
    ASSERT_EQ(fwcrypto_fillrand(b.data(), b.size()), 1);
    EXPECT_NE(a, b);
    // Every 16-byte block of one fill differs from the others.
    for (size_t i = 16; i < a.size(); i += 16)
        EXPECT_NE(Bytes(a.begin() + static_cast<long>(i) - 16, a.begin() + static_cast<long>(i)),
                  Bytes(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(std::min(i + 16, a.size()))));
    // 37 is two blocks of 16 and 5 bytes over. The tail is checked by itself, since a fill that
    // stopped at whole blocks would leave it zero; five random bytes are all zero only once in
    // 2^40.
    Bytes odd(37, 0);
    ASSERT_EQ(fwcrypto_fillrand(odd.data(), odd.size()), 1);
    EXPECT_NE(Bytes(odd.begin() + 32, odd.end()), Bytes(5, 0));
    EXPECT_NE(fwcrypto_fillrand_32(), fwcrypto_fillrand_32());
    EXPECT_NE(fwcrypto_fillrand_64(), fwcrypto_fillrand_64());
}
