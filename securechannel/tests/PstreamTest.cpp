/*
 * Checks the record stream by running stream objects against each other and against a second
 * writing of the record form made from OpenSSL calls. The ends share one fixed session key and,
 * but for one test, one salt, so what seal() writes on one stream open() can read on the other. A
 * stream starts without a cipher; negotiate() and negotiateWith() then switch both ends to one
 * settings record. Records are numbered, so the order of the seal and open calls matters: a
 * receiver refuses a record out of turn and keeps its place.
 */
#include "securechannel/pstream.h"
#include "securechannel/pstream_seam.h"

#include "securechannel/fwcrypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Lets a unique_ptr own a stream, so that a test which leaves early on a failed ASSERT still frees
// it.
struct PsFree { void operator()(pstream_t* p) const { pstream_free(p); } };
using Ps = std::unique_ptr<pstream_t, PsFree>;

// The array has 33 bytes with its terminating zero; callers pass a length of 32, or stop at kSalt
// + 32, to keep that zero out of the key derivation.
const unsigned char kSalt[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX";   // a nonce text of 32 characters

Bytes sessionKey()
{
    // Forty fixed bytes 1, 6, 11 and so on up to 39 * 5 + 1 = 196, so no value overflows a byte.
    // The MAC key is derived from all forty, the AES key is the first sixteen.
    Bytes key(40);
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i * 5 + 1);
    return key;
}

// The MAC key: SHA-1 of the session key, the salt, three bytes 1 and twenty bytes 0.
Bytes derivedMacKey()
{
    // 40 + 32 + 3 + 20 = 95 bytes are hashed, in this order; another order would give another key.
    Bytes material = sessionKey();
    material.insert(material.end(), kSalt, kSalt + 32);
    material.insert(material.end(), { 1, 1, 1 });
    material.insert(material.end(), 20, 0);
    Bytes key(20);
    // SHA-1 writes 20 bytes, exactly the size of key, so the returned length is not asked for.
    EVP_Digest(material.data(), material.size(), key.data(), nullptr, EVP_sha1(), nullptr);
    return key;
}

// The caller owns the stream. Two streams made here differ at most in their version, which is why
// they can read each other's records.
Ps newStream(int version)
{
    Bytes key = sessionKey();
    return Ps(pstream_new(key.data(), kSalt, 32, 0, version));
}

// Seals one payload and returns the wire record. len goes in as the room of the buffer and comes
// back as the length written. A failure is recorded with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
Bytes seal(pstream_t* ps, const Bytes& payload)
{
    Bytes wire(PSTREAM_MAX_RECORD + 64);
    size_t len = wire.size();
    EXPECT_EQ(pstream_seal_record(ps, payload.data(), payload.size(), wire.data(), &len), 1);
    wire.resize(len);
    return wire;
}

// Opens one wire record and returns the stream's own result. On success plain holds the whole
// plaintext of the record, padding included, so callers compare only its beginning; on refusal it
// is emptied.
int open(pstream_t* ps, const Bytes& wire, Bytes& plain)
{
    plain.assign(PSTREAM_MAX_RECORD, 0);
    size_t len = plain.size();
    int rc = pstream_open_record(ps, wire.data(), wire.size(), plain.data(), &len);
    plain.resize(rc ? len : 0);
    return rc;
}

// Both ends switched to the responder's settings.
void negotiate(pstream_t* initiator, pstream_t* responder)
{
    // The record is ten bytes of settings followed by a 16-byte IV, 26 in all. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    unsigned char record[32];
    int len = pstream_settings_record(record, sizeof record);
    ASSERT_EQ(len, 26);
    // The responder, which chose the settings, takes them with pstream_accept_setting; the
    // initiator applies the same bytes with pstream_setsetting, as it would after reading them
    // from the wire.
    ASSERT_EQ(pstream_accept_setting(responder, record, static_cast<size_t>(len)), 1);
    ASSERT_EQ(pstream_setsetting(initiator, record, static_cast<size_t>(len)), 1);
}

} // namespace

class PstreamTest : public ::testing::Test {
protected:
    void SetUp() override { fw_libcrypto_init(nullptr); }
};

// Pins the record form before any negotiation: 512 bytes of plaintext, then a 20-byte MAC. Since
// nothing is enciphered, the test can recompute the MAC straight from the wire.
TEST_F(PstreamTest, RecordLayoutUnderTheInitialSettings)
{
    Ps a = newStream(4), b = newStream(4);
    // After the type come two length bytes, high byte first: 0, 3 for the three letters.
    const Bytes payload = {PSTREAM_REC_DATA, 0, 3, 'a', 'b', 'c'};
    Bytes wire = seal(a.get(), payload);
    EXPECT_EQ(wire.size(), 532u);   // no cipher: R + 20
    EXPECT_EQ(pstream_wire_length(a.get()), 532u);

    // No cipher: the wire is the plaintext and its HMAC-SHA1 under the derived key.
    const Bytes macKey = derivedMacKey();
    unsigned char mac[20];
    unsigned int macLen = 0;
    // The MAC covers the full 512 bytes, so the padding behind the six payload bytes is
    // authenticated too.
    HMAC(EVP_sha1(), macKey.data(), 20, wire.data(), 512, mac, &macLen);
    EXPECT_EQ(Bytes(wire.begin() + 512, wire.end()), Bytes(mac, mac + 20));
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 6), payload);

    Bytes plain;
    ASSERT_EQ(open(b.get(), wire, plain), 1);
    // The opener returns 512 bytes, not six: the stream does not cut the padding off, and the
    // reader has to find the end from the payload itself.
    EXPECT_EQ(plain.size(), 512u);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 6), payload);
}

TEST_F(PstreamTest, NegotiatedRecordsAreEncipheredAndSized)
{
    for (int version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        Ps a = newStream(version), b = newStream(version);
        negotiate(a.get(), b.get());
        // 512 + 20 = 532 bytes are enciphered; PKCS#7 padding adds 12 to reach 544, the next
        // multiple of 16.
        EXPECT_EQ(pstream_wire_length(a.get()), 544u);   // AES-128 and HMAC-SHA1 over 512 bytes
        EXPECT_EQ(pstream_block_size(a.get()), 16u);
        EXPECT_EQ(pstream_mac_length(a.get()), 20u);
        // The largest payload that fits is the hardest case for the sizes: the wire record must
        // still be 544 bytes long.
        Bytes payload(pstream_max_payload(a.get()), 'x');
        payload[0] = PSTREAM_REC_TEXT;
        Bytes wire = seal(a.get(), payload), plain;
        EXPECT_EQ(wire.size(), 544u);
        // Looks for a run of 39 letters x in the wire; finding it would mean that the payload went
        // out in the clear. The type byte is left out of the search.
        EXPECT_EQ(std::search(wire.begin(), wire.end(), payload.begin() + 1, payload.begin() + 40), wire.end());
        ASSERT_EQ(open(b.get(), wire, plain), 1);
        EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(payload.size())), payload);
        // One byte over the limit must be refused. The output has 600 bytes, more than the 544 of
        // a record, so want of room cannot be the cause.
        Bytes tooLong(pstream_max_payload(a.get()) + 1, 1);
        Bytes out(600);
        size_t len = out.size();
        EXPECT_EQ(pstream_seal_record(a.get(), tooLong.data(), tooLong.size(), out.data(), &len), 0);
    }
}

// All three records are sealed before the first is opened, so that each can be offered out of
// turn. Every refusal must leave the receiver waiting for r2.
TEST_F(PstreamTest, ChangedReplayedAndSkippedRecordsAreRefused)
{
    Ps a = newStream(4), b = newStream(4);
    negotiate(a.get(), b.get());
    const Bytes payload = {PSTREAM_REC_DATA, 0, 1, 'z'};
    Bytes r1 = seal(a.get(), payload), r2 = seal(a.get(), payload), r3 = seal(a.get(), payload);
    Bytes plain;
    ASSERT_EQ(open(b.get(), r1, plain), 1);

    Bytes changed = r2;
    // Byte 100 lies in the seventh cipher block. In CBC that spoils this block and one bit of the
    // next, while the PKCS#7 padding at the end stays right, so it is the MAC that must catch it.
    changed[100] ^= 0x01;
    // One whole cipher block is cut: 544 - 16 = 528 is still a multiple of 16, so the length alone
    // does not betray it to the cipher.
    Bytes truncated(r2.begin(), r2.end() - 16);
    struct Case {
        const char* what;
        Bytes wire;
    };
    // The altered cases are made from r2, the record that is due, so their number is not the
    // reason for refusal; r1 and r3 are intact and fail only by their number.
    const Case refused[] = {{"changed byte", changed}, {"replayed", r1}, {"skipped", r3}, {"truncated", truncated}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(open(b.get(), c.wire, plain), 0);
        EXPECT_TRUE(plain.empty());
    }
    // The refusals moved nothing: the next record in order still opens.
    EXPECT_EQ(open(b.get(), r2, plain), 1);
    // The same bytes were refused above as skipped; they open now because r2 has gone before.
    EXPECT_EQ(open(b.get(), r3, plain), 1);
}

TEST_F(PstreamTest, RecordsOpenedInTheirRoomAsByACopyAndRefusalsLeaveNoPlaintextThere)
{
    // One sender, and two receivers under the same settings: one opens into
    // a copy, the other in the room it deciphers in.
    Ps a = newStream(4), copy = newStream(4), inRoom = newStream(4);
    // The sender's settings are applied on their own here, because negotiate() serves just one
    // receiver and both must get the same IV.
    unsigned char settings[32];
    const int len = pstream_settings_record(settings, sizeof settings);
    ASSERT_EQ(pstream_setsetting(a.get(), settings, static_cast<size_t>(len)), 1);
    ASSERT_EQ(pstream_accept_setting(copy.get(), settings, static_cast<size_t>(len)), 1);
    ASSERT_EQ(pstream_accept_setting(inRoom.get(), settings, static_cast<size_t>(len)), 1);
    Bytes payload(40, 'q');
    payload[0] = PSTREAM_REC_TEXT;
    Bytes r1 = seal(a.get(), payload), r2 = seal(a.get(), payload), r3 = seal(a.get(), payload);
    Bytes room(PSTREAM_MAX_RECORD + 128);
    // The room is cleared before each call, so whatever it holds afterwards was put there by that
    // call alone.
    const auto openInRoom = [&](const Bytes& wire) {
        std::fill(room.begin(), room.end(), 0);
        return pstream_open_record_in(inRoom.get(), wire.data(), wire.size(), room.data(), room.size());
    };

    Bytes plain;
    ASSERT_EQ(open(copy.get(), r1, plain), 1);
    ASSERT_EQ(openInRoom(r1), 1);
    // The plaintext must start at the first byte of the room and match the copying opener byte for
    // byte, padding included.
    EXPECT_EQ(Bytes(room.begin(), room.begin() + 512), plain);

    Bytes changed = r2;
    changed[30] ^= 0x01;
    const std::pair<const char*, Bytes> refused[] = {{"changed byte", changed}, {"replayed", r1}, {"skipped", r3}};
    for (const auto& [what, wire] : refused) {
        SCOPED_TRACE(what);
        EXPECT_EQ(openInRoom(wire), 0);
        // A replayed or skipped record deciphers correctly and has a valid MAC, so its plaintext
        // would still lie in the room if the refusal did not wipe it.
        EXPECT_TRUE(std::all_of(room.begin(), room.end(), [](unsigned char c) { return c == 0; }));
    }
    // The room must hold the record as deciphered, not just its plaintext: 543 bytes are too few
    // for a wire record of 544, although the plaintext takes 512.
    EXPECT_EQ(pstream_open_record_in(inRoom.get(), r2.data(), r2.size(), room.data(), r2.size() - 1), 0);
    // The refusals moved nothing: the next records in order still open.
    EXPECT_EQ(openInRoom(r2), 1);
    // r3 opens only if the refusal for want of room also left the number alone and r2 was then
    // counted once.
    EXPECT_EQ(openInRoom(r3), 1);
    EXPECT_EQ(Bytes(room.begin(), room.begin() + 40), payload);
}

// Follows a handshake in which a record sealed under the old settings arrives after the responder
// has switched. The responder must keep the old settings for reading until the first record under
// the new ones comes.
TEST_F(PstreamTest, ResponderTakesTheInitiatorsRecordUnderTheInitialSettings)
{
    Ps initiator = newStream(4), responder = newStream(4);
    unsigned char proposal[16];
    ASSERT_EQ(pstream_proposal(proposal, sizeof proposal), 11);
    // After the type 129 come three lists, each led by its count: four entries (4, 2, 1, 5), two
    // (17, 18) and one (33). That makes 1 + 5 + 3 + 2 = 11 bytes.
    const unsigned char expected[] = {129, 4, 4, 2, 1, 5, 2, 17, 18, 1, 33};
    EXPECT_EQ(memcmp(proposal, expected, 11), 0);
    Bytes plain;
    ASSERT_EQ(open(responder.get(), seal(initiator.get(), Bytes(proposal, proposal + 11)), plain), 1);
    // All 512 bytes are passed, not just 11: the counts in the proposal mark its end, and the
    // padding behind them must not disturb the parsing.
    EXPECT_EQ(pstream_setsetting(responder.get(), plain.data(), plain.size()), 1);

    // The rights request leaves before the initiator has read the settings.
    Bytes rights = seal(initiator.get(), {PSTREAM_REC_TEXT, 'r', 0});
    unsigned char record[32];
    int len = pstream_settings_record(record, sizeof record);
    ASSERT_EQ(pstream_accept_setting(responder.get(), record, static_cast<size_t>(len)), 1);
    // 532 is the wire length without a cipher, 512 + 20. A reader needs it to know how many bytes
    // the late record takes.
    EXPECT_EQ(pstream_previous_wire_length(responder.get()), 532u);
    ASSERT_EQ(open(responder.get(), rights, plain), 1);
    EXPECT_EQ(plain[1], 'r');

    ASSERT_EQ(pstream_setsetting(initiator.get(), record, static_cast<size_t>(len)), 1);
    ASSERT_EQ(open(responder.get(), seal(initiator.get(), {PSTREAM_REC_TEXT, 'n', 0}), plain), 1);
    // Once a record under the new settings came, the old ones are gone.
    EXPECT_EQ(pstream_previous_wire_length(responder.get()), 0u);
}

// One stream goes through all cases in turn, so the order of the table matters: a refused record
// must leave the size set by the last accepted one. 0x1000 sets 4096, and 0x4E20 is 20,000, over
// the limit. In a settings record, bytes 4 and 5 are the record size, byte 6 the MAC length and
// byte 9 the IV length.
TEST_F(PstreamTest, ControlRecords)
{
    Ps ps = newStream(4);
    struct Case {
        const char* what;
        Bytes record;
        int applied;
        uint32_t recordSize;
    };
    const Case cases[] = {
        {"block size", {PSTREAM_REC_BLOCKSIZE, 0x10, 0x00}, 1, 4096},
        {"block size over 16,384", {PSTREAM_REC_BLOCKSIZE, 0x4E, 0x20}, 0, 4096},
        {"settings, IV length over 16", {2, 1, 18, 33, 2, 0, 20, 16, 16, 17}, 0, 4096},
        {"settings, record too short for its IV", {2, 1, 18, 33, 2, 0, 20, 16, 16, 16, 1, 2}, 0, 4096},
        {"settings, unknown cipher", Bytes{2, 9, 18, 33, 2, 0, 20, 16, 16, 0}, 0, 4096},
        {"settings, MAC length not the MAC's", Bytes{2, 4, 18, 33, 2, 0, 16, 0, 0, 0}, 0, 4096},
        {"settings, no cipher and HMAC-MD5", Bytes{2, 4, 17, 33, 4, 0, 16, 0, 0, 0}, 1, 1024},
        {"proposal", {129, 1, 4, 1, 18, 1, 33}, 1, 1024},
        {"proposal overrunning the record", {129, 5, 4, 1}, 0, 1024},
        {"text", {PSTREAM_REC_TEXT, 'x'}, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pstream_setsetting(ps.get(), c.record.data(), c.record.size()), c.applied);
        EXPECT_EQ(pstream_record_size(ps.get()), c.recordSize);
    }
    // Left by the last accepted settings: HMAC-MD5 gives 16 bytes, and without a cipher the wire
    // length is 1024 + 16 = 1040.
    EXPECT_EQ(pstream_mac_length(ps.get()), 16u);
    EXPECT_EQ(pstream_wire_length(ps.get()), 1040u);
}

// Versions 1 to 4 are valid, so 0 and 5 test both edges. Refused arguments give a null stream.
TEST_F(PstreamTest, CreationArguments)
{
    Bytes key = sessionKey();
    EXPECT_EQ(pstream_new(key.data(), kSalt, 32, 0, 0), nullptr);
    EXPECT_EQ(pstream_new(key.data(), kSalt, 32, 0, 5), nullptr);
    EXPECT_EQ(pstream_new(nullptr, kSalt, 32, 0, 4), nullptr);
    // Another salt gives another MAC key: records do not open.
    Ps a(pstream_new(key.data(), kSalt, 32, 0, 4)), b(pstream_new(key.data(), kSalt, 31, 0, 4));
    Bytes plain;
    EXPECT_EQ(open(b.get(), seal(a.get(), {PSTREAM_REC_TEXT, 'x', 0}), plain), 0);
}

namespace {

// The record form written out with OpenSSL alone, independent of the stream's
// own code: R plaintext bytes and their HMAC-SHA1 under the key derived from
// the session key and the salt, enciphered whole with AES-128-CBC under the
// first 16 bytes of the session key and the IV of the settings record, with
// PKCS#7 padding. The last four plaintext bytes number the record.
class IndependentOpener {
public:
    // Needs a settings record of at least 26 bytes, as the IV is copied from bytes 10 to 25.
    explicit IndependentOpener(const unsigned char* settingsRecord)
        : iv_(settingsRecord + 10, settingsRecord + 26)
    {
        const Bytes key = sessionKey();
        cipherKey_.assign(key.begin(), key.begin() + 16);
        macKey_ = derivedMacKey();
    }

    // The R plaintext bytes of a wire record; empty when its padding or MAC is wrong.
    Bytes Open(const Bytes& wire) const
    {
        // Cipher() returns nothing on bad padding. The size is tested first, so Mac() and the
        // iterators never reach past a short plaintext.
        Bytes plain = Cipher(wire, false);
        if (plain.size() != kRecord + 20 || Mac(plain) != Bytes(plain.begin() + kRecord, plain.end()))
            return {};
        plain.resize(kRecord);
        return plain;
    }

    // The wire record of R plaintext bytes numbered n.
    Bytes Seal(Bytes plain, uint32_t n) const
    {
        // Fills up with zeros to 512 bytes, or cuts a longer text. The number then takes the last
        // four bytes, high byte first: 77 becomes 0, 0, 0, 77. It must be in place before the MAC
        // is computed, which covers it.
        plain.resize(kRecord);
        for (int i = 0; i < 4; ++i)
            plain[kRecord - 4 + i] = static_cast<unsigned char>(n >> (24 - 8 * i));
        const Bytes mac = Mac(plain);
        plain.insert(plain.end(), mac.begin(), mac.end());
        return Cipher(plain, true);
    }

    // Reads the number back from bytes 508 to 511. It needs a full plaintext, so callers first
    // check that Open() did not return an empty one.
    static uint32_t Number(const Bytes& plain)
    {
        uint32_t n = 0;
        for (size_t i = kRecord - 4; i < kRecord; ++i)
            n = (n << 8) | plain[i];
        return n;
    }

    // Must equal the record size in the settings record, or Open() would find no record of the
    // right length.
    static constexpr size_t kRecord = 512;

private:
    // Reads only the first kRecord bytes, so it serves both the 532 bytes that Open() has
    // deciphered and the 512 that Seal() is about to extend.
    Bytes Mac(const Bytes& plain) const
    {
        unsigned char mac[20];
        unsigned int len = 0;
        HMAC(EVP_sha1(), macKey_.data(), 20, plain.data(), kRecord, mac, &len);
        return Bytes(mac, mac + len);
    }

    // Works both ways, as encrypt chooses. Each call starts again from the settings IV, so a
    // record can be opened without those before it. The 32 spare bytes leave room for the padding
    // block.
    Bytes Cipher(const Bytes& in, bool encrypt) const
    {
        std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
        Bytes out(in.size() + 32);
        int len = 0, last = 0;
        if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, cipherKey_.data(), iv_.data(), encrypt) != 1
            || EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1
            || EVP_CipherFinal_ex(ctx.get(), out.data() + len, &last) != 1)
            return {};
        out.resize(static_cast<size_t>(len + last));
        return out;
    }

    Bytes iv_, cipherKey_, macKey_;
};

// Both ends switched to one settings record, kept for the independent opener.
void negotiateWith(pstream_t* initiator, pstream_t* responder, unsigned char* record)
{
    // The caller's buffer must have 26 bytes. It is filled here for the caller to hand on to
    // IndependentOpener, which needs the same IV.
    int len = pstream_settings_record(record, 26);
    ASSERT_EQ(len, 26);
    ASSERT_EQ(pstream_accept_setting(responder, record, 26), 1);
    ASSERT_EQ(pstream_setsetting(initiator, record, 26), 1);
}

} // namespace

TEST_F(PstreamTest, NegotiatedRecordsOpenWithOpenSslAloneAndAreNumberedInOrder)
{
    Ps a = newStream(4), b = newStream(4);
    unsigned char settings[26];
    negotiateWith(a.get(), b.get(), settings);
    const IndependentOpener opener(settings);
    const Bytes payload = { PSTREAM_REC_TEXT, 'M', 'O', 'N', 'I', 'T', 'O', 'R' };
    uint32_t first = 0;
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Bytes wire = seal(a.get(), payload);
        ASSERT_EQ(wire.size(), 544u);
        const Bytes plain = opener.Open(wire);
        ASSERT_EQ(plain.size(), IndependentOpener::kRecord) << "deciphered with its MAC checked";
        EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(payload.size())), payload);
        // The first number is taken as found; the test fixes only that each record counts one more
        // than the last.
        if (i == 0)
            first = IndependentOpener::Number(plain);
        EXPECT_EQ(IndependentOpener::Number(plain), first + i);
    }
    // And what the independent sealer writes, the stream opens.
    Bytes plain;
    // b has opened nothing so far and takes 77 as its first number; only later records must follow
    // on.
    ASSERT_EQ(open(b.get(), opener.Seal(payload, 77), plain), 1);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(payload.size())), payload);
}

TEST_F(PstreamTest, EveryRecordHasPaddingOfItsOwnAlsoInAForkedChild)
{
    Ps a = newStream(4), b = newStream(4);
    unsigned char settings[26];
    negotiateWith(a.get(), b.get(), settings);
    const IndependentOpener opener(settings);
    const Bytes payload = { PSTREAM_REC_DATA, 0, 1, 'p' };
    // The bytes between the payload and the record number.
    auto padding = [&](pstream_t* ps) {
        // Strips the four payload bytes and the four of the number, leaving 504. The number has to
        // go, since it alone would make any two records differ. Every call also advances the
        // stream by one record.
        const Bytes plain = opener.Open(seal(ps, payload));
        return plain.empty() ? Bytes() : Bytes(plain.begin() + 4, plain.end() - 4);
    };
    const Bytes first = padding(a.get()), second = padding(a.get());
    ASSERT_EQ(first.size(), IndependentOpener::kRecord - 8);
    EXPECT_NE(first, second);
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    // The child gets a copy of the stream and of all random state in memory. Both processes then
    // seal their third record from the same starting point, so padding drawn from copied state
    // alone would come out alike.
    const pid_t child = fork();
    if (child == 0) {
        const Bytes mine = padding(a.get());
        const bool sent = mine.size() == first.size()
            && write(toParent[1], mine.data(), mine.size()) == static_cast<ssize_t>(mine.size());
        // _exit ends the child without destructors or the rest of the test run, which would
        // otherwise go on in both processes.
        _exit(sent ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    // Without this the parent would hold a write end itself, and read() would wait forever if the
    // child died before sending.
    close(toParent[1]);
    Bytes childs(first.size());
    size_t got = 0;
    // A read may return less than asked, so it goes on until 504 bytes are in or the pipe ends.
    for (ssize_t n; got < childs.size() && (n = read(toParent[0], childs.data() + got, childs.size() - got)) > 0;)
        got += static_cast<size_t>(n);
    close(toParent[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, childs.size());
    EXPECT_NE(childs, padding(a.get())) << "the child and the parent pad their next records alike";
}

TEST_F(PstreamTest, TheSequenceNumberWrapsFromItsLargestValueToZero)
{
    Ps a = newStream(4), b = newStream(4);
    unsigned char settings[26];
    negotiateWith(a.get(), b.get(), settings);
    const IndependentOpener sealer(settings);
    const Bytes payload = { PSTREAM_REC_DATA, 0, 1, 'w' };
    Bytes plain;
    // As the first record b opens, this one sets the count, so the test gets next to the wrap
    // without opening four billion records.
    ASSERT_EQ(open(b.get(), sealer.Seal(payload, 4294967294u), plain), 1);
    ASSERT_EQ(open(b.get(), sealer.Seal(payload, 4294967295u), plain), 1);
    // After 4294967295 the receiver waits for 0. Number 1 is refused as skipped, and opens two
    // lines on, once 0 has come.
    EXPECT_EQ(open(b.get(), sealer.Seal(payload, 1), plain), 0) << "the number after the largest is 0";
    EXPECT_EQ(open(b.get(), sealer.Seal(payload, 0), plain), 1);
    EXPECT_EQ(open(b.get(), sealer.Seal(payload, 1), plain), 1);

    // The sending side: the record after the largest number is numbered 0.
    pstream_set_out_number(a.get(), 4294967295u);
    // The number set above is that of the next record, not of the last one sent: the first record
    // carries 4294967295 itself.
    for (uint32_t expected : {4294967295u, 0u, 1u}) {
        SCOPED_TRACE(expected);
        const Bytes sent = sealer.Open(seal(a.get(), payload));
        ASSERT_EQ(sent.size(), IndependentOpener::kRecord);
        EXPECT_EQ(IndependentOpener::Number(sent), expected);
    }
}
