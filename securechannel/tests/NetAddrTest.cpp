#include "securechannel/netaddr.h"

#include "TestUtil.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename T>
T parsed(int (*parse)(T*, const char*), const char* text)
{
    T a;
    EXPECT_EQ(parse(&a, text), 1) << text;
    return a;
}
net_ip4_addr_t ip4(const char* text) { return parsed(net_ip4_addr_from_str, text); }
net_ip6_addr_t ip6(const char* text) { return parsed(net_ip6_addr_from_str, text); }
net_ip_addr_t ipAny(const char* text) { return parsed(net_ip_addr_from_str, text); }
net_cidr_addr_t cidr(const char* text) { return parsed(net_cidr_addr_from_hostmask_str, text); }

template <typename T>
std::string written(char* (*ntoa)(const T*, char*), const T& a)
{
    char out[NET_NTOA_SIZE];
    return ntoa(&a, out) ? out : "<null>";
}
std::string text(const net_ip_addr_t& a) { return written(net_ip_addr_ntoa, a); }
std::string text(const net_ip4_addr_t& a) { return written(net_ip4_addr_ntoa, a); }
std::string text(const net_ip6_addr_t& a) { return written(net_ip6_addr_ntoa, a); }
std::string text(const net_cidr_addr_t& n) { return written(net_cidr_addr_ntoa, n); }

bool isZero(const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i])
            return false;
    return true;
}

} // namespace

TEST(NetAddr, ParsesAndWritesAddressTexts)
{
    struct Case {
        const char* in;
        int version;      // 0: refused
        const char* out;  // as written back
    };
    const Case cases[] = {
        {"10.0.0.1", 4, "10.0.0.1"},
        {"255.255.255.255", 4, "255.255.255.255"},
        {"10.0.0.01", 0, nullptr},
        {"10.0.0", 0, nullptr},
        {"10.0.0.1 ", 0, nullptr},
        {"256.0.0.1", 0, nullptr},
        {"", 0, nullptr},
        {"2001:DB8:0:0:0:0:0:1", 6, "2001:db8::1"},
        {"2001:db8:0:1:0:0:0:1", 6, "2001:db8:0:1::1"},
        {"::1", 6, "::1"},
        {"::ffff:10.0.0.1", 6, "::ffff:10.0.0.1"},
        {"fe80::1%eth0", 0, nullptr},
        {"1::2::3", 0, nullptr},
        {"12345::", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        net_ip_addr_t a;
        std::memset(&a, 0xAA, sizeof a);
        EXPECT_EQ(net_ip_addr_from_str(&a, c.in), c.version != 0);
        EXPECT_EQ(net_ip_addr_get_version(&a), c.version);
        EXPECT_EQ(net_ip_addr_is_valid(c.in), c.version != 0);
        EXPECT_EQ(net_ip4_addr_is_valid(c.in), c.version == 4);
        EXPECT_EQ(net_ip6_addr_is_valid(c.in), c.version == 6);
        if (c.version)
            EXPECT_EQ(text(a), c.out);
        else
            EXPECT_TRUE(isZero(&a, sizeof a)) << "a refused text leaves the address zeroed";
    }
}

TEST(NetAddr, TextWritersNeedRoomAndEmptyTheirBuffer)
{
    net_ip4_addr_t a = ip4("192.168.100.200");
    char out[64] = "old";
    EXPECT_EQ(net_ip4_addr_to_str(&a, out, 15), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(net_ip4_addr_to_str(&a, out, 16), out);
    EXPECT_STREQ(out, "192.168.100.200");

    net_ip6_addr_t b = ip6("::1");
    EXPECT_EQ(net_ip6_addr_to_str(&b, out, 45), nullptr);
    EXPECT_EQ(net_ip6_addr_to_str(&b, out, 46), out);

    net_cidr4_addr_t n;
    ASSERT_EQ(net_cidr4_addr_from_hostmask_str(&n, "192.168.100.200/24"), 1);
    EXPECT_EQ(net_cidr4_addr_to_str(&n, out, 18), nullptr);
    EXPECT_STREQ(net_cidr4_addr_to_str(&n, out, 19), "192.168.100.200/24");
    n.prefix_len = 33;
    EXPECT_EQ(net_cidr4_addr_to_str(&n, out, sizeof out), nullptr);

    net_ip_addr_t none{};
    EXPECT_EQ(net_ip_addr_to_str(&none, out, sizeof out), nullptr);
    EXPECT_EQ(net_ip_addr_to_str(nullptr, out, sizeof out), nullptr);
}

TEST(NetAddr, SocketAddressesCarryFamilyPortAndScope)
{
    net_ip_addr_t a = ipAny("10.1.2.3");
    sockaddr_storage ss;
    socklen_t length = 99;
    sockaddr* sa = net_ip_addr_to_sockaddr_storage(&a, 8080, 0, &ss, &length);
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(length, 16u);
    const auto* sin = reinterpret_cast<const sockaddr_in*>(sa);
    EXPECT_EQ(sin->sin_family, AF_INET);
    EXPECT_EQ(ntohs(sin->sin_port), 8080);
    EXPECT_EQ(sin->sin_addr.s_addr, inet_addr("10.1.2.3"));

    net_ip_addr_t back;
    ASSERT_EQ(net_ip_addr_from_sockaddr(&back, sa), 1);
    EXPECT_EQ(net_ip_addr_cmp(&a, &back), 0);

    net_ip_addr_t b = ipAny("fe80::1");
    sa = net_ip_addr_to_sockaddr_storage(&b, 22, 3, &ss, &length);
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(length, 28u);
    const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(sa);
    EXPECT_EQ(sin6->sin6_family, AF_INET6);
    EXPECT_EQ(ntohs(sin6->sin6_port), 22);
    EXPECT_EQ(sin6->sin6_scope_id, 3u);

    net_ip_addr_t none{};
    std::memset(&ss, 0xAA, sizeof ss);
    EXPECT_EQ(net_ip_addr_to_sockaddr_storage(&none, 22, 0, &ss, &length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(isZero(&ss, sizeof ss));

    sockaddr_in wrongFamily{};
    wrongFamily.sin_family = AF_UNIX;
    net_ip4_addr_t c = ip4("1.2.3.4");
    EXPECT_EQ(net_ip4_addr_from_sockaddr_in(&c, &wrongFamily), 0);
    EXPECT_TRUE(isZero(&c, sizeof c));
}

TEST(NetAddr, ResolvesLiteralsAndLocalNames)
{
    net_ip_addr_t a;
    ASSERT_EQ(net_ip_addr_from_dns_name(&a, "::1"), 1);
    EXPECT_EQ(a.version, 6u);
    ASSERT_EQ(net_ip_addr_from_dns_name(&a, "localhost"), 1);
    EXPECT_NE(a.version, 0u);

    net_ip4_addr_t v4;
    ASSERT_EQ(net_ip4_addr_from_dns_name(&v4, "localhost"), 1);
    EXPECT_EQ(text(v4), "127.0.0.1");
    EXPECT_EQ(net_resolve("localhost"), inet_addr("127.0.0.1"));
    EXPECT_EQ(net_resolve("10.0.0.7"), inet_addr("10.0.0.7"));
    EXPECT_EQ(net_resolve(nullptr), 0xFFFFFFFFu);

    // An IPv6 literal never passes as IPv4, and the other way round.
    EXPECT_EQ(net_ip4_addr_from_dns_name(&v4, "::1"), 0);
    EXPECT_TRUE(isZero(&v4, sizeof v4));
    net_ip6_addr_t v6;
    EXPECT_EQ(net_ip6_addr_from_dns_name(&v6, "::2"), 1);
    EXPECT_EQ(text(v6), "::2");
}

TEST(NetAddr, MasksAndPrefixLengths)
{
    struct Case {
        const char* mask;
        int ok;
        const char* written;
        int prefix;
    };
    const Case cases[] = {
        {"24", 1, "255.255.255.0", 24},
        {"0", 1, "0.0.0.0", 0},
        {"32", 1, "255.255.255.255", 32},
        {"33", 0, nullptr, 0},
        {"255.255.0.0", 1, "255.255.0.0", 16},
        {"255.255.255.128", 1, "255.255.255.128", 25},
        {"0.0.0.0", 1, "0.0.0.0", 0},
        {"255.0.255.0", 0, nullptr, 0},
        {"0.255.255.255", 0, nullptr, 0},
        {"", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        net_ip4_addr_t m;
        ASSERT_EQ(net_ip4_addr_from_mask_str(&m, c.mask), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(isZero(&m, sizeof m));
            continue;
        }
        EXPECT_EQ(text(m), c.written);
        uint16_t prefix = 999;
        ASSERT_EQ(net_ip4_addr_mask_to_prefix_len(&m, &prefix), 1);
        EXPECT_EQ(prefix, c.prefix);
    }

    net_ip6_addr_t m6;
    ASSERT_EQ(net_ip6_addr_from_prefix_len_str(&m6, "65"), 1);
    EXPECT_EQ(text(m6), "ffff:ffff:ffff:ffff:8000::");
    EXPECT_EQ(net_ip6_addr_from_prefix_len_str(&m6, "129"), 0);
    uint16_t prefix;
    EXPECT_EQ(net_ip6_prefix_len_str_is_valid("128", &prefix), 1);
    EXPECT_EQ(prefix, 128);
    EXPECT_EQ(net_ip6_prefix_len_str_is_valid("12x", &prefix), 0);

    uint8_t bytes[5];
    ASSERT_EQ(net_prefix_len_to_mask_addr(36, bytes, 5), 1);
    const uint8_t expected[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xF0};
    EXPECT_EQ(std::memcmp(bytes, expected, 5), 0);
    EXPECT_EQ(net_prefix_len_to_mask_addr(41, bytes, 5), 0);
    const uint8_t holed[2] = {0xF0, 0x01};
    EXPECT_EQ(net_mask_addr_to_prefix_len(holed, 2, &prefix), 0);

    const uint8_t a[2] = {0xAB, 0xC0}, b[2] = {0xAB, 0xE0};
    ASSERT_EQ(net_get_nb_bits_matching(a, b, 2, &prefix), 1);
    EXPECT_EQ(prefix, 10);
}

TEST(NetAddr, HostmaskTexts)
{
    struct Case {
        const char* in;
        int ok;
        const char* addr;
        const char* mask;
    };
    const Case cases[] = {
        {"10.1.2.3/8", 1, "10.1.2.3", "255.0.0.0"},
        {"10.1.2.3/255.255.0.0", 1, "10.1.2.3", "255.255.0.0"},
        {"10.1.2.3", 1, "10.1.2.3", "255.255.255.255"},
        {"10.1.2.3/255.0.255.0", 0, nullptr, nullptr},
        {"2001:db8::5/64", 1, "2001:db8::5", "ffff:ffff:ffff:ffff::"},
        {"2001:db8::5", 1, "2001:db8::5", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
        {"2001:db8::5/ffff::", 0, nullptr, nullptr},
        {"nonsense/8", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        net_ip_addr_t addr, mask;
        ASSERT_EQ(net_ip_addr_mask_addr_from_hostmask_str(c.in, &addr, &mask), c.ok);
        if (!c.ok) {
            EXPECT_EQ(addr.version, 0u);
            continue;
        }
        EXPECT_EQ(text(addr), c.addr);
        EXPECT_EQ(text(mask), c.mask);
    }

    uint32_t a = 1, m = 0;
    ASSERT_EQ(net_get_hostmask("192.168.1.10/24", &a, &m), 1);
    EXPECT_EQ(a, inet_addr("192.168.1.10"));
    EXPECT_EQ(m, inet_addr("255.255.255.0"));
    EXPECT_EQ(net_get_hostmask("192.168.1.10/33", &a, &m), 0);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(m, 0xFFFFFFFFu);
}

TEST(NetAddr, NetworksFirstLastTextAndCount)
{
    struct Case {
        const char* in;
        const char* first;
        const char* last;
        const char* written;
        int countOk;
        uint32_t count;
    };
    const Case cases[] = {
        {"192.168.1.10/24", "192.168.1.0", "192.168.1.255", "192.168.1.10/24", 1, 256},
        {"10.0.0.0/255.0.0.0", "10.0.0.0", "10.255.255.255", "10.0.0.0/8", 1, 16777216},
        {"10.1.2.3", "10.1.2.3", "10.1.2.3", "10.1.2.3/32", 1, 1},
        {"128.0.0.0/1", "128.0.0.0", "255.255.255.255", "128.0.0.0/1", 1, 0x80000000u},
        {"1.2.3.4/0", "0.0.0.0", "255.255.255.255", "1.2.3.4/0", 0, 0xFFFFFFFFu},
        {"2001:db8::1:2/112", "2001:db8::1:0", "2001:db8::1:ffff", "2001:db8::1:2/112", 1, 65536},
        {"2001:db8::1/64", "2001:db8::", "2001:db8::ffff:ffff:ffff:ffff", "2001:db8::1/64", 0, 0xFFFFFFFFu},
        {"::/97", "::", "::127.255.255.255", "::/97", 1, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        net_cidr_addr_t n = cidr(c.in);
        net_ip_addr_t first, last;
        ASSERT_EQ(net_cidr_addr_get_first_addr(&n, &first), 1);
        ASSERT_EQ(net_cidr_addr_get_last_addr(&n, &last), 1);
        EXPECT_EQ(text(first), c.first);
        EXPECT_EQ(text(last), c.last);
        EXPECT_EQ(text(n), c.written);
        uint32_t count = 7;
        EXPECT_EQ(net_cidr_addr_nb_ip(&n, &count), c.countOk);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(net_cidr_addr_contains_ip_addr(&n, &first), 1);
        EXPECT_EQ(net_cidr_addr_contains_ip_addr(&n, &last), 1);
        if (net_ip_addr_inc(&last)) {
            EXPECT_EQ(net_cidr_addr_contains_ip_addr(&n, &last), 0) << "the address after the last";
        }
    }

    const char* refused[] = {"10.0.0.0/33", "10.0.0.0/", "10.0.0.0/8/8", "::/129", "", "10.0.0.0/-1"};
    for (const char* in : refused) {
        SCOPED_TRACE(in);
        net_cidr_addr_t n;
        std::memset(&n, 0xAA, sizeof n);
        EXPECT_EQ(net_cidr_addr_from_hostmask_str(&n, in), 0);
        EXPECT_TRUE(isZero(&n, sizeof n));
    }

    net_cidr4_addr_t big;
    big.prefix_len = 40;
    uint32_t count = 7;
    EXPECT_EQ(net_cidr4_addr_nb_ip(&big, &count), 0);
    EXPECT_EQ(count, 0u);
}

TEST(NetAddr, NetworkParts)
{
    net_cidr4_addr_t n;
    ASSERT_EQ(net_cidr4_addr_from_host_str_mask_str(&n, "172.16.5.4", "255.255.240.0"), 1);
    char addr[16], mask[16];
    ASSERT_EQ(net_cidr4_addr_to_addr_str_mask_str(&n, addr, mask), 1);
    EXPECT_STREQ(addr, "172.16.5.4");
    EXPECT_STREQ(mask, "255.255.240.0");
    EXPECT_EQ(net_cidr4_addr_to_addr_str_mask_str(&n, nullptr, mask), 1);

    EXPECT_EQ(net_cidr4_addr_from_host_str_mask_str(&n, "172.16.5.4", "255.0.240.0"), 0);
    EXPECT_EQ(n.prefix_len, 32) << "a refused network starts over as a host";

    net_cidr6_addr_t n6;
    ASSERT_EQ(net_cidr6_addr_from_host_str_mask_str(&n6, "2001:db8::1", "48"), 1);
    EXPECT_EQ(n6.prefix_len, 48);

    net_cidr4_addr_t range;
    net_ip4_addr_t first = ip4("10.0.0.0"), last = ip4("10.0.0.255");
    ASSERT_EQ(net_cidr4_addr_from_net_ip4_range(&range, &first, &last), 1);
    EXPECT_EQ(range.prefix_len, 24);
    EXPECT_EQ(text(range.addr), "10.0.0.0");

    net_ip4_addr_t m = ip4("255.255.252.0"), host = ip4("10.9.8.7");
    ASSERT_EQ(net_cidr4_addr_from_host_addr_mask_addr(&n, &host, &m), 1);
    EXPECT_EQ(n.prefix_len, 22);
    net_ip4_addr_t holed = ip4("255.0.255.0");
    EXPECT_EQ(net_cidr4_addr_from_host_addr_mask_addr(&n, &host, &holed), 0);
}

TEST(NetAddr, RelationOfTwoNetworks)
{
    struct Case {
        const char* a;
        const char* b;
        int ok;
        int relation;
        int overlap;
    };
    const Case cases[] = {
        {"10.0.0.0/8", "10.1.0.0/16", 1, NET_CIDR_B_IN_A, 1},
        {"10.1.0.0/16", "10.0.0.0/8", 1, NET_CIDR_A_IN_B, 1},
        {"10.0.0.0/16", "10.0.128.0/17", 1, NET_CIDR_B_IN_A, 1},
        {"10.0.128.0/17", "10.0.0.0/16", 1, NET_CIDR_A_IN_B, 1},
        {"10.0.0.0/24", "10.0.1.0/24", 1, NET_CIDR_DISJOINT, 0},
        {"10.0.1.0/24", "10.0.0.0/24", 1, NET_CIDR_DISJOINT, 0},
        {"10.0.0.7/24", "10.0.0.200/24", 1, NET_CIDR_EQUAL, 1},
        {"10.0.0.0/8", "11.0.0.0/8", 1, NET_CIDR_DISJOINT, 0},
        {"10.0.0.0/8", "10.200.0.0/16", 1, NET_CIDR_B_IN_A, 1},
        {"2001:db8::/32", "2001:db8:1::/48", 1, NET_CIDR_B_IN_A, 1},
        {"2001:db8::/48", "2001:db9::/48", 1, NET_CIDR_DISJOINT, 0},
        {"10.0.0.0/8", "::/0", 0, NET_CIDR_DISJOINT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " against " + c.b);
        net_cidr_addr_t a = cidr(c.a), b = cidr(c.b);
        int relation = 99;
        EXPECT_EQ(net_cidr_addr_intersect(&a, &b, &relation), c.ok);
        EXPECT_EQ(relation, c.relation);
        EXPECT_EQ(net_cidr_addr_overlap(&a, &b), c.overlap);
    }
}

TEST(NetAddr, OrderingHashingCountingAndIncrement)
{
    // IPv4 as unsigned numbers: 128.x sorts after 10.x.
    net_ip_addr_t ten = ipAny("10.0.0.1"), high = ipAny("128.0.0.1");
    EXPECT_EQ(net_ip_addr_cmp(&ten, &high), -1);
    EXPECT_EQ(net_ip_addr_cmp(&high, &ten), 1);
    net_ip_addr_t v4 = ipAny("255.255.255.255"), v6 = ipAny("::");
    EXPECT_EQ(net_ip_addr_cmp(&v4, &v6), -1) << "version 4 before 6";
    EXPECT_EQ(net_ip_addr_cmp(&v6, &v4), 1);
    EXPECT_EQ(net_ip_cmp(inet_addr("10.0.0.1"), inet_addr("128.0.0.1")), -1);
    EXPECT_EQ(net_str_ip_cmp("10.0.0.2", "10.0.0.10"), -1);
    EXPECT_EQ(net_str_ip_cmp("bad", "10.0.0.10"), -1);
    EXPECT_EQ(net_str_ip_cmp("10.0.0.10", "255.255.255.255"), 1);
    EXPECT_EQ(net_str_ip_cmp(nullptr, "1.1.1.1"), -1);
    EXPECT_EQ(net_str_ip_cmp("1.1.1.1", nullptr), 1);

    net_cidr_addr_t wide = cidr("10.0.0.0/8"), narrow = cidr("9.0.0.0/16");
    EXPECT_EQ(net_cidr_addr_cmp(&wide, &narrow), -1) << "the shorter prefix first";

    // Reference values of the hash mix, computed apart from this code.
    net_ip4_addr_t h4 = ip4("10.0.0.1");
    net_ip6_addr_t h6 = ip6("::1");
    net_ip_addr_t hv4 = ipAny("10.0.0.1"), hv6 = ipAny("::1"), none{};
    net_mac_addr_t mac;
    ASSERT_EQ(net_mac_addr_from_str(&mac, "00:11:22:33:44:55", nullptr), 1);
    EXPECT_EQ(net_ip4_addr_hash(&h4), 0x1fad399du);
    EXPECT_EQ(net_ip6_addr_hash(&h6), 0x25c442b4u);
    EXPECT_EQ(net_ip_addr_hash(&hv4), 0xa304d6c2u);
    EXPECT_EQ(net_ip_addr_hash(&hv6), 0x3e67ef96u);
    EXPECT_EQ(net_ip_addr_hash(&none), 0u);
    EXPECT_EQ(net_mac_addr_hash(&mac), 0x3ee7a5d9u);

    uint32_t count = 0;
    net_ip4_addr_t a = ip4("10.0.0.5"), b = ip4("10.0.0.1");
    EXPECT_EQ(net_ip4_addr_nb_ip(&a, &b, &count), 1);
    EXPECT_EQ(count, 5u);
    net_ip4_addr_t lo = ip4("0.0.0.0"), hi = ip4("255.255.255.255");
    EXPECT_EQ(net_ip4_addr_nb_ip(&lo, &hi, &count), 0);
    EXPECT_EQ(count, 0xFFFFFFFFu);
    net_ip6_addr_t c = ip6("2001:db8::1"), d = ip6("2001:db8::1:0:1");
    EXPECT_EQ(net_ip6_addr_nb_ip(&c, &d, &count), 0);
    net_ip6_addr_t e = ip6("2001:db8::10");
    EXPECT_EQ(net_ip6_addr_nb_ip(&c, &e, &count), 1);
    EXPECT_EQ(count, 16u);

    EXPECT_EQ(net_ip4_addr_inc(&hi), 0);
    EXPECT_EQ(text(hi), "255.255.255.255");
    net_ip4_addr_t carry = ip4("10.0.0.255");
    EXPECT_EQ(net_ip4_addr_inc(&carry), 1);
    EXPECT_EQ(text(carry), "10.0.1.0");
    net_ip6_addr_t w = ip6("::ffff:ffff");
    EXPECT_EQ(net_ip6_addr_inc(&w), 1);
    EXPECT_EQ(text(w), "::1:0:0");
    net_ip6_addr_t full = ip6("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    EXPECT_EQ(net_ip6_addr_inc(&full), 0);
    EXPECT_EQ(net_increment_ip(inet_addr("10.0.0.255")), inet_addr("10.0.1.0"));
    EXPECT_EQ(net_increment_ip(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(NetAddr, EthernetAddresses)
{
    struct Case {
        const char* in;
        const char* separators;
        int ok;
        const char* written;
    };
    const Case cases[] = {
        {"0:1:2:a:b:c", nullptr, 1, "00:01:02:0a:0b:0c"},
        {"00-11-22-AA-bb-CC", "", 1, "00:11:22:aa:bb:cc"},
        {"00.11.22.33.44.55", ".", 1, "00:11:22:33:44:55"},
        {"00.11.22.33.44.55", nullptr, 0, nullptr},
        {"00:11-22:33:44:55", nullptr, 0, nullptr},
        {"00:11:22:33:44:55:66", nullptr, 0, nullptr},
        {"00:11:22:33:44", nullptr, 0, nullptr},
        {"00:11:22:33:44:", nullptr, 0, nullptr},
        {"001:11:22:33:44:55", nullptr, 0, nullptr},
        {"00::11:22:33:44", nullptr, 0, nullptr},
        {"g0:11:22:33:44:55", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        net_mac_addr_t mac;
        std::memset(&mac, 0xAA, sizeof mac);
        EXPECT_EQ(net_mac_addr_from_str(&mac, c.in, c.separators), c.ok);
        EXPECT_EQ(net_mac_addr_is_valid(c.in, c.separators), c.ok);
        char out[NET_NTOA_SIZE];
        if (c.ok)
            EXPECT_STREQ(net_mac_addr_ntoa(&mac, out), c.written);
        else
            EXPECT_TRUE(isZero(&mac, sizeof mac));
    }

    net_mac_addr_t a, b;
    const uint8_t bytes[6] = {0, 0x11, 0x22, 0x33, 0x44, 0x55};
    ASSERT_EQ(net_mac_addr_from_bytes(&a, bytes), 1);
    char out[18];
    EXPECT_STREQ(net_mac_addr_to_str(&a, '-', out, sizeof out), "00-11-22-33-44-55");
    EXPECT_EQ(net_mac_addr_to_str(&a, '-', out, 17), nullptr);
    ASSERT_EQ(net_mac_addr_from_str(&b, "00:11:22:33:44:56", nullptr), 1);
    EXPECT_EQ(net_mac_addr_cmp(&a, &b), -1);
}

TEST(NetAddr, EmbeddedAndScopedIpv6)
{
    struct Case {
        const char* in;
        int ok;
        const char* ip4;
    };
    const Case cases[] = {
        {"::10.0.0.1", 1, "10.0.0.1"},
        {"::ffff:192.168.1.1", 1, "192.168.1.1"},
        {"::ffff:0:0", 1, "0.0.0.0"},
        {"::1", 0, "0.0.0.0"},
        {"::", 0, "0.0.0.0"},
        {"::2", 1, "0.0.0.2"},
        {"2001:db8::10.0.0.1", 0, "0.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        net_ip6_addr_t a = ip6(c.in);
        net_ip4_addr_t v4;
        std::memset(&v4, 0xAA, sizeof v4);
        EXPECT_EQ(net_ip6_addr_get_embedded_ip4(&a, &v4), c.ok);
        EXPECT_EQ(text(v4), c.ip4);
    }

    EXPECT_EQ(net_ip6_scoped_addr_is_valid("fe80::1%eth0"), 1);
    EXPECT_EQ(net_ip6_scoped_addr_is_valid("fe80::1%"), 0);
    EXPECT_EQ(net_ip6_scoped_addr_is_valid("fe80::1%-x"), 0);
    EXPECT_EQ(net_ip6_scoped_addr_is_valid("fe80::1"), 0);
    EXPECT_EQ(net_ip6_scoped_addr_is_valid("fe80:::1%eth0"), 0);

    char scoped[] = "fe80::1%eth0";
    char *addr = nullptr, *scope = nullptr;
    ASSERT_EQ(net_parse_link_local_scoped_addr(scoped, &addr, &scope), 1);
    EXPECT_STREQ(addr, "fe80::1");
    EXPECT_STREQ(scope, "eth0");
    char plain[] = "fe80::1";
    EXPECT_EQ(net_parse_link_local_scoped_addr(plain, &addr, &scope), 0);
    EXPECT_EQ(addr, plain);

    EXPECT_EQ(net_ip6_str_cmp("2001:db8:0::1", "2001:DB8::1"), 0);
    EXPECT_EQ(net_ip6_str_cmp("2001:db8::1", "2001:db8::2"), 1);
    EXPECT_EQ(net_ip6_str_cmp("2001:db8::1", "10.0.0.1"), -1);
    EXPECT_EQ(net_ip6_str_cmp(nullptr, "::1"), -1);
}

TEST(NetAddr, OlderIpv4Checks)
{
    struct Case {
        const char* in;
        int kind;
        int valid;
    };
    const Case cases[] = {
        {"10.0.0.1", 1, 1},
        {"10.0.0.01", 1, 1},
        {"010.000.000.001", 1, 1},
        {"10.0.0.256", 1, 0},
        {"10.0.0", 1, 0},
        {"10.0.0.1 ", 1, 0},
        {"10.0.0.1:80", 5, 1},
        {"10.0.0.1:65535", 5, 1},
        {"10.0.0.1:65536", 5, 0},
        {"10.0.0.1:", 5, 0},
        {"10.0.0.1", 5, 0},
        {"10.0.0.0/255.0.0.0", 9, 1},
        {"10.0.0.0/8", 9, 1},
        {"10.0.0.0/32", 9, 1},
        {"10.0.0.0/33", 9, 0},
        {"10.0.0.0/", 9, 0},
        {"10.0.0.0", 9, 0},
        {"255.255.255.0", 16, 1},
        {"255.0.255.0", 16, 0},
        {"0", 16, 1},
        {"255.255.255.255", 16, 1},
        {"0xff.0xff.0xff.0", 16, 1},
        {"0377.0377.0.0", 16, 1},
        {"0378.0.0.0", 16, 0},
        {"255.255.255.255.0", 16, 0},
        {"256.0.0.0", 16, 0},
        {"10.0.0.1", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(net_is_valid_ip(c.in, c.kind), c.valid);
    }
}

TEST(NetAddr, HostAndPortTexts)
{
    char* host = nullptr;
    uint16_t port = 0;
    ASSERT_EQ(net_parseip("mail.example:2525", &host, &port), 1);
    EXPECT_STREQ(host, "mail.example");
    EXPECT_EQ(port, 2525);
    std::free(host);

    char keep[] = "untouched";
    host = keep;
    EXPECT_EQ(net_parseip("mail.example", &host, &port), 0);
    EXPECT_EQ(host, keep) << "without ':' the host is left as it was";

    const char* refused[] = {"mail:port", "mail:70000", ":25", "mail:"};
    for (const char* in : refused) {
        SCOPED_TRACE(in);
        host = keep;
        EXPECT_EQ(net_parseip(in, &host, &port), 0);
        EXPECT_EQ(host, nullptr);
    }
    std::string longHost(256, 'h');
    host = keep;
    EXPECT_EQ(net_parseip((longHost + ":25").c_str(), &host, &port), 0);
    EXPECT_EQ(host, nullptr);

    char* one = inet_ntoa2(inet_addr("1.1.1.1"));
    char* two = inet_ntoa2(inet_addr("2.2.2.2"));
    char* three = inet_ntoa2(inet_addr("3.3.3.3"));
    char* four = inet_ntoa2(inet_addr("4.4.4.4"));
    EXPECT_STREQ(one, "1.1.1.1");
    EXPECT_STREQ(two, "2.2.2.2");
    EXPECT_STREQ(three, "3.3.3.3");
    EXPECT_STREQ(four, "4.4.4.4");
    char out[16];
    EXPECT_STREQ(inet_ntoa0(inet_addr("192.168.0.1"), out), "192.168.0.1");
}

TEST(NetAddr, Ipv6SettingsOfTheAppliance)
{
    sctest::TempDir dir;
    struct Case {
        const char* file;
        int state;
        int objState;
    };
    const Case cases[] = {
        {"[Config]\nIPv6State=1\nIPv6ObjState=0\n", 1, 0},
        {"[Other]\nIPv6State=1\n[Config] # network\nipv6objstate=1 # on\n", 0, 1},
        {"[Config]\nIPv6State=yes\nIPv6ObjState=2\n", 0, 0},
        {"IPv6State=1\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = dir.file("network");
        sctest::writeFile(path, c.file);
        EXPECT_EQ(net_ipv6_state(path.c_str()), c.state);
        EXPECT_EQ(net_ipv6_obj_state(path.c_str()), c.objState);
    }
    EXPECT_EQ(net_ipv6_state(dir.file("missing").c_str()), 0);
}
