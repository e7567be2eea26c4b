/*
 * Parses, prints, compares, counts and hashes IPv4, IPv6 and Ethernet addresses, netmasks and CIDR
 * networks. Address bytes are kept in network order, so comparing them bytewise gives numeric
 * order, and arithmetic goes through big-endian words. The functions for either version look at a
 * version field and hand over to the IPv4 or IPv6 one; when parsing text they try IPv4 first.
 * Network operations work on the first and last address of a network, derived from its prefix
 * length, so host bits stored in a network's address don't disturb them. Most conversions return 1
 * or 0.
 */
#include "securechannel/netaddr.h"

#include "securechannel/ascii.h"
#include "securechannel/check.h"
#include "securechannel/section.h"

#include "platform/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

// ---- hashing ----
uint32_t mixSteps(uint32_t x)
{
    // Each step can be undone modulo 2^32 (x += x << 12 multiplies by the odd number 4097), so two
    // different words never mix to the same value. Zero stays zero.
    x += x << 12;
    x ^= x >> 22;
    x += x << 4;
    x ^= x >> 9;
    x += x << 10;
    x ^= x >> 2;
    x += x << 7;
    return x;
}
// Kept apart from mixSteps so that a hash over several words can XOR the mixed words first and
// finish once.
uint32_t finalStep(uint32_t x) { return x ^ (x >> 12); }
uint32_t littleEndianWord(const uint8_t* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// ---- big-endian words and bit strings ----
uint32_t bigEndianWord(const uint8_t* b)
{
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}
void putBigEndianWord(uint8_t* b, uint32_t v)
{
    b[0] = uint8_t(v >> 24);
    b[1] = uint8_t(v >> 16);
    b[2] = uint8_t(v >> 8);
    b[3] = uint8_t(v);
}

int compareBytes(const uint8_t* a, const uint8_t* b, size_t n)
{
    // Callers hand the result on as their own, so the arbitrary size of memcmp's result is reduced
    // to -1, 0 or 1.
    int c = std::memcmp(a, b, n);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first or last address of a network: the bits after the prefix cleared or set.
void networkEdge(const uint8_t* in, size_t n, unsigned prefixLen, bool last, uint8_t* out)
{
    for (size_t i = 0; i < n; ++i) {
        unsigned keep = prefixLen >= 8 * (i + 1) ? 8 : (prefixLen > 8 * i ? prefixLen - 8 * i : 0);
        uint8_t hostBits = keep == 8 ? 0 : uint8_t(0xFF >> keep);
        out[i] = last ? uint8_t(in[i] | hostBits) : uint8_t(in[i] & ~hostBits);
    }
}

int relationOf(const uint8_t* a1, const uint8_t* a2, const uint8_t* b1, const uint8_t* b2, size_t n)
{
    int firsts = compareBytes(a1, b1, n);
    int lasts = compareBytes(a2, b2, n);
    if (firsts == 0 && lasts == 0)
        return NET_CIDR_EQUAL;
    if (firsts == 0 || lasts == 0) {
        bool aInsideB = firsts == 0 ? lasts < 0 : firsts > 0;
        return aInsideB ? NET_CIDR_A_IN_B : NET_CIDR_B_IN_A;
    }
    if (firsts < 0) {
        // A starts lower here, so the ranges are apart only if A ends before B begins. The ends
        // differ as well, since equal edges were handled above.
        if (compareBytes(a2, b1, n) < 0)
            return NET_CIDR_DISJOINT;
        return lasts < 0 ? NET_CIDR_OVERLAP : NET_CIDR_B_IN_A;
    }
    // The mirrored case: A starts higher, so B has to reach at least A's first address for them to
    // meet.
    if (compareBytes(b2, a1, n) < 0)
        return NET_CIDR_DISJOINT;
    return lasts > 0 ? NET_CIDR_OVERLAP : NET_CIDR_A_IN_B;
}

// A network of either version as bytes, for the operations both versions share.
struct NetBytes {
    // Points into the caller's network, so a NetBytes must not outlive it.
    const uint8_t* addr;
    size_t size;
    unsigned prefixLen;
    // The prefix length is a plain field that can hold more than the address has bits, so it is
    // checked before edges are computed.
    bool valid() const { return prefixLen <= 8 * size; }
};
NetBytes bytesOf(const net_cidr4_addr_t* n) { return {n->addr.bytes, 4, n->prefix_len}; }
NetBytes bytesOf(const net_cidr6_addr_t* n) { return {n->addr.bytes, 16, n->prefix_len}; }

// The result tells whether a relation could be determined, not whether the networks meet: two
// separate networks give 1 with NET_CIDR_DISJOINT. A null network or a prefix that is too long
// gives 0, also with NET_CIDR_DISJOINT stored.
template <typename Net>
int intersectNets(const Net* a, const Net* b, int* relation)
{
    if (!relation)
        return 0;
    *relation = NET_CIDR_DISJOINT;
    if (!a || !b)
        return 0;
    NetBytes na = bytesOf(a), nb = bytesOf(b);
    if (!na.valid() || !nb.valid())
        return 0;
    // Sized for IPv6; with IPv4 only the first four bytes are filled and compared.
    uint8_t a1[16], a2[16], b1[16], b2[16];
    networkEdge(na.addr, na.size, na.prefixLen, false, a1);
    networkEdge(na.addr, na.size, na.prefixLen, true, a2);
    networkEdge(nb.addr, nb.size, nb.prefixLen, false, b1);
    networkEdge(nb.addr, nb.size, nb.prefixLen, true, b2);
    *relation = relationOf(a1, a2, b1, b2, na.size);
    return 1;
}

// Gives the first address of the network, or the last one when last is set. On failure out is left
// as it was.
template <typename Net, typename Addr>
int netEdge(const Net* net, Addr* out, bool last)
{
    if (!net || !out)
        return 0;
    NetBytes n = bytesOf(net);
    if (!n.valid())
        return 0;
    networkEdge(n.addr, n.size, n.prefixLen, last, out->bytes);
    return 1;
}

template <typename Net, typename Addr>
int netContains(const Net* net, const Addr* addr)
{
    if (!net || !addr)
        return 0;
    NetBytes n = bytesOf(net);
    if (!n.valid())
        return 0;
    uint8_t first[16], last[16];
    networkEdge(n.addr, n.size, n.prefixLen, false, first);
    networkEdge(n.addr, n.size, n.prefixLen, true, last);
    return compareBytes(first, addr->bytes, n.size) <= 0 && compareBytes(addr->bytes, last, n.size) <= 0;
}

template <typename Net>
int compareNets(const Net* a, const Net* b)
{
    if (!a || !b)
        return 0;
    if (a->prefix_len != b->prefix_len)
        return a->prefix_len < b->prefix_len ? -1 : 1;
    return compareBytes(a->addr.bytes, b->addr.bytes, sizeof a->addr.bytes);
}

int compareVersions(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Resolves a literal address first (a dotted one as the suite reads every
// dotted address), then a host name with getaddrinfo (AF_INET, AF_INET6 or
// AF_UNSPEC), the first result counting. A text that is neither, such as a
// short or octal numeric form, is refused: the resolver would read it
// another way.
int resolveHost(const char* host, int family, net_ip_addr_t* out)
{
    std::memset(out, 0, sizeof *out);
    if (!host)
        return 0;
    uint32_t dotted = 0;
    const platform::HostText kind = platform::readHostText(host, dotted);
    if (family != AF_INET6 && kind == platform::HostText::Dotted) {
        // The dotted value is a host-order number; the stored bytes are in network order.
        const uint32_t network = htonl(dotted);
        std::memcpy(out->addr.bytes, &network, sizeof network);
        out->version = 4;
        return 1;
    }
    if (family != AF_INET && inet_pton(AF_INET6, host, out->addr.bytes) == 1) {
        out->version = 6;
        return 1;
    }
    // Removes whatever a failed literal attempt left, so that a refusal returns an all-zero
    // address with version 0.
    std::memset(out, 0, sizeof *out);
    // A dotted text asked for as AF_INET6 ends here too: it skipped the first branch and is not a
    // name.
    if (kind != platform::HostText::Name)
        return 0;
    addrinfo hints{};
    hints.ai_family = family;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return 0;
    // The address is copied out before the list that holds it is freed.
    int ok = net_ip_addr_from_sockaddr(out, found->ai_addr);
    freeaddrinfo(found);
    return ok;
}

// Splits 'address/mask'; without '/' the mask text is the host prefix given.
void splitHostmask(const char* text, const char* hostPrefix, std::string& addr, std::string& mask)
{
    const char* slash = std::strchr(text, '/');
    addr.assign(text, slash ? size_t(slash - text) : std::strlen(text));
    mask = slash ? slash + 1 : hostPrefix;
}

// A string of decimal digits only, not empty, whose value is at most max.
bool digitsAtMost(const char* p, const char* end, uint32_t max)
{
    if (p == end)
        return false;
    uint32_t value = 0;
    for (; p != end; ++p) {
        if (!sc::isDigit(*p))
            return false;
        value = value * 10 + uint32_t(*p - '0');
        // Checked after each digit, so value can't overflow however long the text is: with the
        // largest max in use, 65535, it never gets past 655359. Leading zeros pass.
        if (value > max)
            return false;
    }
    return true;
}

// The older dotted form: four parts of digits only (leading zeros allowed),
// each below 256. Returns where the form ends, null when there is none.
const char* olderDottedEnd(const char* p)
{
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && *p++ != '.')
            return nullptr;
        const char* start = p;
        while (sc::isDigit(*p))
            ++p;
        if (!digitsAtMost(start, p, 255))
            return nullptr;
    }
    return p;
}

// A netmask as inet_network reads it: one to four parts, each decimal, octal
// (leading 0) or hexadecimal (0x), at most 255, the last part in the lowest byte.
bool readNetworkNumber(const char* p, uint32_t* out)
{
    uint32_t parts[4];
    int count = 0;
    for (;;) {
        uint32_t base = 10, value = 0;
        bool digit = false;
        if (*p == '0') {
            base = 8;
            // A leading zero is already a complete digit, so '0' alone is valid. After '0x' the
            // flag is cleared again, because at least one hexadecimal digit must follow.
            digit = true;
            ++p;
            if (*p == 'x' || *p == 'X') {
                base = 16;
                digit = false;
                ++p;
            }
        }
        for (; sc::isXdigit(*p); ++p) {
            uint32_t d = uint32_t(sc::hexValue(*p));
            // Scanning takes hexadecimal digits in any base and refuses those too large for the
            // current one, such as the 9 in '09' or the f in '2f'.
            if (d >= base)
                return false;
            value = value * base + d;
            if (value > 255)
                return false;
            digit = true;
        }
        // Refuses an empty part, and a fifth part before it could be written past the array.
        if (!digit || count == 4)
            return false;
        parts[count++] = value;
        if (*p != '.')
            break;
        ++p;
    }
    if (*p)
        return false;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | parts[i];
    *out = value;
    return true;
}

bool contiguousMask(uint32_t mask)
{
    uint32_t hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0;
}

int prefixLenFromText(const char* text, int max, int* prefixLen)
{
    int min = 0;
    return str_get_int(text, prefixLen, &min, &max, nullptr);
}

int settingIsOne(const char* path, const char* key)
{
    // The file is loaded again on each call, so a changed setting shows at the next one. A file
    // that can't be loaded counts as the setting being off, as does any value other than 1.
    section_t* section = nullptr;
    if (!section_loadnew(&section, path ? path : "ConfigFiles/network", "Config", 0))
        return 0;
    int state = section_getint(section, key, nullptr, 0);
    section_free(section);
    return state == 1;
}

} // namespace

extern "C" {

// ==== IPv4 ====

int net_ip4_addr_is_valid(const char* text)
{
    net_ip4_addr_t a;
    return net_ip4_addr_from_str(&a, text);
}

int net_ip4_addr_from_str(net_ip4_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!text || inet_pton(AF_INET, text, out->bytes) != 1) {
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    return 1;
}

int net_ip4_addr_from_sockaddr_in(net_ip4_addr_t* out, const struct sockaddr_in* sin)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!sin || sin->sin_family != AF_INET)
        return 0;
    // sin_addr is already in network order and is copied without a swap; the port is dropped.
    std::memcpy(out->bytes, &sin->sin_addr, 4);
    return 1;
}

int net_ip4_addr_from_dns_name(net_ip4_addr_t* out, const char* host)
{
    if (!out)
        return 0;
    // resolveHost leaves this zeroed when it fails, so out then receives 0.0.0.0.
    net_ip_addr_t found;
    int ok = resolveHost(host, AF_INET, &found);
    *out = found.addr.ip4;
    return ok;
}

// The buffer needs INET_ADDRSTRLEN bytes (16: fifteen characters and the zero) even for a short
// address. When the call is refused and size is not 0, out is an empty string.
char* net_ip4_addr_to_str(const net_ip4_addr_t* addr, char* out, size_t size)
{
    if (!out)
        return nullptr;
    if (size > 0)
        out[0] = '\0';
    if (!addr || size < INET_ADDRSTRLEN)
        return nullptr;
    return inet_ntop(AF_INET, addr->bytes, out, socklen_t(size)) ? out : nullptr;
}

// The buffer size is taken on trust from the caller: out must have NET_NTOA_SIZE bytes. The other
// ntoa functions rest on the same rule.
char* net_ip4_addr_ntoa(const net_ip4_addr_t* addr, char* out)
{
    return net_ip4_addr_to_str(addr, out, NET_NTOA_SIZE);
}

// The value is in network byte order. Null gives 0, the same as the address 0.0.0.0.
in_addr_t net_ip4_addr_to_in_addr_t(const net_ip4_addr_t* addr)
{
    in_addr_t value = 0;
    if (addr)
        std::memcpy(&value, addr->bytes, 4);
    return value;
}

struct in_addr* net_ip4_addr_to_struct_in_addr(const net_ip4_addr_t* addr, struct in_addr* out)
{
    if (!addr || !out)
        return nullptr;
    std::memcpy(out, addr->bytes, 4);
    return out;
}

struct sockaddr_in* net_ip4_addr_to_sockaddr_in(const net_ip4_addr_t* addr, uint16_t port,
                                                struct sockaddr_in* out, socklen_t* length)
{
    if (!addr || !out)
        return nullptr;
    // Cleared as a whole, so the padding bytes of the structure are zero too. port is given in
    // host order, and length is written only on success.
    std::memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    std::memcpy(&out->sin_addr, addr->bytes, 4);
    if (length)
        *length = sizeof *out;
    return out;
}

// Prefix 0 succeeds with the mask 0.0.0.0. A prefix above 32 leaves the same bytes, so only the
// result tells the two apart.
int net_ip4_addr_from_prefix_len(net_ip4_addr_t* out, unsigned prefix_len)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    return net_prefix_len_to_mask_addr(prefix_len, out->bytes, 4);
}

int net_ip4_addr_from_prefix_len_str(net_ip4_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    int prefixLen = 0;
    return prefixLenFromText(text, 32, &prefixLen) && net_ip4_addr_from_prefix_len(out, unsigned(prefixLen));
}

int net_ip4_addr_from_mask_str(net_ip4_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!text)
        return 0;
    if (str_is_strict_num(text))
        return net_ip4_addr_from_prefix_len_str(out, text);
    uint16_t prefixLen;
    if (!net_ip4_addr_from_str(out, text) || !net_ip4_addr_mask_to_prefix_len(out, &prefixLen)) {
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    return 1;
}

int net_ip4_addr_mask_to_prefix_len(const net_ip4_addr_t* mask, uint16_t* prefix_len)
{
    return mask ? net_mask_addr_to_prefix_len(mask->bytes, 4, prefix_len) : 0;
}

int net_ip4_addr_mask4_addr_from_hostmask_str(const char* text, net_ip4_addr_t* addr, net_ip4_addr_t* mask)
{
    if (!text || !addr || !mask)
        return 0;
    // These values remain when the address text is refused, because the mask text is then not
    // read. When only the mask is refused, addr keeps the parsed address and mask is zero.
    std::memset(addr, 0, sizeof *addr);
    std::memset(mask, 0xFF, sizeof *mask);
    std::string addrText, maskText;
    splitHostmask(text, "32", addrText, maskText);
    return net_ip4_addr_from_str(addr, addrText.c_str()) && net_ip4_addr_from_mask_str(mask, maskText.c_str());
}

int net_ip4_addr_cmp(const net_ip4_addr_t* a, const net_ip4_addr_t* b)
{
    // A null argument gives 0, the same as two equal addresses.
    return a && b ? compareBytes(a->bytes, b->bytes, 4) : 0;
}

uint32_t net_ip4_addr_hash(const net_ip4_addr_t* addr)
{
    return addr ? finalStep(mixSteps(littleEndianWord(addr->bytes))) : 0;
}

int net_ip4_addr_nb_ip(const net_ip4_addr_t* a, const net_ip4_addr_t* b, uint32_t* count)
{
    if (!a || !b || !count)
        return 0;
    uint32_t first = bigEndianWord(a->bytes), last = bigEndianWord(b->bytes);
    // The whole address space has 2^32 members, one more than the counter can hold, so the count
    // is capped and the result is 0.
    if ((first == 0 && last == kAllOnes) || (first == kAllOnes && last == 0)) {
        *count = kAllOnes;
        return 0;
    }
    *count = (last > first ? last - first : first - last) + 1;
    return 1;
}

int net_ip4_addr_inc(net_ip4_addr_t* addr)
{
    if (!addr)
        return 0;
    uint32_t value = bigEndianWord(addr->bytes);
    if (value == kAllOnes)
        return 0;
    putBigEndianWord(addr->bytes, value + 1);
    return 1;
}

// ==== IPv6 ====

int net_ip6_addr_is_valid(const char* text)
{
    net_ip6_addr_t a;
    return net_ip6_addr_from_str(&a, text);
}

// inet_pton takes no scope suffix, so 'fe80::1%eth0' is refused here;
// net_parse_link_local_scoped_addr can cut the suffix off first.
int net_ip6_addr_from_str(net_ip6_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!text || inet_pton(AF_INET6, text, out->bytes) != 1) {
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    return 1;
}

// Reads 16 bytes in network order. On a null argument out is left untouched.
int net_ip6_addr_from_bytes(net_ip6_addr_t* out, const uint8_t* bytes)
{
    if (!out || !bytes)
        return 0;
    std::memcpy(out->bytes, bytes, 16);
    return 1;
}

int net_ip6_addr_from_sockaddr_in6(net_ip6_addr_t* out, const struct sockaddr_in6* sin6)
{
    if (!out)
        return 0;
    // The scope and port of the socket address are not kept; a caller that needs the scope of a
    // link-local address must save it separately.
    std::memset(out, 0, sizeof *out);
    if (!sin6 || sin6->sin6_family != AF_INET6)
        return 0;
    std::memcpy(out->bytes, &sin6->sin6_addr, 16);
    return 1;
}

int net_ip6_addr_from_dns_name(net_ip6_addr_t* out, const char* host)
{
    if (!out)
        return 0;
    net_ip_addr_t found;
    int ok = resolveHost(host, AF_INET6, &found);
    *out = found.addr.ip6;
    return ok;
}

char* net_ip6_addr_to_str(const net_ip6_addr_t* addr, char* out, size_t size)
{
    if (!out)
        return nullptr;
    if (size > 0)
        out[0] = '\0';
    // INET6_ADDRSTRLEN covers the longest text form with its final zero and is demanded even for
    // an address as short as '::1'.
    if (!addr || size < INET6_ADDRSTRLEN)
        return nullptr;
    return inet_ntop(AF_INET6, addr->bytes, out, socklen_t(size)) ? out : nullptr;
}

char* net_ip6_addr_ntoa(const net_ip6_addr_t* addr, char* out)
{
    return net_ip6_addr_to_str(addr, out, NET_NTOA_SIZE);
}

struct in6_addr* net_ip6_addr_to_struct_in6_addr(const net_ip6_addr_t* addr, struct in6_addr* out)
{
    if (!addr || !out)
        return nullptr;
    std::memcpy(out, addr->bytes, 16);
    return out;
}

// port and scope_id are both given in host order. Only the port is swapped, since sin6_scope_id
// holds a host-order number.
struct sockaddr_in6* net_ip6_addr_to_sockaddr_in6(const net_ip6_addr_t* addr, uint16_t port, uint32_t scope_id,
                                                  struct sockaddr_in6* out, socklen_t* length)
{
    if (!addr || !out)
        return nullptr;
    std::memset(out, 0, sizeof *out);
    out->sin6_family = AF_INET6;
    out->sin6_port = htons(port);
    std::memcpy(&out->sin6_addr, addr->bytes, 16);
    out->sin6_scope_id = scope_id;
    if (length)
        *length = sizeof *out;
    return out;
}

int net_ip6_addr_from_prefix_len(net_ip6_addr_t* out, unsigned prefix_len)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    return net_prefix_len_to_mask_addr(prefix_len, out->bytes, 16);
}

int net_ip6_addr_from_prefix_len_str(net_ip6_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    uint16_t prefixLen;
    // Only a prefix length is read, so '64' gives a mask while a mask written as an address, such
    // as 'ffff::', is refused and out stays zero.
    return net_ip6_prefix_len_str_is_valid(text, &prefixLen) && net_ip6_addr_from_prefix_len(out, prefixLen);
}

int net_ip6_addr_mask_to_prefix_len(const net_ip6_addr_t* mask, uint16_t* prefix_len)
{
    return mask ? net_mask_addr_to_prefix_len(mask->bytes, 16, prefix_len) : 0;
}

int net_ip6_addr_mask6_addr_from_hostmask_str(const char* text, net_ip6_addr_t* addr, net_ip6_addr_t* mask)
{
    if (!text || !addr || !mask)
        return 0;
    std::memset(addr, 0, sizeof *addr);
    // Same defaults as in the IPv4 function: all ones remain in the mask if the address text is
    // refused. A text without a slash means a single host, /128.
    std::memset(mask, 0xFF, sizeof *mask);
    std::string addrText, maskText;
    splitHostmask(text, "128", addrText, maskText);
    return net_ip6_addr_from_str(addr, addrText.c_str()) &&
           net_ip6_addr_from_prefix_len_str(mask, maskText.c_str());
}

int net_ip6_addr_cmp(const net_ip6_addr_t* a, const net_ip6_addr_t* b)
{
    return a && b ? compareBytes(a->bytes, b->bytes, 16) : 0;
}

uint32_t net_ip6_addr_hash(const net_ip6_addr_t* addr)
{
    if (!addr)
        return 0;
    uint32_t x = 0;
    // XOR ignores the order of the words, so addresses holding the same four words in another
    // order share a hash. A match must be confirmed with net_ip6_addr_cmp.
    for (int word = 0; word < 4; ++word)
        x ^= mixSteps(littleEndianWord(addr->bytes + 4 * word));
    return finalStep(x);
}

int net_ip6_addr_nb_ip(const net_ip6_addr_t* a, const net_ip6_addr_t* b, uint32_t* count)
{
    if (!a || !b || !count)
        return 0;
    // Counting is done on the last 32 bits alone, so the first 96 must be equal. For other pairs
    // the count is capped and the result is 0, even when the addresses lie close together.
    if (std::memcmp(a->bytes, b->bytes, 12) != 0) {
        *count = kAllOnes;
        return 0;
    }
    net_ip4_addr_t lowA, lowB;
    std::memcpy(lowA.bytes, a->bytes + 12, 4);
    std::memcpy(lowB.bytes, b->bytes + 12, 4);
    return net_ip4_addr_nb_ip(&lowA, &lowB, count);
}

int net_ip6_addr_inc(net_ip6_addr_t* addr)
{
    if (!addr)
        return 0;
    // Looks from the low end for the first word that can take the carry. For ::ffff:ffff the last
    // word is full, so the one before it becomes 1 and the last one 0, giving ::1:0:0.
    for (int word = 3; word >= 0; --word) {
        uint32_t value = bigEndianWord(addr->bytes + 4 * word);
        if (value == kAllOnes)
            continue;
        putBigEndianWord(addr->bytes + 4 * word, value + 1);
        for (int after = word + 1; after < 4; ++after)
            putBigEndianWord(addr->bytes + 4 * after, 0);
        return 1;
    }
    // Every word was full. None has been written, so the highest address is unchanged.
    return 0;
}

// ==== either version ====

int net_ip_addr_is_valid(const char* text)
{
    net_ip_addr_t a;
    return net_ip_addr_from_str(&a, text);
}

int net_ip_addr_from_str(net_ip_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    // The parsers clear their part before reading, so nothing of the IPv4 attempt is left in an
    // IPv6 result. When both refuse, version stays 0, which the other functions treat as no
    // address.
    if (net_ip4_addr_from_str(&out->addr.ip4, text))
        out->version = 4;
    else if (net_ip6_addr_from_str(&out->addr.ip6, text))
        out->version = 6;
    return out->version != 0;
}

int net_ip_addr_from_sockaddr(net_ip_addr_t* out, const struct sockaddr* sa)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!sa)
        return 0;
    // The family decides which structure the pointer is read as, so the memory behind sa must hold
    // that whole structure, not just a sockaddr.
    if (sa->sa_family == AF_INET) {
        out->version = 4;
        return net_ip4_addr_from_sockaddr_in(&out->addr.ip4, reinterpret_cast<const sockaddr_in*>(sa));
    }
    if (sa->sa_family == AF_INET6) {
        out->version = 6;
        return net_ip6_addr_from_sockaddr_in6(&out->addr.ip6, reinterpret_cast<const sockaddr_in6*>(sa));
    }
    return 0;
}

int net_ip_addr_from_dns_name(net_ip_addr_t* out, const char* host)
{
    // Without a wanted family, the first address the resolver returns decides the version.
    return out ? resolveHost(host, AF_UNSPEC, out) : 0;
}

char* net_ip_addr_to_str(const net_ip_addr_t* addr, char* out, size_t size)
{
    if (out && size > 0)
        out[0] = '\0';
    if (!addr)
        return nullptr;
    if (addr->version == 4)
        return net_ip4_addr_to_str(&addr->addr.ip4, out, size);
    if (addr->version == 6)
        return net_ip6_addr_to_str(&addr->addr.ip6, out, size);
    return nullptr;
}

char* net_ip_addr_ntoa(const net_ip_addr_t* addr, char* out)
{
    return net_ip_addr_to_str(addr, out, NET_NTOA_SIZE);
}

struct sockaddr* net_ip_addr_to_sockaddr_storage(const net_ip_addr_t* addr, uint16_t port, uint32_t scope_id,
                                                 struct sockaddr_storage* out, socklen_t* length)
{
    if (!out)
        return nullptr;
    // Cleared before the address is looked at, so on failure the storage is all zero and length,
    // if given, receives 0. scope_id is used for IPv6 only.
    std::memset(out, 0, sizeof *out);
    socklen_t written = 0;
    sockaddr* result = nullptr;
    if (addr && addr->version == 4)
        result = reinterpret_cast<sockaddr*>(
            net_ip4_addr_to_sockaddr_in(&addr->addr.ip4, port, reinterpret_cast<sockaddr_in*>(out), &written));
    else if (addr && addr->version == 6)
        result = reinterpret_cast<sockaddr*>(net_ip6_addr_to_sockaddr_in6(
            &addr->addr.ip6, port, scope_id, reinterpret_cast<sockaddr_in6*>(out), &written));
    if (length)
        *length = written;
    return result;
}

int net_ip_addr_mask_to_prefix_len(const net_ip_addr_t* mask, uint16_t* prefix_len)
{
    if (!mask)
        return 0;
    if (mask->version == 4)
        return net_ip4_addr_mask_to_prefix_len(&mask->addr.ip4, prefix_len);
    if (mask->version == 6)
        return net_ip6_addr_mask_to_prefix_len(&mask->addr.ip6, prefix_len);
    return 0;
}

int net_ip_addr_mask_addr_from_hostmask_str(const char* text, net_ip_addr_t* addr, net_ip_addr_t* mask)
{
    if (!text || !addr || !mask)
        return 0;
    std::memset(addr, 0, sizeof *addr);
    std::memset(mask, 0, sizeof *mask);
    if (net_ip4_addr_mask4_addr_from_hostmask_str(text, &addr->addr.ip4, &mask->addr.ip4)) {
        addr->version = mask->version = 4;
        return 1;
    }
    if (net_ip6_addr_mask6_addr_from_hostmask_str(text, &addr->addr.ip6, &mask->addr.ip6)) {
        addr->version = mask->version = 6;
        return 1;
    }
    // The helpers leave their defaults behind on failure, such as an all-ones mask. This clears
    // them so that a refused text gives two addresses of version 0.
    std::memset(addr, 0, sizeof *addr);
    std::memset(mask, 0, sizeof *mask);
    return 0;
}

int net_ip_addr_cmp(const net_ip_addr_t* a, const net_ip_addr_t* b)
{
    if (!a || !b)
        return 0;
    // All IPv4 addresses sort before all IPv6 ones, whatever their bytes.
    if (a->version != b->version)
        return compareVersions(a->version, b->version);
    if (a->version == 4)
        return net_ip4_addr_cmp(&a->addr.ip4, &b->addr.ip4);
    if (a->version == 6)
        return net_ip6_addr_cmp(&a->addr.ip6, &b->addr.ip6);
    return 0;
}

uint32_t net_ip_addr_hash(const net_ip_addr_t* addr)
{
    if (!addr)
        return 0;
    // The version takes part in the hash, so an IPv4 address does not simply repeat the value of
    // net_ip4_addr_hash.
    uint32_t h = finalStep(mixSteps(addr->version));
    if (addr->version == 4)
        h ^= net_ip4_addr_hash(&addr->addr.ip4);
    else if (addr->version == 6)
        h ^= net_ip6_addr_hash(&addr->addr.ip6);
    return h;
}

int net_ip_addr_nb_ip(const net_ip_addr_t* a, const net_ip_addr_t* b, uint32_t* count)
{
    // For different versions count is not written, so it may only be read after a result of 1, or
    // after setting it beforehand.
    if (!a || !b || a->version != b->version)
        return 0;
    if (a->version == 4)
        return net_ip4_addr_nb_ip(&a->addr.ip4, &b->addr.ip4, count);
    if (a->version == 6)
        return net_ip6_addr_nb_ip(&a->addr.ip6, &b->addr.ip6, count);
    return 0;
}

int net_ip_addr_inc(net_ip_addr_t* addr)
{
    if (!addr)
        return 0;
    if (addr->version == 4)
        return net_ip4_addr_inc(&addr->addr.ip4);
    if (addr->version == 6)
        return net_ip6_addr_inc(&addr->addr.ip6);
    return 0;
}

int net_ip_addr_get_version(const net_ip_addr_t* addr)
{
    // A version other than 4 or 6 is reported as 0, as is a null pointer.
    return addr && (addr->version == 4 || addr->version == 6) ? int(addr->version) : 0;
}

// ==== CIDR networks ====

int net_cidr4_addr_from_host_addr_mask_addr(net_cidr4_addr_t* out, const net_ip4_addr_t* addr,
                                            const net_ip4_addr_t* mask)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    out->prefix_len = 32;
    uint16_t prefixLen;
    if (!addr || !net_ip4_addr_mask_to_prefix_len(mask, &prefixLen))
        return 0;
    out->addr = *addr;
    out->prefix_len = prefixLen;
    return 1;
}

int net_cidr6_addr_from_host_addr_mask_addr(net_cidr6_addr_t* out, const net_ip6_addr_t* addr,
                                            const net_ip6_addr_t* mask)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    // On failure the result is ::/128, one address, for the same reason as in the IPv4 function.
    out->prefix_len = 128;
    uint16_t prefixLen;
    if (!addr || !net_ip6_addr_mask_to_prefix_len(mask, &prefixLen))
        return 0;
    out->addr = *addr;
    out->prefix_len = prefixLen;
    return 1;
}

int net_cidr4_addr_from_host_str_mask_str(net_cidr4_addr_t* out, const char* addr_text, const char* mask_text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    out->prefix_len = 32;
    net_ip4_addr_t addr, mask;
    // The mask text may be a prefix length or a dotted mask. Both texts are read into locals, so
    // out keeps its default until both are valid.
    if (!net_ip4_addr_from_str(&addr, addr_text) || !net_ip4_addr_from_mask_str(&mask, mask_text))
        return 0;
    return net_cidr4_addr_from_host_addr_mask_addr(out, &addr, &mask);
}

int net_cidr6_addr_from_host_str_mask_str(net_cidr6_addr_t* out, const char* addr_text, const char* mask_text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    out->prefix_len = 128;
    net_ip6_addr_t addr;
    uint16_t prefixLen;
    // Unlike IPv4, the mask text can only be a prefix length from 0 to 128.
    if (!net_ip6_addr_from_str(&addr, addr_text) || !net_ip6_prefix_len_str_is_valid(mask_text, &prefixLen))
        return 0;
    out->addr = addr;
    out->prefix_len = prefixLen;
    return 1;
}

int net_cidr_addr_from_host_str_mask_str(net_cidr_addr_t* out, const char* addr_text, const char* mask_text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (net_cidr4_addr_from_host_str_mask_str(&out->addr.cidr4, addr_text, mask_text)) {
        out->version = 4;
        return 1;
    }
    if (net_cidr6_addr_from_host_str_mask_str(&out->addr.cidr6, addr_text, mask_text)) {
        out->version = 6;
        return 1;
    }
    // The failed helpers have set a prefix length; it is cleared along with the version, so the
    // result is recognisably no network.
    std::memset(out, 0, sizeof *out);
    return 0;
}

int net_cidr4_addr_from_hostmask_str(net_cidr4_addr_t* out, const char* text)
{
    // Passing nulls on makes the next function refuse, but only after it has put the failure
    // default into out.
    if (!text)
        return net_cidr4_addr_from_host_str_mask_str(out, nullptr, nullptr);
    std::string addrText, maskText;
    splitHostmask(text, "32", addrText, maskText);
    return net_cidr4_addr_from_host_str_mask_str(out, addrText.c_str(), maskText.c_str());
}

int net_cidr6_addr_from_hostmask_str(net_cidr6_addr_t* out, const char* text)
{
    if (!text)
        return net_cidr6_addr_from_host_str_mask_str(out, nullptr, nullptr);
    std::string addrText, maskText;
    splitHostmask(text, "128", addrText, maskText);
    return net_cidr6_addr_from_host_str_mask_str(out, addrText.c_str(), maskText.c_str());
}

int net_cidr_addr_from_hostmask_str(net_cidr_addr_t* out, const char* text)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    // The text is split again for each version, because a missing slash stands for /32 in one and
    // /128 in the other.
    if (net_cidr4_addr_from_hostmask_str(&out->addr.cidr4, text)) {
        out->version = 4;
        return 1;
    }
    if (net_cidr6_addr_from_hostmask_str(&out->addr.cidr6, text)) {
        out->version = 6;
        return 1;
    }
    std::memset(out, 0, sizeof *out);
    return 0;
}

int net_cidr4_addr_from_net_ip4_range(net_cidr4_addr_t* out, const net_ip4_addr_t* first,
                                      const net_ip4_addr_t* last)
{
    if (!out || !net_cidr4_bits_from_net_ip4_range(first, last, &out->prefix_len))
        return 0;
    out->addr = *first;
    return 1;
}

int net_cidr6_addr_from_net_ip6_range(net_cidr6_addr_t* out, const net_ip6_addr_t* first,
                                      const net_ip6_addr_t* last)
{
    if (!out || !net_cidr6_bits_from_net_ip6_range(first, last, &out->prefix_len))
        return 0;
    // Stored as given, including bits after the prefix; it is the network address only if first
    // happens to have none set there.
    out->addr = *first;
    return 1;
}

int net_cidr4_bits_from_net_ip4_range(const net_ip4_addr_t* a, const net_ip4_addr_t* b, uint16_t* prefix_len)
{
    return a && b ? net_get_nb_bits_matching(a->bytes, b->bytes, 4, prefix_len) : 0;
}

int net_cidr6_bits_from_net_ip6_range(const net_ip6_addr_t* a, const net_ip6_addr_t* b, uint16_t* prefix_len)
{
    return a && b ? net_get_nb_bits_matching(a->bytes, b->bytes, 16, prefix_len) : 0;
}

int net_cidr4_addr_to_network_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out)
{
    return netEdge(net, out, false);
}

int net_cidr4_addr_get_first_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out)
{
    return net_cidr4_addr_to_network_addr(net, out);
}

int net_cidr6_addr_to_network_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out)
{
    return netEdge(net, out, false);
}

int net_cidr6_addr_get_first_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out)
{
    return net_cidr6_addr_to_network_addr(net, out);
}

int net_cidr4_addr_get_last_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out)
{
    return netEdge(net, out, true);
}

int net_cidr6_addr_get_last_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out)
{
    return netEdge(net, out, true);
}

// Shared by the functions that give the first and last address for either version. The version is
// set only after the edge was computed, so a refused network leaves out without one.
static int cidrEdge(const net_cidr_addr_t* net, net_ip_addr_t* out, bool last)
{
    if (!net || !out)
        return 0;
    std::memset(out, 0, sizeof *out);
    int ok = 0;
    if (net->version == 4)
        ok = netEdge(&net->addr.cidr4, &out->addr.ip4, last);
    else if (net->version == 6)
        ok = netEdge(&net->addr.cidr6, &out->addr.ip6, last);
    if (ok)
        out->version = net->version;
    return ok;
}

int net_cidr_addr_to_network_addr(const net_cidr_addr_t* net, net_ip_addr_t* out)
{
    return cidrEdge(net, out, false);
}

int net_cidr_addr_get_first_addr(const net_cidr_addr_t* net, net_ip_addr_t* out)
{
    return net_cidr_addr_to_network_addr(net, out);
}

int net_cidr_addr_get_last_addr(const net_cidr_addr_t* net, net_ip_addr_t* out)
{
    return cidrEdge(net, out, true);
}

int net_cidr4_addr_to_addr_mask(const net_cidr4_addr_t* net, net_ip4_addr_t* addr, net_ip4_addr_t* mask)
{
    if (!net || !addr || !mask)
        return 0;
    *addr = net->addr;
    return net_ip4_addr_from_prefix_len(mask, net->prefix_len > 32 ? 32 : net->prefix_len);
}

char* net_cidr4_addr_to_str(const net_cidr4_addr_t* net, char* out, size_t size)
{
    if (!out)
        return nullptr;
    if (size > 0)
        out[0] = '\0';
    char addr[INET_ADDRSTRLEN];
    // 19 bytes hold the longest form: fifteen characters of address, '/32' and the final zero.
    if (!net || size < 19 || net->prefix_len > 32 || !net_ip4_addr_to_str(&net->addr, addr, sizeof addr))
        return nullptr;
    std::snprintf(out, size, "%s/%u", addr, unsigned(net->prefix_len));
    return out;
}

char* net_cidr6_addr_to_str(const net_cidr6_addr_t* net, char* out, size_t size)
{
    if (!out)
        return nullptr;
    if (size > 0)
        out[0] = '\0';
    char addr[INET6_ADDRSTRLEN];
    // 50 bytes are 45 characters of address, '/128' and the final zero. The text shows the stored
    // address, host bits included.
    if (!net || size < 50 || net->prefix_len > 128 || !net_ip6_addr_to_str(&net->addr, addr, sizeof addr))
        return nullptr;
    std::snprintf(out, size, "%s/%u", addr, unsigned(net->prefix_len));
    return out;
}

char* net_cidr_addr_to_str(const net_cidr_addr_t* net, char* out, size_t size)
{
    if (out && size > 0)
        out[0] = '\0';
    if (!net)
        return nullptr;
    if (net->version == 4)
        return net_cidr4_addr_to_str(&net->addr.cidr4, out, size);
    if (net->version == 6)
        return net_cidr6_addr_to_str(&net->addr.cidr6, out, size);
    return nullptr;
}

char* net_cidr4_addr_ntoa(const net_cidr4_addr_t* net, char* out)
{
    return net_cidr4_addr_to_str(net, out, NET_NTOA_SIZE);
}

char* net_cidr6_addr_ntoa(const net_cidr6_addr_t* net, char* out)
{
    return net_cidr6_addr_to_str(net, out, NET_NTOA_SIZE);
}

char* net_cidr_addr_ntoa(const net_cidr_addr_t* net, char* out)
{
    return net_cidr_addr_to_str(net, out, NET_NTOA_SIZE);
}

int net_cidr4_addr_to_addr_str_mask_str(const net_cidr4_addr_t* net, char* addr_text, char* mask_text)
{
    // The mask is written in dotted form. Either text may be null to leave it out; one that is
    // given must have room for INET_ADDRSTRLEN bytes.
    net_ip4_addr_t addr, mask;
    if (!net_cidr4_addr_to_addr_mask(net, &addr, &mask))
        return 0;
    if (addr_text && !net_ip4_addr_to_str(&addr, addr_text, INET_ADDRSTRLEN))
        return 0;
    if (mask_text && !net_ip4_addr_to_str(&mask, mask_text, INET_ADDRSTRLEN))
        return 0;
    return 1;
}

int net_cidr4_addr_cmp(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b) { return compareNets(a, b); }

int net_cidr6_addr_cmp(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b) { return compareNets(a, b); }

int net_cidr_addr_cmp(const net_cidr_addr_t* a, const net_cidr_addr_t* b)
{
    if (!a || !b)
        return 0;
    // IPv4 networks sort before IPv6 ones; within a version compareNets orders by prefix length,
    // then by address.
    if (a->version != b->version)
        return compareVersions(a->version, b->version);
    if (a->version == 4)
        return compareNets(&a->addr.cidr4, &b->addr.cidr4);
    if (a->version == 6)
        return compareNets(&a->addr.cidr6, &b->addr.cidr6);
    return 0;
}

int net_cidr4_addr_nb_ip(const net_cidr4_addr_t* net, uint32_t* count)
{
    if (!net || !count)
        return 0;
    if (net->prefix_len > 32) {
        *count = 0;
        return 0;
    }
    // /0 has 2^32 addresses, which don't fit, and the shift below would be by 32, which is
    // undefined for a 32-bit value. /24 gives 1 << 8 = 256 and /32 gives 1.
    if (net->prefix_len == 0) {
        *count = kAllOnes;
        return 0;
    }
    *count = uint32_t(1) << (32 - net->prefix_len);
    return 1;
}

int net_cidr6_addr_nb_ip(const net_cidr6_addr_t* net, uint32_t* count)
{
    if (!net || !count)
        return 0;
    if (net->prefix_len > 128) {
        *count = 0;
        return 0;
    }
    // /97 is the largest network that fits, with 2^31 addresses; /96 would already need 2^32.
    if (net->prefix_len < 97) {
        *count = kAllOnes;
        return 0;
    }
    *count = uint32_t(1) << (128 - net->prefix_len);
    return 1;
}

int net_cidr_addr_nb_ip(const net_cidr_addr_t* net, uint32_t* count)
{
    if (!net)
        return 0;
    if (net->version == 4)
        return net_cidr4_addr_nb_ip(&net->addr.cidr4, count);
    if (net->version == 6)
        return net_cidr6_addr_nb_ip(&net->addr.cidr6, count);
    return 0;
}

int net_cidr4_addr_contains_ip4_addr(const net_cidr4_addr_t* net, const net_ip4_addr_t* addr)
{
    return netContains(net, addr);
}

int net_cidr6_addr_contains_ip6_addr(const net_cidr6_addr_t* net, const net_ip6_addr_t* addr)
{
    return netContains(net, addr);
}

int net_cidr_addr_contains_ip_addr(const net_cidr_addr_t* net, const net_ip_addr_t* addr)
{
    // Versions are never converted, so an IPv4-mapped IPv6 address is in no IPv4 network.
    // net_ip6_addr_get_embedded_ip4 extracts the address to test in that case.
    if (!net || !addr || net->version != addr->version)
        return 0;
    if (net->version == 4)
        return netContains(&net->addr.cidr4, &addr->addr.ip4);
    if (net->version == 6)
        return netContains(&net->addr.cidr6, &addr->addr.ip6);
    return 0;
}

int net_cidr4_addr_intersect(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b, int* relation)
{
    return intersectNets(a, b, relation);
}

int net_cidr6_addr_intersect(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b, int* relation)
{
    return intersectNets(a, b, relation);
}

int net_cidr_addr_intersect(const net_cidr_addr_t* a, const net_cidr_addr_t* b, int* relation)
{
    if (!relation)
        return 0;
    *relation = NET_CIDR_DISJOINT;
    // Networks of different versions give 0 with NET_CIDR_DISJOINT stored, so callers that need to
    // know must check the result as well as the relation.
    if (!a || !b || a->version != b->version)
        return 0;
    if (a->version == 4)
        return intersectNets(&a->addr.cidr4, &b->addr.cidr4, relation);
    if (a->version == 6)
        return intersectNets(&a->addr.cidr6, &b->addr.cidr6, relation);
    return 0;
}


int net_cidr4_addr_overlap(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b)
{
    int relation;
    // The relation is read only after a successful intersect. A null or invalid network therefore
    // gives 0, the same answer as two separate networks.
    return net_cidr4_addr_intersect(a, b, &relation) && relation != NET_CIDR_DISJOINT;
}

int net_cidr6_addr_overlap(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b)
{
    int relation;
    return net_cidr6_addr_intersect(a, b, &relation) && relation != NET_CIDR_DISJOINT;
}

int net_cidr_addr_overlap(const net_cidr_addr_t* a, const net_cidr_addr_t* b)
{
    int relation;
    return net_cidr_addr_intersect(a, b, &relation) && relation != NET_CIDR_DISJOINT;
}

// ==== Ethernet ====

int net_mac_addr_from_str(net_mac_addr_t* out, const char* text, const char* separators)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    if (!text)
        return 0;
    if (!separators || !*separators)
        separators = ":-";
    const char* p = text;
    char separator = '\0';
    // Each of the six groups has one or two hexadecimal digits, so '0:1b:2:3:4:5' is read as
    // 00:1b:02:03:04:05. A text without separators fails at the second group.
    for (int group = 0; group < 6; ++group) {
        if (group > 0) {
            // The first separator found is binding for the rest, so '00:1b-02:03:04:05' is
            // refused.
            if (separator == '\0' && sc::inSet(separators, *p))
                separator = *p;
            if (separator == '\0' || *p != separator)
                break;
            ++p;
        }
        if (!sc::isXdigit(*p))
            break;
        int value = sc::hexValue(*p++);
        if (sc::isXdigit(*p))
            value = value * 16 + sc::hexValue(*p++);
        out->bytes[group] = uint8_t(value);
        // Success needs the text to end right after the sixth group; with anything behind it the
        // loop runs out and the address is cleared.
        if (group == 5 && *p == '\0')
            return 1;
    }
    std::memset(out, 0, sizeof *out);
    return 0;
}

int net_mac_addr_is_valid(const char* text, const char* separators)
{
    net_mac_addr_t mac;
    return net_mac_addr_from_str(&mac, text, separators);
}

char* net_mac_addr_to_str(const net_mac_addr_t* mac, char separator, char* out, size_t size)
{
    // 18 bytes are twelve digits, five separators and the final zero. Unlike the IP functions, a
    // refusal leaves out as it was.
    if (!mac || !out || size < 18)
        return nullptr;
    const uint8_t* b = mac->bytes;
    std::snprintf(out, size, "%02x%c%02x%c%02x%c%02x%c%02x%c%02x", b[0], separator, b[1], separator, b[2],
                  separator, b[3], separator, b[4], separator, b[5]);
    return out;
}

char* net_mac_addr_ntoa_sep(const net_mac_addr_t* mac, char separator, char* out)
{
    return net_mac_addr_to_str(mac, separator, out, NET_NTOA_SIZE);
}

char* net_mac_addr_ntoa(const net_mac_addr_t* mac, char* out) { return net_mac_addr_ntoa_sep(mac, ':', out); }

int net_mac_addr_from_bytes(net_mac_addr_t* out, const uint8_t* bytes)
{
    if (!out || !bytes)
        return 0;
    std::memcpy(out->bytes, bytes, 6);
    return 1;
}

int net_mac_addr_cmp(const net_mac_addr_t* a, const net_mac_addr_t* b)
{
    return a && b ? compareBytes(a->bytes, b->bytes, 6) : 0;
}

uint32_t net_mac_addr_hash(const net_mac_addr_t* mac)
{
    if (!mac)
        return 0;
    // Six bytes are covered by two overlapping words, bytes 0 to 3 and 2 to 5, so nothing past the
    // address is read.
    return finalStep(mixSteps(littleEndianWord(mac->bytes)) ^ mixSteps(littleEndianWord(mac->bytes + 2)));
}

// ==== masks and bits ====

int net_mask_addr_to_prefix_len(const uint8_t* bytes, size_t length, uint16_t* prefix_len)
{
    if (!bytes || !prefix_len)
        return 0;
    unsigned ones = 0;
    bool zeroSeen = false;
    for (size_t bit = 0; bit < 8 * length; ++bit) {
        // Bits are visited from the highest of the first byte to the lowest of the last.
        bool one = bytes[bit / 8] & (0x80 >> (bit % 8));
        if (one && zeroSeen)
            return 0;
        if (one)
            ++ones;
        else
            zeroSeen = true;
    }
    *prefix_len = uint16_t(ones);
    return 1;
}

int net_prefix_len_to_mask_addr(unsigned prefix_len, uint8_t* out, size_t length)
{
    if (!out || prefix_len > (length == 4 ? 32 : 8 * length))
        return 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned bits = prefix_len >= 8 * (i + 1) ? 8 : (prefix_len > 8 * i ? prefix_len - 8 * i : 0);
        // The low byte of the shifted value has its top bits set: 3 bits give 0xFF00 >> 3 =
        // 0x1FE0, stored as 0xE0. 0 bits give 0x00 and 8 give 0xFF.
        out[i] = uint8_t(0xFF00 >> bits);
    }
    return 1;
}

int net_get_nb_bits_matching(const uint8_t* a, const uint8_t* b, size_t length, uint16_t* count)
{
    if (!a || !b || !count)
        return 0;
    unsigned matching = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t differ = a[i] ^ b[i];
        if (differ == 0) {
            matching += 8;
            continue;
        }
        // differ is not 0 here, so a set bit always reaches the top and ends the loop. For 0
        // against 5 it starts as 00000101 and five matching bits are added.
        while (!(differ & 0x80)) {
            ++matching;
            differ = uint8_t(differ << 1);
        }
        // Bits after the first difference don't count, even if later bytes are equal again.
        break;
    }
    *count = uint16_t(matching);
    return 1;
}

int net_ip6_prefix_len_str_is_valid(const char* text, uint16_t* prefix_len)
{
    // prefix_len may be null when only the check is wanted; it is written only for a valid text.
    int value = 0;
    if (!prefixLenFromText(text, 128, &value))
        return 0;
    if (prefix_len)
        *prefix_len = uint16_t(value);
    return 1;
}

int net_ip6_addr_get_embedded_ip4(const net_ip6_addr_t* addr, net_ip4_addr_t* ip4)
{
    if (!ip4)
        return 0;
    std::memset(ip4, 0, sizeof *ip4);
    if (!addr)
        return 0;
    static const uint8_t zeros[12] = {};
    const uint8_t* b = addr->bytes;
    // The form ::a.b.c.d. Values below 2 are left out, because :: and ::1 are the unspecified and
    // the loopback address, not embedded IPv4 ones.
    bool compatible = std::memcmp(b, zeros, 12) == 0 && bigEndianWord(b + 12) >= 2;
    bool mapped = std::memcmp(b, zeros, 10) == 0 && b[10] == 0xFF && b[11] == 0xFF;
    if (!compatible && !mapped)
        return 0;
    std::memcpy(ip4->bytes, b + 12, 4);
    return 1;
}

// Splits in place: 'fe80::1%eth0' becomes 'fe80::1' and 'eth0'. text must be writable, and both
// results point into it, so they last only as long as it does. Without a percent sign addr still
// receives the text, but the result is 0 and scope is not written.
int net_parse_link_local_scoped_addr(char* text, char** addr, char** scope)
{
    if (!text || !addr)
        return 0;
    *addr = text;
    char* percent = std::strchr(text, '%');
    if (!percent)
        return 0;
    *percent = '\0';
    if (scope)
        *scope = percent + 1;
    return 1;
}

int net_ip6_scoped_addr_is_valid(const char* text)
{
    if (!text)
        return 0;
    const char* percent = std::strchr(text, '%');
    // The scope must begin with a letter or digit; the characters after that are not looked at.
    if (!percent || !sc::isAlnum(percent[1]))
        return 0;
    return net_ip6_addr_is_valid(std::string(text, size_t(percent - text)).c_str());
}

// Not an ordering: 0 is equal, 1 different, and -1 means that one of the texts is no IPv6 address.
// Parsed values are compared, so '::1' equals '0:0:0:0:0:0:0:1'.
int net_ip6_str_cmp(const char* a, const char* b)
{
    net_ip6_addr_t ia, ib;
    if (!net_ip6_addr_from_str(&ia, a) || !net_ip6_addr_from_str(&ib, b))
        return -1;
    return net_ip6_addr_cmp(&ia, &ib) == 0 ? 0 : 1;
}

// ==== older IPv4 helpers ====

int net_is_valid_ip(const char* text, int kind)
{
    if (!text)
        return 0;
    // A mask is the one kind read with octal, hexadecimal and fewer parts allowed, so it is
    // handled before the dotted form is required.
    if (kind == NET_IP_NETMASK) {
        uint32_t mask;
        return readNetworkNumber(text, &mask) && contiguousMask(mask);
    }
    const char* end = olderDottedEnd(text);
    if (!end)
        return 0;
    if (kind == NET_IP_DOTTED)
        return *end == '\0';
    // The remaining kinds need something after the address, and this check also keeps end + 1
    // inside the text.
    if (*end == '\0')
        return 0;
    const char* rest = end + 1;
    const char* restEnd = rest + std::strlen(rest);
    if (kind == NET_IP_DOTTED_PORT)
        return *end == ':' && digitsAtMost(rest, restEnd, 65535);
    if (kind == NET_IP_DOTTED_MASK)
        return *end == '/' && (digitsAtMost(rest, restEnd, 32) || olderDottedEnd(rest) == restEnd);
    return 0;
}

int net_parseip(const char* text, char** host, uint16_t* port)
{
    if (!text || !host || !port)
        return 0;
    // The first colon separates host and port, and the host is not checked to be an address, so
    // 'server:80' is accepted. An IPv6 text does not fit this form.
    const char* colon = std::strchr(text, ':');
    if (!colon)
        return 0;
    *host = nullptr;
    size_t hostLength = size_t(colon - text);
    uint16_t value = 0;
    // An empty host, one longer than 255 characters or an unreadable port leaves host null and
    // port unwritten. On success host is a new string that the caller frees.
    if (hostLength == 0 || hostLength > 255 || !str_get_ushort(colon + 1, &value, nullptr, nullptr, nullptr))
        return 0;
    *host = strndup(text, hostLength);
    if (!*host)
        return 0;
    *port = value;
    return 1;
}

int net_ip_cmp(uint32_t a, uint32_t b)
{
    uint32_t ha = ntohl(a), hb = ntohl(b);
    return ha < hb ? -1 : (ha > hb ? 1 : 0);
}

uint32_t net_increment_ip(uint32_t a)
{
    uint32_t value = ntohl(a);
    return value == kAllOnes ? a : htonl(value + 1);
}

int net_str_ip_cmp(const char* a, const char* b)
{
    if (!a)
        return -1;
    if (!b)
        return 1;
    in_addr_t ia = inet_addr(a), ib = inet_addr(b);
    if (ia == INADDR_NONE)
        return -1;
    if (ib == INADDR_NONE)
        return 1;
    return net_ip_cmp(ia, ib);
}

char* inet_ntoa2(uint32_t addr)
{
    static char buffers[4][32];
    static unsigned next = 0;
    // The four buffers are used in turn, so up to four results can stand in one print call; the
    // fourth call after this one overwrites its text. The caller must not free it.
    char* out = buffers[next++ % 4];
    return inet_ntoa0(addr, out);
}

char* inet_ntoa0(uint32_t addr, char* out)
{
    if (!out)
        return nullptr;
    // addr is in network order, and out must have room for INET_ADDRSTRLEN bytes.
    return inet_ntop(AF_INET, &addr, out, INET_ADDRSTRLEN) ? out : nullptr;
}

int net_get_hostmask(const char* text, uint32_t* addr, uint32_t* mask)
{
    if (!addr || !mask)
        return 0;
    *addr = 0;
    *mask = kAllOnes;
    net_cidr4_addr_t net;
    net_ip4_addr_t maskAddr;
    if (!net_cidr4_addr_from_hostmask_str(&net, text) || !net_ip4_addr_from_prefix_len(&maskAddr, net.prefix_len))
        return 0;
    *addr = net_ip4_addr_to_in_addr_t(&net.addr);
    *mask = net_ip4_addr_to_in_addr_t(&maskAddr);
    return 1;
}

// The address is in network order. INADDR_NONE stands for failure and has the same value as
// 255.255.255.255.
uint32_t net_resolve(const char* host)
{
    net_ip4_addr_t addr;
    return net_ip4_addr_from_dns_name(&addr, host) ? net_ip4_addr_to_in_addr_t(&addr) : INADDR_NONE;
}

int net_resolve6(const char* host, net_ip6_addr_t* out) { return net_ip6_addr_from_dns_name(out, host); }

// ==== appliance settings ====

int net_ipv6_state(const char* path) { return settingIsOne(path, "IPv6State"); }

int net_ipv6_obj_state(const char* path) { return settingIsOne(path, "IPv6ObjState"); }

} // extern "C"
