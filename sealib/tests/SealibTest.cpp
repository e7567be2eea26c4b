// sealib as the protocol managers use it: loaded by path, bound by name,
// driving a login: signed nonce, SRP exchange, protected stream.

#include "sealib/sealib.h"
#include "securechannel/srppasswd.h"
#include "securechannel/str.h"
#include "tests/support/TestPki.h"
#include "securechannel/tests/TestUtil.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace sctest;

namespace {

using Bytes = std::vector<unsigned char>;

// The library in the folder of the running program, opened by its full path.
class Sealib {
public:
    // RTLD_NOW resolves the library's undefined functions at once, so a missing dependency fails
    // here instead of in mid-test. RTLD_LOCAL keeps its names out of the global lookup, leaving
    // dlsym as the way to them.
    Sealib()
    {
        char self[PATH_MAX] = {0};
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0)
            path_ = (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() / "libsealib.so")
                        .string();
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    // Pointers handed out by fn are dead after this, so the object must outlive their last use.
    ~Sealib()
    {
        if (handle_)
            dlclose(handle_);
    }
    bool loaded() const { return handle_ != nullptr; }
    // A missing name gives null and a recorded failure but does not stop the test. The caller has
    // to check for failures before calling through the pointer.
    template <typename Fn>
    Fn* fn(const char* name) const
    {
        void* p = handle_ ? dlsym(handle_, name) : nullptr;
        if (!p)
            ADD_FAILURE() << name << " not mapped";
        return reinterpret_cast<Fn*>(p);
    }

private:
    std::string path_;
    void* handle_ = nullptr;
};

// decltype takes the type from the header's declaration. The local variable has the function's own
// name and hides it, so the calls in the test body go through the loaded library.
#define BIND(lib, name) auto* name = lib.fn<decltype(::name)>(#name)

} // namespace

// Plays both ends of a login in one process: the manager's side and the appliance's side. Each
// stage feeds the next (the nonce becomes the stream's salt, the SRP keys its session keys), so
// most steps are fatal assertions.
TEST(Sealib, LoginThroughTheLoadedLibrary)
{
    // Declared first and so destroyed last, after everything that used its functions.
    Sealib lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    BIND(lib, fw_libcrypto_init);
    BIND(lib, fw_libcrypto_set_trust);
    BIND(lib, fwcrypto_fillrand);
    BIND(lib, str_b64_ntop);
    BIND(lib, VerifySignData);
    BIND(lib, srp_local_update_passwd);
    BIND(lib, srp_server_init);
    BIND(lib, srp_server_get_n);
    BIND(lib, srp_server_get_g);
    BIND(lib, srp_server_get_s);
    BIND(lib, srp_server_get_exp);
    BIND(lib, srp_server_set_exp);
    BIND(lib, srp_server_verify);
    BIND(lib, srp_server_reply);
    BIND(lib, srp_server_get_key);
    BIND(lib, srp_server_free);
    BIND(lib, srp_client_init);
    BIND(lib, srp_client_get_exp);
    BIND(lib, srp_client_set_password);
    BIND(lib, srp_client_set_exp);
    BIND(lib, srp_client_get_key);
    BIND(lib, srp_client_reply);
    BIND(lib, srp_client_verify);
    BIND(lib, srp_client_free);
    BIND(lib, pstreamh_pstream_init);
    BIND(lib, pstreamh_pstream_client_negociation);
    BIND(lib, pstreamh_pstream_setsetting);
    BIND(lib, pstreamh_pstream_setblocksize);
    BIND(lib, pstreamh_pstream_free);
    BIND(lib, pstreamh_pstream_blocklen);
    BIND(lib, pstreamh_pstream_recordsize);
    BIND(lib, pstreamh_pstream_maclen);
    BIND(lib, cipherh_encrypt_buf);
    BIND(lib, cipherh_decrypt_buf);
    BIND(lib, pstream_new);
    BIND(lib, pstream_free);
    BIND(lib, pstream_seal_record);
    BIND(lib, pstream_open_record);
    BIND(lib, pstream_setsetting);
    BIND(lib, pstream_settings_record);
    BIND(lib, pstream_accept_setting);
    // Stops only here, so that one run lists every name that could not be bound.
    ASSERT_FALSE(::testing::Test::HasFailure());

    // The host program's start-up: the CA file and the values that identify it.
    TempDir dir;
    Identity root = issue({{"O", "Tavrik"}, {"CN", "Tavrik Root CA"}}, nullptr, true);
    Identity appliance = issue({{"O", "Tavrik"}, {"CN", "U70XXA0000004321"}}, &root, false);
    std::string caPath = dir.file("tavrik.ca");
    writeFile(caPath, pem(root.cert.get()));
    ASSERT_EQ(fw_libcrypto_init(caPath.c_str()), 1);
    // Taken from the file as written, so the digest covers the same bytes the library is given.
    // The trust structure points into this string, which must live through the call below.
    std::string sha1 = sha1Hex(readFile(caPath));
    fwcrypto_trust_t trust{sha1.c_str(), nameHash(root.cert.get()), "Tavrik Update Signer", "Firmware"};
    ASSERT_EQ(fw_libcrypto_set_trust(&trust), 1);

    // "AUTH" with a nonce; the appliance signs it.
    unsigned char random[24];
    ASSERT_EQ(fwcrypto_fillrand(random, sizeof random), 1);
    char nonce[40];
    // 24 bytes are 8 groups of 3, giving 8 * 4 = 32 characters without padding.
    ASSERT_EQ(str_b64_ntop(random, sizeof random, nonce, sizeof nonce), 32);
    std::string signature = sign(appliance, nonce, false);
    char serial[32];
    // Room for the 32-character nonce and its terminator, which is the least VerifySignData
    // accepts for it.
    unsigned char content[33];
    ASSERT_EQ(VerifySignData(reinterpret_cast<const unsigned char*>(signature.data()), signature.size(), serial, sizeof serial,
                             content, sizeof content, 1),
              0);
    EXPECT_STREQ(serial, "U70XXA0000004321");
    EXPECT_STREQ(reinterpret_cast<char*>(content), nonce);
    // 32 + 8 = 40 signed characters do not fit 33 bytes. The signature is valid, so the refusal
    // comes from the length alone.
    std::string longer = sign(appliance, std::string(nonce) + "and more", false);
    EXPECT_EQ(VerifySignData(reinterpret_cast<const unsigned char*>(longer.data()), longer.size(), serial,
                             sizeof serial, content, sizeof content, 1),
              SEALIB_ERR_CONTENT_ROOM);
    // The buffer still held the nonce from the first call, so a zero here shows that it was
    // cleared.
    EXPECT_EQ(content[0], 0);

    // SRP: the appliance's half from its password file.
    std::string passwd = dir.file("passwd");
    ASSERT_EQ(srp_local_update_passwd("admin", "S3cret", passwd.c_str()), 0);
    int result = -1;
    srp_server_t* server = srp_server_init("admin", passwd.c_str(), &result);
    ASSERT_NE(server, nullptr);
    char n[400], g[16], s[64], a[400], b[400], m1[64], m2[64];
    size_t len;
    // The length goes in as the room and comes back as the size written, so it is set anew before
    // each call.
    auto get = [&](auto fn, auto* ctx, char* buf, size_t size) {
        len = size;
        return fn(ctx, buf, &len);
    };
    ASSERT_EQ(get(srp_server_get_n, server, n, sizeof n), 0);
    ASSERT_EQ(get(srp_server_get_g, server, g, sizeof g), 0);
    ASSERT_EQ(get(srp_server_get_s, server, s, sizeof s), 0);
    // The client works from the three values the server handed out, as it would after receiving
    // them over the wire.
    srp_client_t* client = srp_client_init("admin", n, g, s);
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(get(srp_client_get_exp, client, a, 344), 0);
    ASSERT_EQ(srp_client_set_password(client, "S3cret", "PURE_SRP", nullptr), 0);
    ASSERT_EQ(get(srp_server_get_exp, server, b, sizeof b), 0);
    // Each side receives the other's public value; the password itself is never passed to the
    // server half.
    ASSERT_EQ(srp_server_set_exp(server, a), 0);
    ASSERT_EQ(srp_client_set_exp(client, b), 0);
    unsigned char* clientKey = srp_client_get_key(client);
    ASSERT_NE(clientKey, nullptr);
    ASSERT_EQ(get(srp_client_reply, client, m1, 344), 0);
    // The client proves itself first, and the server's own proof is made only after that check and
    // verified by the client in turn.
    ASSERT_EQ(srp_server_verify(server, m1), 0);
    ASSERT_EQ(get(srp_server_reply, server, m2, sizeof m2), 0);
    ASSERT_EQ(srp_client_verify(client, m2), 0);
    unsigned char* serverKey = srp_server_get_key(server);
    ASSERT_EQ(memcmp(clientKey, serverKey, 40), 0);
    // The keys are used and freed further down, so they do not belong to these two objects.
    srp_client_free(client);
    srp_server_free(server);

    // The protected stream: the manager's handle, the appliance's own stream.
    pstreamh_t handle = pstreamh_pstream_init(clientKey, reinterpret_cast<unsigned char*>(nonce), 32, 4);
    // Salt, salt length and version must equal the handle's, and both keys were compared above;
    // otherwise neither end could open the other's records.
    pstream_t* peer = pstream_new(serverKey, reinterpret_cast<unsigned char*>(nonce), 32, 0, 4);
    ASSERT_TRUE(handle && peer);
    // The function is a parameter, so the same code seals for the manager's handle and for the
    // appliance's stream. The buffer is cut to the length reported back.
    auto sealBy = [&](auto fn, auto* ps, const Bytes& payload) {
        Bytes wire(16384 + 64);
        size_t wireLen = wire.size();
        EXPECT_NE(fn(ps, payload.data(), payload.size(), wire.data(), &wireLen), 0);
        wire.resize(wireLen);
        return wire;
    };
    auto openBy = [&](auto fn, auto* ps, const Bytes& wire, Bytes& plain) {
        plain.assign(16384, 0);
        size_t plainLen = plain.size();
        int rc = fn(ps, wire.data(), wire.size(), plain.data(), &plainLen);
        // Anything but 1 leaves an empty plaintext, so no later check can read the bytes of a
        // refused record.
        plain.resize(rc == 1 ? plainLen : 0);
        return rc;
    };

    Bytes proposal(pstreamh_pstream_recordsize(handle), 0);
    int proposalLen = pstreamh_pstream_client_negociation(proposal.data(), proposal.size());
    ASSERT_EQ(proposalLen, 11);
    // The buffer was sized by the record, but only the 11 bytes written are the payload.
    proposal.resize(static_cast<size_t>(proposalLen));
    Bytes rights = {PSTREAM_REC_TEXT};
    for (char c : std::string("AUTH ReqLevel=\r\n"))
        rights.push_back(static_cast<unsigned char>(c));
    // A text record is the type byte, the text and a closing zero.
    rights.push_back(0);
    Bytes wireProposal = sealBy(cipherh_encrypt_buf, handle, proposal);
    // Sealed right behind the proposal, before any answer, so both records use the handle's
    // starting settings.
    Bytes wireRights = sealBy(cipherh_encrypt_buf, handle, rights);

    Bytes plain;
    ASSERT_EQ(openBy(pstream_open_record, peer, wireProposal, plain), 1);
    ASSERT_EQ(pstream_setsetting(peer, plain.data(), plain.size()), 1);
    unsigned char settings[32];
    int settingsLen = pstream_settings_record(settings, sizeof settings);
    // Sealed before the peer accepts the new settings: the handle has not heard of them yet and
    // must open this record under the old ones.
    Bytes wireSettings = sealBy(pstream_seal_record, peer, Bytes(settings, settings + settingsLen));
    ASSERT_EQ(pstream_accept_setting(peer, settings, static_cast<size_t>(settingsLen)), 1);
    // This record was sealed under the starting settings and must still open after the peer has
    // switched.
    ASSERT_EQ(openBy(pstream_open_record, peer, wireRights, plain), 1);
    // An opened record can be longer than its payload, so only the leading bytes are compared.
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(rights.size())), rights);
    Bytes answer = {PSTREAM_REC_TEXT, '1', '0', '1', ' ', 'o', 'k', 0};
    Bytes wireAnswer = sealBy(pstream_seal_record, peer, answer);

    // The manager's reader: wire length from the handle's values, control records applied.
    auto wireLength = [&] {
        uint32_t n = pstreamh_pstream_recordsize(handle) + pstreamh_pstream_maclen(handle);
        uint32_t c = pstreamh_pstream_blocklen(handle);
        // Rounds up to a whole block and adds a full one when n already fits. With blocks of 16, n
        // = 532 gives (33 + 1) * 16 = 544 and n = 512 gives 528. A block length of 0 means no
        // rounding.
        return c ? (n / c + 1) * c : n;
    };
    // Computed from the values in force before the settings record is applied, as a reader must
    // know the length before it can open the record.
    EXPECT_EQ(wireLength(), wireSettings.size());
    ASSERT_EQ(openBy(cipherh_decrypt_buf, handle, wireSettings, plain), 1);
    ASSERT_EQ(plain[0], PSTREAM_REC_SETTINGS);
    ASSERT_EQ(pstreamh_pstream_setsetting(handle, plain.data(), plain.size()), 1);
    EXPECT_EQ(pstreamh_pstream_blocklen(handle), 16u);
    // The same formula now has to match a record sealed under the new settings.
    EXPECT_EQ(wireLength(), wireAnswer.size());
    Bytes changed = wireAnswer;
    changed[7] ^= 0x10;
    // One flipped bit must be enough for a refusal. The intact record still opens further down, so
    // refusals must not disturb the handle's state.
    EXPECT_EQ(openBy(cipherh_decrypt_buf, handle, changed, plain), 0);
    // Opened where the room holds the whole record, a refused one leaves no plaintext there.
    Bytes room(wireAnswer.size(), 0xEE);
    // Exactly the wire length, the smallest room with which cipherh_decrypt_buf opens the record
    // in the caller's buffer.
    size_t roomLen = room.size();
    EXPECT_EQ(cipherh_decrypt_buf(handle, changed.data(), changed.size(), room.data(), &roomLen), 0);
    // The room was filled with 0xEE, so zeros throughout prove that it was cleared, not just left
    // untouched.
    EXPECT_EQ(std::count(room.begin(), room.end(), 0), static_cast<long>(room.size()));
    ASSERT_EQ(openBy(cipherh_decrypt_buf, handle, wireAnswer, plain), 1);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(answer.size())), answer);
    // Comes after the last record, since the peer is not told of this size.
    EXPECT_EQ(pstreamh_pstream_setblocksize(handle, 512), 1);

    // The caller owns the keys returned by the get_key functions and releases them with free, once
    // both streams are done with.
    free(clientKey);
    free(serverKey);
    pstreamh_pstream_free(handle);
    pstreamh_pstream_free(nullptr);
    pstream_free(peer);
}
