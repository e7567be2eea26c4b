/*
 * Checks the SRP client and server halves against each other and against fixed values, from
 * radix-64 text and group arithmetic up to whole logins. In a login the server reads the user's
 * entry from a password file in a temporary directory, and the client starts on the group and salt
 * the server announces. Both then make a public value, take the other's, and exchange proofs, the
 * client's first. The contexts carry the state between these calls, so several tests break the
 * order to see which error comes back.
 */
#include "securechannel/srp.h"

#include "securechannel/srpmath.h"
#include "securechannel/srppasswd.h"
#include "securechannel/str.h"
#include "securechannel/tests/TestUtil.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace sctest;
using namespace securechannel::srp;

namespace {

// Spaces are dropped so that constants can keep their printed grouping. The size is cut to the
// count str_fromhex_t reports, so an odd number of digits, for which it returns 0, yields an empty
// result instead of half a number.
Bytes hex(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    Bytes out(digits.size() / 2 + 1);
    out.resize(static_cast<size_t>(str_fromhex_t(out.data(), digits.c_str())));
    return out;
}

// The 128 characters hold the text of up to 93 bytes: 31 groups make 124 characters, plus the NUL.
// The longest input here is a 20-byte digest with a 3-byte salt.
std::string b64(const unsigned char* p, size_t n)
{
    char out[128];
    int len = str_b64_ntop(p, n, out, sizeof out);
    return std::string(out, static_cast<size_t>(len));
}

// The 2048-bit prime of RFC 3526. Its last byte is FF, so GroupsOfferedByThePeer can take 2 from
// that byte of builtinN() without a borrow.
const char kRfc3526[] =
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A08798E3404DDEF9519B3CD"
    "3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7EDEE386BFB5A899FA5AE9F"
    "24117C4B1FE649286651ECE45B3DC2007CB8A163BF0598DA48361C55D39A69163FA8FD24CF5F83655D23DCA3AD961C62F356208552"
    "BB9ED529077096966D670C354E4ABC9804F1746C08CA18217C32905E462E36CE3BE39E772C180E86039B2783A2EC07A28FB5C55DF0"
    "6F4C52C9DE2BCBF6955817183995497CEA956AE515D2261898FA051015728E5A8AACAA68FFFFFFFFFFFFFFFF";
// The 1024-bit and 2048-bit groups of RFC 5054 (generator 2 for both).
const char kRfc5054_1024[] =
    "EEAF0AB9 ADB38DD6 9C33F80A FA8FC5E8 60726187 75FF3C0B 9EA2314C 9C256576 D674DF74 96EA81D3 383B4813 D692C6E0"
    " E0D5D8E2 50B98BE4 8E495C1D 6089DAD1 5DC7D7B4 6154D6B6 CE8EF4AD 69B15D49 82559B29 7BCF1885 C529F566 660E57EC"
    " 68EDBC3C 05726CC0 2FD4CBF4 976EAA9A FD5138FE 8376435B 9FC61D2F C0EB06E3";
const char kRfc5054_2048[] =
    "AC6BDB41 324A9A9B F166DE5E 1389582F AF72B665 1987EE07 FC319294 3DB56050 A37329CB B4A099ED 8193E075 7767A13D"
    " D52312AB 4B03310D CD7F48A9 DA04FD50 E8083969 EDB767B0 CF609517 9A163AB3 661A05FB D5FAAAE8 2918A996 2F0B93B8"
    " 55F97993 EC975EEA A80D740A DBF4FF74 7359D041 D5C33EA7 1D281E44 6B14773B CA97B43A 23FB8016 76BD207A 436C6481"
    " F1D2B907 8717461A 5B9D32E6 88F87748 544523B5 24B0D57D 5EA77A27 75D2ECFA 032CFBDB F52FB378 61602790 04E57AE6"
    " AF874E73 03CE5329 9CCC041C 7BC308D8 2A5698F3 A8D0C382 71AE35F8 E9DBFBB6 94B5C803 D89F7AE4 35DE236D 525F5475"
    " 9B65E372 FCD68EF2 0FA7111F 9E4AFF73";

struct ClientFree { void operator()(srp_client_t* c) const { srp_client_free(c); } };
struct ServerFree { void operator()(srp_server_t* s) const { srp_server_free(s); } };
using Client = std::unique_ptr<srp_client_t, ClientFree>;
using Server = std::unique_ptr<srp_server_t, ServerFree>;
using Key = std::unique_ptr<unsigned char, FreeDeleter>;

// The length goes in as the room in buf and comes back as the text length without the NUL. The
// longest text fetched here is a 2048-bit number of 342 characters, so 400 is enough.
std::string text(int (*get)(srp_server_t*, char*, size_t*), srp_server_t* s)
{
    char buf[400];
    size_t len = sizeof buf;
    EXPECT_EQ(get(s, buf, &len), SRP_OK);
    return std::string(buf, len);
}

std::string text(int (*get)(srp_client_t*, char*, size_t*), srp_client_t* c)
{
    char buf[400];
    size_t len = sizeof buf;
    EXPECT_EQ(get(c, buf, &len), SRP_OK);
    return std::string(buf, len);
}

// A server half with one user in its password file, and a client half
// started on the group and salt the server announces.
class SrpTest : public ::testing::Test {
protected:
    // ASSERT_EQ needs a function returning void, and a failure leaves this helper, not the calling
    // test. Adding a name again has to replace its entry: the password kinds are tried one after
    // another as admin.
    void addUser(const std::string& user, const std::string& stored)
    {
        ASSERT_EQ(srp_local_update_passwd(user.c_str(), stored.c_str(), passwd.c_str()), SRP_OK);
    }
    Server server(const std::string& user)
    {
        int result = -1;
        Server s(srp_server_init(user.c_str(), passwd.c_str(), &result));
        EXPECT_EQ(result, SRP_OK);
        return s;
    }
    // The temporary strings live until the whole expression ends, so their c_str() pointers hold
    // during srp_client_init but not after it.
    static Client clientFor(const std::string& user, srp_server_t* s)
    {
        return Client(srp_client_init(user.c_str(), text(srp_server_get_n, s).c_str(),
                                      text(srp_server_get_g, s).c_str(), text(srp_server_get_s, s).c_str()));
    }

    // The whole exchange; returns the server's verdict on the client's proof.
    int login(const std::string& user, const char* password, const char* kind, const char* kindSalt,
              bool expectAgreement)
    {
        Server s = server(user);
        // The negative results tell a failed set-up from a verdict.
        if (!s)
            return -1;
        Client c = clientFor(user, s.get());
        if (!c)
            return -2;
        // Both public values are made before either side takes the other's. The client refuses B
        // until it has made A and holds a password, as ClientArgumentsAndOrder checks.
        std::string a = text(srp_client_get_exp, c.get());
        std::string b = text(srp_server_get_exp, s.get());
        EXPECT_EQ(srp_server_set_exp(s.get(), a.c_str()), SRP_OK);
        EXPECT_EQ(srp_client_set_password(c.get(), password, kind, kindSalt), SRP_OK);
        EXPECT_EQ(srp_client_set_exp(c.get(), b.c_str()), SRP_OK);
        std::string m1 = text(srp_client_reply, c.get());
        // A SHA-1 digest has 20 bytes, which base64 turns into seven groups of four characters.
        EXPECT_EQ(m1.size(), 28u);
        int verdict = srp_server_verify(s.get(), m1.c_str());
        // With a wrong password the exchange ends here; the server's proof is fetched after the
        // client's was accepted.
        if (verdict != SRP_OK)
            return verdict;
        std::string m2 = text(srp_server_reply, s.get());
        EXPECT_EQ(srp_client_verify(c.get(), m2.c_str()), SRP_OK);
        Key ck(srp_client_get_key(c.get())), sk(srp_server_get_key(s.get()));
        EXPECT_TRUE(ck && sk);
        if (ck && sk && expectAgreement) {
            EXPECT_EQ(memcmp(ck.get(), sk.get(), SRP_KEY_LEN), 0);
        }
        return verdict;
    }

    // Both halves keyed for user "admin", password "pw".
    struct Keyed {
        Server server;
        Client client;
        std::string a, b;
    };
    // Stops short of the proofs, so a test can send its own. ASSERT macros do not work in a
    // function that returns a value, so a failed step is signalled by an empty client, which the
    // callers check first.
    Keyed keyedPair()
    {
        Keyed k;
        addUser("admin", "pw");
        k.server = server("admin");
        k.client = clientFor("admin", k.server.get());
        k.a = text(srp_client_get_exp, k.client.get());
        k.b = text(srp_server_get_exp, k.server.get());
        if (srp_server_set_exp(k.server.get(), k.a.c_str()) != SRP_OK ||
            srp_client_set_password(k.client.get(), "pw", "PURE_SRP", nullptr) != SRP_OK ||
            srp_client_set_exp(k.client.get(), k.b.c_str()) != SRP_OK)
            k.client.reset();
        return k;
    }

    // dir has to stand before passwd: members are initialised in the order of declaration, and the
    // path is built from dir.
    TempDir dir;
    std::string passwd = dir.file("srp.passwd");
};

// Builds the stored form of a hashed password: base64 of H(data | salt) followed by the salt
// itself. With the 3-byte salt used below, MD5 gives 16 + 3 = 19 bytes, or 28 characters; without
// a salt just the digest is encoded.
std::string digestB64(const EVP_MD* md, const std::string& data, const Bytes& salt = {})
{
    Bytes in(data.begin(), data.end());
    in.insert(in.end(), salt.begin(), salt.end());
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(in.data(), in.size(), d, &len, md, nullptr);
    Bytes joined(d, d + len);
    joined.insert(joined.end(), salt.begin(), salt.end());
    return b64(joined.data(), joined.size());
}

} // namespace

// Numbers are big-endian and lose leading zeros as text: 01 00 00 is 65536 = 16 * 64 * 64, hence
// G00, while 00 00 0B becomes B and returns as one byte.
TEST(SrpText, RadixSixtyFourNumbers)
{
    struct Case {
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""}, {{0x01}, "1"}, {{0x3F}, "/"}, {{0x40}, "10"}, {{0x00, 0x00, 0x0B}, "B"}, {{0xFF, 0xFF, 0xFF}, "////"},
        {{0x01, 0x00, 0x00}, "G00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buf[32];
        EXPECT_EQ(srp_num_to_text(c.bytes.data(), c.bytes.size(), buf, sizeof buf), static_cast<int>(strlen(c.text)));
        EXPECT_STREQ(buf, c.text);
        unsigned char num[8];
        // The way back cannot restore leading zero bytes, so the expected bytes are stripped too.
        // Code that needs a fixed width has to pad, as the version four test does with M1.
        Bytes minimal = c.bytes;
        while (!minimal.empty() && minimal[0] == 0)
            minimal.erase(minimal.begin());
        ASSERT_EQ(srp_text_to_num((std::string(" \t\n") + c.text).c_str(), num, sizeof num),
                  static_cast<int>(minimal.size()));
        EXPECT_EQ(Bytes(num, num + minimal.size()), minimal);
    }
    // A bad character gives 0, which is also the result for an empty text, while a number that
    // does not fit gives -1. Hence the checks for a result greater than 0 elsewhere.
    unsigned char num[2];
    EXPECT_EQ(srp_text_to_num("12-3", num, sizeof num), 0);
    EXPECT_EQ(srp_text_to_num("G00", num, sizeof num), -1);
    char small[4];
    const unsigned char three[] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(srp_num_to_text(three, 3, small, sizeof small), -1);
    // (8n + 5) / 6 + 2 always holds the text of n bytes.
    Bytes big(256, 0xFF);
    // For 256 bytes this is 2053 / 6 + 2 = 344: 342 characters, the NUL and one to spare.
    std::string room((8 * 256 + 5) / 6 + 2, '\0');
    EXPECT_EQ(srp_num_to_text(big.data(), big.size(), room.data(), room.size()), 342);
}

TEST(SrpText, ErrorTexts)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {{0, "Success"}, {4, "Buffer too short"}, {5, "Authentication Failed"},
                          {12, "Error with LDAP"}, {13, "Unknown error"}, {14, "Unknown error"},
                          {-1, "Unknown error"}, {99, "Unknown error"}};
    for (const Case& c : cases)
        EXPECT_STREQ(srp_error_to_string(c.code), c.text) << c.code;
}

TEST(SrpMath, BuiltinGroupIsTheRfc3526PrimeWithGenerator11)
{
    EXPECT_EQ(builtinN(), hex(kRfc3526));
    // The braces matter: Bytes{11} is one byte of value 11, Bytes(11) would be eleven zero bytes.
    EXPECT_EQ(builtinG(), Bytes{11});
    EXPECT_EQ(toText(builtinN()).size(), 342u);
    // Through the full check as though it were a foreign group: 11 passes, 2 does not.
    Bytes n = hex(kRfc3526);
    BnCtx ctx(BN_CTX_new());
    EXPECT_TRUE(srp_is_prime(toBn(n).get(), ctx.get()));
    // 2 is a square modulo this prime, because N leaves 7 when divided by 8, so it generates only
    // half of the group. The RFC 5054 primes above leave 3, and there 2 generates the whole group.
    EXPECT_FALSE(groupAcceptable(n, {2}));
}

TEST(SrpMath, XAndVerifierMatchRfc5054)
{
    // RFC 5054 appendix B: x = SHA1(s | SHA1(I | ":" | P)), v = g^x mod N.
    Digest x = computeX("alice", "password123", hex("BEC3DA9235265764E44B056AFA9AFBEA"));
    EXPECT_EQ(Bytes(x.begin(), x.end()), hex("94B7555AABE9127CC58CCF4993DB6CF84D16C124"));
    Bytes v;
    // x does not depend on the group, so the 1024-bit prime enters at this step. modExp has to
    // work with it, although groupAcceptable refuses the same group for its size.
    ASSERT_TRUE(modExp({2}, Bytes(x.begin(), x.end()), hex(kRfc5054_1024), v));
    EXPECT_EQ(v, hex("7E273DE8696FFC4F4E337D05B4B375BEB0DDE1569E8FA00A9886D8129BADA1F1822223CA1A605B530E379BA4729FDC59"
                     "F105B4787E5186F5C671085A1447B52A48CF1970B4FB6F8400BBF4CEBFBB168152E08AB5EA53D15C1AFF87B2B9DA6E04E0"
                     "58AD51CC72BFC9033B564E26480D78E955A5E29E7AB245DB2BE315E2099AFB"));
}

TEST(SrpMath, GroupsOfferedByThePeer)
{
    Bytes n2048 = hex(kRfc5054_2048), nMinus1 = n2048;
    // The prime ends in 73 hex, so its last byte can drop by one without a borrow. N - 1 squared
    // is 1 modulo N, so as a generator it yields just two values.
    nMinus1.back() -= 1;
    Bytes notPrime = builtinN();
    // N - 2 is odd but a multiple of three, since a safe prime of this size leaves 2 when divided
    // by 3.
    notPrime.back() -= 2;
    struct Case {
        const char* what;
        Bytes n;
        Bytes g;
        bool accepted;
    };
    // In the 63-byte row both iterators must belong to one vector, so builtinN() has to return a
    // reference to the same object on both calls.
    const Case cases[] = {
        {"built-in", builtinN(), {11}, true},
        {"another 2048-bit safe prime", n2048, {2}, true},
        {"1024-bit safe prime", hex(kRfc5054_1024), {2}, false},
        {"63 bytes", Bytes(builtinN().begin(), builtinN().begin() + 63), {11}, false},
        {"generator N - 1", n2048, nMinus1, false},
        {"generator 1", n2048, {1}, false},
        {"not a prime", notPrime, {11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groupAcceptable(c.n, c.g), c.accepted);
        EXPECT_EQ(Client(srp_client_init("u", toText(c.n).c_str(), toText(c.g).c_str(), "12")) != nullptr, c.accepted);
    }
}

// The server treats the stored string as the password, so the client has to turn what the user
// types into that same string. Only then do x, the key and the proofs agree.
TEST_F(SrpTest, EveryPasswordKindAgreesOnKeyAndProofs)
{
    const std::string p = "S3cret pass";
    // Four radix-64 characters of six bits make three bytes. digestB64 needs them in binary, while
    // the client is handed the text.
    const char* smd5Salt = "Zx9.";
    Bytes saltBytes;
    ASSERT_GT(fromText(smd5Salt, 16, saltBytes), 0);
    struct Case {
        const char* kind;
        const char* kindSalt;
        std::string stored;   // what the appliance keeps as the password
    };
    const Case cases[] = {
        {"PURE_SRP", nullptr, p},
        {"PLAIN_SRP", nullptr, p},
        {"CRYPT_SRP", "aa", "aaqPiZY5xR5l."},   // crypt(3) of "test" with salt "aa"
        {"MD5_SRP", nullptr, digestB64(EVP_md5(), p)},
        {"SHA1_SRP", nullptr, digestB64(EVP_sha1(), p)},
        {"SMD5_SRP", smd5Salt, digestB64(EVP_md5(), p, saltBytes)},
        {"SSHA1_SRP", smd5Salt, digestB64(EVP_sha1(), p, saltBytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The stored crypt value is a constant for the word test, so this kind has its own
        // password. Its first two characters are the salt given to the client.
        std::string typed = std::string(c.kind) == "CRYPT_SRP" ? "test" : p;
        addUser("admin", c.stored);
        EXPECT_EQ(login("admin", typed.c_str(), c.kind, c.kindSalt, true), SRP_OK);
        EXPECT_EQ(login("admin", "wrong", c.kind, c.kindSalt, false), SRP_ERR_AUTH);
    }
}

// With random exponents, a change made alike in both halves would go unnoticed, since they would
// still agree. The leading zero bytes matter because number conversions drop them, and a digest
// hashed or sent without them would differ.
TEST_F(SrpTest, FixedExponentsPinTheWireForm)
{
    // Values computed apart from this code from the definitions: user "admin",
    // password "pw301" (H(user ":" p) starts with a zero byte), salt 01..0A,
    // a chosen so that M1 starts with a zero byte, b = 22..22.
    const Bytes salt = hex("0102030405060708090a");
    const Bytes a = hex("1111111111111111111111111111111111111111111111111111111111111158");
    const Bytes b(32, 0x22);
    const char* v =
        "3cq/LXEnkNNaPAJzaxRmmsq4oLOhIP/7GTLhOx4uFv2KaLX2yVyl0xQih2kVwZ7jWxKhdI9BswxmtX92cJp.iiuTt87lYX4yFmmcyN.Z"
        "p9OmmvG9dYM33ejpcuTr7NqakZ9aKhopAFWAbUIkOdo9Ay1sCKWiMgaC3OxRGZmLaPSbHm6dNiCREkp.RTkoM57lhx2Ny0iIqkac8Zp"
        "VEqcCMVuv.vqBXm7nKSen0S.4YZnkeksWfR4zi61mGSpiu599YsPPenZhq6/Y/smx2qG6q2CtCFlTGbelmD5.9X7KksBHBAcoo/bbGd"
        "S/Ac5aq8Edy3d0griv/c135rRGQIS49R";
    const char* A =
        "24C9exV5kBP6OStWAEtQDLQ1ghWWR97u3tBEz9xciOevmSVTP2MtJr3uG3vqAKP6mRoZHZiQfIX4iypfD3xyVSbzELByrKy6JCkkluom"
        "eZUyP96Jusfeo62YN9J7BrNFqVwjRr8BopowGA4PZLU1EX5DFm8bzV8VzU69MBqDdjrbCNOjE0kqqcyIQePzYgCxE0YGvvoI0QYdG96G"
        "p9tvQxiYENWGaGca5VbbDSX8wvL.4rmL15ATYEbNcoKsJFNAHuB9o6cSSav9LHPkizKx9zcMKbVkiohs7HUJI6xHdLnLGfs95bZhric8"
        "i.Dy6W/ay.V5lznEO3enNU9h5kUzh5";
    const char* B =
        "2Zu1NH2pxIdaEBQRUYjxR.GjG/f83BbZeoB4ZZG.aaGPHzbE9F0wtI1a6ex7vGCDPTxOZMoJyrcUTnMHSAJNDwOVCZsUnaXd7r3.O2gs"
        "HnHrBq95kchwt.8NStCxNwSmWe0svIpkhYQbn0BpHKEbM80Y8Z0sc7.1wNTpl/Y.JP1vLTiGhbeqYxtW6PYcXhi8V7GWEMuSjrSJOVcV"
        "vOahtH7gGrbpWu6FtOq.uKS6DCJquQyWneaLACiPNZ7LaQolNXctUzBdMcTtQ5LGkmsfkbUe.Bxe0pNtt3wqrCQYToZtWH6g6hsjm8/C"
        "YoPbBSWeuSjZAdyiG1vsqmxVzkryHs";
    const Bytes S = hex(
        "89a028728d7ab54d84620005233c8bde5b8adad94abc49238d97500af52866f635e908c455f2276b49e9ff167340938fd359b3f6d460f1"
        "b17b7c2db6bd76ab7c60b9160c033fa09dc94d47f714a674adda3326bb4fd70815e5c0bd0db1886f6fca065d32a02b112532ad501bf022"
        "8387b59058580fd45e30f602d8ddc89fea10c7b3ed792cf1f07314d3a489ca193347846cfac21d2835f650ba89aa50a45d80d53b09b025"
        "f74382f3d7d3c99fbc179349b603ffda72d5e2e30e8a7640fe82d0db16dbe4d57255b5c23c2dfdf7832338e5d312808588a4c99ed7b2cb"
        "bc71c4f51fefad9dace079b37c3fdf6895e12cc98678f17c8f171a6bd1820487823f054b");
    const Bytes K =
        hex("ba570f09cdbc966790c47930f1fc736e2dbb366ae8151557e8c9443ace871ac1586ed0ed41a01a98");

    Digest x = computeX("admin", "pw301", salt);
    EXPECT_EQ(Bytes(x.begin(), x.end()), hex("edc58bcfb9b3f8620d0b9778d988017c34cd6001"));
    Bytes bBytes;
    ASSERT_GT(fromText(B, kMaxNumber, bBytes), 0);
    Digest hb = sha1(bBytes);
    // The first four bytes of SHA-1(B), so both halves can derive u without sending it.
    EXPECT_EQ(Bytes(hb.begin(), hb.begin() + 4), hex("b24b29e4"));   // u
    unsigned char key[SRP_KEY_LEN];
    ASSERT_TRUE(srp_session_key(S, key));
    EXPECT_EQ(Bytes(key, key + SRP_KEY_LEN), K);

    // Written by hand because the constants belong to this verifier and salt. The salt begins with
    // 01, so turning it into a number loses no byte.
    writeFile(passwd, std::string("admin:") + v + ":" + toText(salt) + ":1\n");
    Server s = server("admin");
    ASSERT_TRUE(s);
    Client c = clientFor("admin", s.get());
    ASSERT_TRUE(c);
    char buf[400];
    size_t len = sizeof buf;
    ASSERT_EQ(srp_client_get_exp_with(c.get(), a.data(), a.size(), buf, &len), SRP_OK);
    EXPECT_STREQ(buf, A);
    // len now holds the length of A and has to be set back to the room in buf.
    len = sizeof buf;
    ASSERT_EQ(srp_server_get_exp_with(s.get(), b.data(), b.size(), buf, &len), SRP_OK);
    EXPECT_STREQ(buf, B);
    ASSERT_EQ(srp_client_set_password(c.get(), "pw301", "PURE_SRP", nullptr), SRP_OK);
    ASSERT_EQ(srp_client_set_exp(c.get(), B), SRP_OK);
    ASSERT_EQ(srp_server_set_exp(s.get(), A), SRP_OK);
    Key ck(srp_client_get_key(c.get())), sk(srp_server_get_key(s.get()));
    EXPECT_EQ(Bytes(ck.get(), ck.get() + SRP_KEY_LEN), K);
    EXPECT_EQ(Bytes(sk.get(), sk.get() + SRP_KEY_LEN), K);
    std::string m1 = text(srp_client_reply, c.get());
    // Base64 keeps the zero byte in front: A and K stand for 000000 and 001010, so the first eight
    // bits are 0.
    EXPECT_EQ(m1, "AKwQz+bSaxup5czzM8XZrJjMDuc=");
    ASSERT_EQ(srp_server_verify(s.get(), m1.c_str()), SRP_OK);
    std::string m2 = text(srp_server_reply, s.get());
    EXPECT_EQ(m2, "5QIk8BIPQvI5jI2da1YeKNMRGFA=");
    EXPECT_EQ(srp_client_verify(c.get(), m2.c_str()), SRP_OK);
}

// The proofs are built by hand from the public values and the key: M1 = SHA-1(B | K) and M2 =
// SHA-1(A | K). The server has to recognise this form and answer in kind, with no M1 hashed into
// its reply.
TEST_F(SrpTest, ServerAcceptsTheShortProof)
{
    Keyed k = keyedPair();
    ASSERT_TRUE(k.client && k.server);
    srp_client_t* c = k.client.get();
    srp_server_t* s = k.server.get();
    const std::string &a = k.a, &b = k.b;
    Key key(srp_client_get_key(c));
    Bytes aBytes, bBytes;
    fromText(a.c_str(), kMaxNumber, aBytes);
    fromText(b.c_str(), kMaxNumber, bBytes);
    Bytes bk = bBytes, ak = aBytes;
    bk.insert(bk.end(), key.get(), key.get() + SRP_KEY_LEN);
    ak.insert(ak.end(), key.get(), key.get() + SRP_KEY_LEN);
    Digest m1 = sha1(bk), m2 = sha1(ak);
    EXPECT_EQ(srp_server_verify(s, b64(m1.data(), m1.size()).c_str()), SRP_OK);
    EXPECT_EQ(text(srp_server_reply, s), b64(m2.data(), m2.size()));
}

// The test plays the server by hand; the server context supplies just the group and salt. The
// client has to subtract v once to get g^b back from B. Subtracting 3v instead would lead it to a
// different key.
TEST_F(SrpTest, VersionFourFormsUseNoFactorThree)
{
    // A peer of the fourth generation: B = v + g^b, proofs as radix-64 text.
    addUser("admin", "pw");
    srp_pwent_t entry;
    ASSERT_EQ(srp_local_get_pwent(passwd.c_str(), "admin", &entry), SRP_OK);
    Bytes v(entry.verifier, entry.verifier + entry.verifier_len);
    Server s = server("admin");
    Client c = clientFor("admin", s.get());
    std::string a = text(srp_client_get_exp, c.get());
    Bytes aBytes, bExp(32, 0x5A), gb;
    fromText(a.c_str(), kMaxNumber, aBytes);
    ASSERT_TRUE(modExp(builtinG(), bExp, builtinN(), gb));
    BnCtx ctx(BN_CTX_new());
    Bn B(BN_new());
    BN_mod_add(B.get(), toBn(v).get(), toBn(gb).get(), toBn(builtinN()).get(), ctx.get());
    Bytes bBytes = toBytes(B.get());
    Digest hb = sha1(bBytes);
    Bytes u(hb.begin(), hb.begin() + 4), vu, S;
    ASSERT_TRUE(modExp(v, u, builtinN(), vu));
    Bn t(BN_new());
    // t = A * v^u mod N, and t^b is S. With A = g^a and v = g^x this is g^(b(a + ux)), which the
    // client reaches from its own a and x.
    BN_mod_mul(t.get(), toBn(vu).get(), toBn(aBytes).get(), toBn(builtinN()).get(), ctx.get());
    ASSERT_TRUE(modExp(toBytes(t.get()), bExp, builtinN(), S));
    unsigned char key[SRP_KEY_LEN];
    ASSERT_TRUE(srp_session_key(S, key));

    ASSERT_EQ(srp_client_set_password(c.get(), "pw", "PURE_SRP", nullptr), SRP_OK);
    ASSERT_EQ(srp_client_set_exp_v4(c.get(), toText(bBytes).c_str()), SRP_OK);
    Key ck(srp_client_get_key(c.get()));
    EXPECT_EQ(memcmp(ck.get(), key, SRP_KEY_LEN), 0);

    // 20 bytes need up to 27 characters and a NUL. The size asked for is 28 whatever M1 is, though
    // its text can be shorter.
    char small[27];
    size_t len = sizeof small;
    EXPECT_EQ(srp_client_reply_v4(c.get(), small, &len), SRP_ERR_BUFFER);
    EXPECT_EQ(len, 28u);
    std::string m1Text = text(srp_client_reply_v4, c.get());
    Bytes m1;
    ASSERT_GT(fromText(m1Text.c_str(), 20, m1), 0);
    // As a number M1 loses leading zero bytes, but it is hashed as 20 bytes, so they are put back:
    // an 18-byte result gets two.
    m1.insert(m1.begin(), 20 - m1.size(), 0);
    Bytes m2In = aBytes;
    m2In.insert(m2In.end(), m1.begin(), m1.end());
    m2In.insert(m2In.end(), key, key + SRP_KEY_LEN);
    Digest m2 = sha1(m2In);
    EXPECT_EQ(srp_client_verify_v4(c.get(), toText(Bytes(m2.begin(), m2.end())).c_str()), SRP_OK);
    // One flipped bit must be enough for a refusal. The 28 digits below make 1 + 27 * 6 = 163
    // bits, more than a digest holds, and also count as a wrong proof.
    m2[19] ^= 1;
    EXPECT_EQ(srp_client_verify_v4(c.get(), toText(Bytes(m2.begin(), m2.end())).c_str()), SRP_ERR_AUTH);
    EXPECT_EQ(srp_client_verify_v4(c.get(), std::string(28, '1').c_str()), SRP_ERR_AUTH);
}

// The client c meets refused calls between accepted ones and still takes B near the end, so a
// refused argument must leave it usable.
TEST_F(SrpTest, ClientArgumentsAndOrder)
{
    addUser("admin", "pw");
    Server s = server("admin");
    Client c = clientFor("admin", s.get());
    char buf[400];
    size_t len = 10;
    EXPECT_EQ(srp_client_get_exp(c.get(), buf, &len), SRP_ERR_BUFFER);
    EXPECT_GT(len, 10u);
    EXPECT_LE(len, 344u);
    EXPECT_EQ(srp_client_set_exp(c.get(), "B"), SRP_ERR_INTERNAL);   // before A and the password
    std::string a = text(srp_client_get_exp, c.get());
    EXPECT_EQ(srp_client_set_password(c.get(), "pw", "CRYPT_SRP", nullptr), SRP_ERR_CRYPT_SALT);
    EXPECT_EQ(srp_client_set_password(c.get(), "pw", "ROT13_SRP", nullptr), SRP_ERR_KIND);
    EXPECT_EQ(srp_client_set_password(c.get(), nullptr, "PURE_SRP", nullptr), SRP_ERR_ARGUMENT);
    ASSERT_EQ(srp_client_set_password(c.get(), "pw", "PURE_SRP", nullptr), SRP_OK);
    len = sizeof buf;
    EXPECT_EQ(srp_client_reply(c.get(), buf, &len), SRP_ERR_INTERNAL);   // no key yet
    EXPECT_EQ(srp_client_get_key(c.get()), nullptr);

    std::string n = text(srp_server_get_n, s.get());
    struct Case {
        const char* what;
        std::string b;
        int expected;
    };
    // SRP has the client stop when B is 0 modulo N, which covers both 0 and N itself. The 344
    // characters are refused for their length, with a different code.
    const Case cases[] = {
        {"B of 344 characters", std::string(344, '1'), SRP_ERR_BUFFER},
        {"B = 0", "0", SRP_ERR_INTERNAL},
        {"B = N", n, SRP_ERR_INTERNAL},
        {"not radix-64", "12-3", SRP_ERR_INTERNAL},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        // A new client for each case keeps one refused B from affecting the next. No proof may
        // come out afterwards.
        Client fresh = clientFor("admin", s.get());
        text(srp_client_get_exp, fresh.get());
        ASSERT_EQ(srp_client_set_password(fresh.get(), "pw", "PURE_SRP", nullptr), SRP_OK);
        EXPECT_EQ(srp_client_set_exp(fresh.get(), cs.b.c_str()), cs.expected);
        len = sizeof buf;
        EXPECT_NE(srp_client_reply(fresh.get(), buf, &len), SRP_OK);
    }

    std::string b = text(srp_server_get_exp, s.get());
    ASSERT_EQ(srp_client_set_exp(c.get(), b.c_str()), SRP_OK);
    len = 28;
    EXPECT_EQ(srp_client_reply(c.get(), buf, &len), SRP_ERR_BUFFER);
    EXPECT_EQ(len, 29u);
    // Thirty characters count as a wrong proof, although 30 is no whole number of base64 groups.
    // The shorter text with a bad character is a buffer error instead.
    EXPECT_EQ(srp_client_verify(c.get(), std::string(30, 'A').c_str()), SRP_ERR_AUTH);
    EXPECT_EQ(srp_client_verify(c.get(), "not*base64"), SRP_ERR_BUFFER);
    EXPECT_EQ(srp_client_verify(c.get(), "AAAAAAAAAAAAAAAAAAAAAAAAAAA="), SRP_ERR_AUTH);
    EXPECT_EQ(srp_client_verify(nullptr, "x"), SRP_ERR_ARGUMENT);

    // 32 characters are still accepted, see LongUserNamesUseTheirFirst31Characters. The 44 digits
    // of the salt make 1 + 43 * 6 = 259 bits, or 33 bytes.
    EXPECT_EQ(srp_client_init(std::string(33, 'u').c_str(), n.c_str(), "B", "12"), nullptr);
    EXPECT_EQ(srp_client_init("admin", n.c_str(), "B", std::string(44, '1').c_str()), nullptr);
}

// Both logins use the one entry added here. The name is hashed into x, so client and server have
// to cut it at the same place.
TEST_F(SrpTest, LongUserNamesUseTheirFirst31Characters)
{
    std::string user32(32, 'n');
    addUser(user32, "pw");
    EXPECT_EQ(login(user32, "pw", "PURE_SRP", nullptr, true), SRP_OK);
    EXPECT_EQ(login(user32.substr(0, 31), "pw", "PURE_SRP", nullptr, true), SRP_OK);
}

TEST_F(SrpTest, ServerInitResults)
{
    int result = -1;
    // The file does not exist yet, which has to be told apart from a file without the user.
    EXPECT_EQ(srp_server_init("admin", passwd.c_str(), &result), nullptr);
    EXPECT_EQ(result, SRP_ERR_READ_PASSWD);
    addUser("admin", "pw");
    EXPECT_EQ(srp_server_init("root", passwd.c_str(), &result), nullptr);
    EXPECT_EQ(result, SRP_ERR_UNKNOWN_USER);
    // Set back to -1 to show that a null name is refused without writing result.
    result = -1;
    EXPECT_EQ(srp_server_init(nullptr, passwd.c_str(), &result), nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(srp_server_init(std::string(33, 'a').c_str(), passwd.c_str(), &result), nullptr);

    Server s = server("admin");
    std::string a(400, '1');
    EXPECT_EQ(srp_server_set_exp(s.get(), a.c_str()), SRP_ERR_BUFFER);
    text(srp_server_get_exp, s.get());
    // A = N makes t = 0: refused, and the context stays unusable.
    EXPECT_EQ(srp_server_set_exp(s.get(), text(srp_server_get_n, s.get()).c_str()), SRP_ERR_INTERNAL);
    EXPECT_EQ(srp_server_verify(s.get(), "AAAAAAAAAAAAAAAAAAAAAAAAAAA="), SRP_ERR_INTERNAL);
    EXPECT_EQ(srp_server_get_key(s.get()), nullptr);
    char buf[8];
    size_t len = sizeof buf;
    EXPECT_EQ(srp_server_get_n(s.get(), buf, &len), SRP_ERR_BUFFER);
    EXPECT_EQ(len, 343u);
}

// The secrets are inspected after wiping but before freeing, because freed memory may not be read.
// The smart pointers free both contexts afterwards, so a wiped context must still be fit for that.
TEST_F(SrpTest, FreeWipesTheSecrets)
{
    Keyed k = keyedPair();
    ASSERT_TRUE(k.client && k.server);
    srp_client_t* c = k.client.get();
    srp_server_t* s = k.server.get();
    EXPECT_FALSE(srp_client_secrets_wiped(c));
    EXPECT_FALSE(srp_server_secrets_wiped(s));

    srp_client_wipe(c);
    srp_server_wipe(s);
    EXPECT_TRUE(srp_client_secrets_wiped(c));
    EXPECT_TRUE(srp_server_secrets_wiped(s));
    EXPECT_EQ(srp_client_get_key(c), nullptr);
    EXPECT_EQ(srp_server_get_key(s), nullptr);
    char buf[64];
    size_t len = sizeof buf;
    EXPECT_EQ(srp_client_reply(c, buf, &len), SRP_ERR_INTERNAL);
    srp_client_free(nullptr);
    srp_server_free(nullptr);
}
