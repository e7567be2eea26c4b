/*
 * Declares conversions, comparisons and arithmetic for IPv4, IPv6, CIDR and Ethernet addresses.
 * Text, sockaddr structures, host names or raw bytes are turned into small records that the caller
 * owns; further functions compare, step, mask or print those records. Masks and prefix lengths
 * convert both ways, which is how an address/mask pair becomes a CIDR record and back. The
 * either-version functions take records tagged with a version, so the tag has to be set before
 * such a record is passed on. The older helpers work on bare 32-bit numbers instead, and the
 * buffers of inet_ntoa2 are shared state: its fifth call overwrites the text returned by the
 * first.
 */
#pragma once

// Network addresses: IPv4, IPv6 and either, CIDR networks of each, Ethernet
// addresses. Records are plain values in network byte order that callers
// allocate. Functions return 1 for success and 0 for failure unless said
// otherwise; a null pointer gives 0 (or null).

#include <netinet/in.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/socket.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct net_ip4_addr {
    uint8_t bytes[4];
} net_ip4_addr_t;

typedef struct net_ip6_addr {
    uint8_t bytes[16];
} net_ip6_addr_t;

// version 0 (none), 4 or 6; an IPv4 address lives in the first 4 bytes.
typedef struct net_ip_addr {
    // Tells which union member holds the address. With version 4 the last 12 bytes of the union
    // are not part of the address, so comparing all 16 could find a difference between equal IPv4
    // addresses.
    uint32_t version;
    union {
        uint8_t bytes[16];
        net_ip4_addr_t ip4;
        net_ip6_addr_t ip6;
    } addr;
} net_ip_addr_t;

// The host address is kept as given (not masked).
typedef struct net_cidr4_addr {
    // A plain integer in host order, unlike the address bytes beside it. A meaningful IPv4 value
    // runs from 0 to 32.
    uint16_t prefix_len;
    net_ip4_addr_t addr;
} net_cidr4_addr_t;

typedef struct net_cidr6_addr {
    // Ranges from 0 to 128 for IPv6, so a length that is valid here can be too large for the IPv4
    // record.
    uint16_t prefix_len;
    net_ip6_addr_t addr;
} net_cidr6_addr_t;

typedef struct net_cidr_addr {
    // Selects cidr4 or cidr6. The larger member takes 18 bytes, so with a 4-byte aligned version
    // the record has two bytes of padding at its end; comparing whole records with memcmp would
    // include them.
    uint32_t version;
    union {
        net_cidr4_addr_t cidr4;
        net_cidr6_addr_t cidr6;
    } addr;
} net_cidr_addr_t;

typedef struct net_mac_addr {
    uint8_t bytes[6];
} net_mac_addr_t;

// Relations of two networks (net_*_intersect).
enum {
    // This zero is a relation, not a failure: the intersect functions write it through their
    // pointer, while their return value tells whether the comparison worked.
    NET_CIDR_DISJOINT = 0,
    NET_CIDR_OVERLAP = 1,
    NET_CIDR_EQUAL = 2,
    NET_CIDR_A_IN_B = 3,
    NET_CIDR_B_IN_A = 4,
};

// Room that the fixed-buffer writers (*_ntoa) take for granted.
#define NET_NTOA_SIZE 50

// ---- IPv4 ----
int net_ip4_addr_is_valid(const char* text);
int net_ip4_addr_from_str(net_ip4_addr_t* out, const char* text);
int net_ip4_addr_from_sockaddr_in(net_ip4_addr_t* out, const struct sockaddr_in* sin);
int net_ip4_addr_from_dns_name(net_ip4_addr_t* out, const char* host);
char* net_ip4_addr_to_str(const net_ip4_addr_t* addr, char* out, size_t size);
// No size is passed, so a buffer shorter than NET_NTOA_SIZE breaks the contract even when the text
// itself would be short.
char* net_ip4_addr_ntoa(const net_ip4_addr_t* addr, char* out);
in_addr_t net_ip4_addr_to_in_addr_t(const net_ip4_addr_t* addr);
struct in_addr* net_ip4_addr_to_struct_in_addr(const net_ip4_addr_t* addr, struct in_addr* out);
struct sockaddr_in* net_ip4_addr_to_sockaddr_in(const net_ip4_addr_t* addr, uint16_t port,
                                                struct sockaddr_in* out, socklen_t* length);
int net_ip4_addr_from_prefix_len(net_ip4_addr_t* out, unsigned prefix_len);
int net_ip4_addr_from_prefix_len_str(net_ip4_addr_t* out, const char* text);
int net_ip4_addr_from_mask_str(net_ip4_addr_t* out, const char* text);
int net_ip4_addr_mask_to_prefix_len(const net_ip4_addr_t* mask, uint16_t* prefix_len);
int net_ip4_addr_mask4_addr_from_hostmask_str(const char* text, net_ip4_addr_t* addr,
                                              net_ip4_addr_t* mask);
int net_ip4_addr_cmp(const net_ip4_addr_t* a, const net_ip4_addr_t* b);
uint32_t net_ip4_addr_hash(const net_ip4_addr_t* addr);
int net_ip4_addr_nb_ip(const net_ip4_addr_t* a, const net_ip4_addr_t* b, uint32_t* count);
int net_ip4_addr_inc(net_ip4_addr_t* addr);

// ---- IPv6 ----
int net_ip6_addr_is_valid(const char* text);
int net_ip6_addr_from_str(net_ip6_addr_t* out, const char* text);
// There is no length argument; the source must provide 16 bytes.
int net_ip6_addr_from_bytes(net_ip6_addr_t* out, const uint8_t* bytes);
int net_ip6_addr_from_sockaddr_in6(net_ip6_addr_t* out, const struct sockaddr_in6* sin6);
int net_ip6_addr_from_dns_name(net_ip6_addr_t* out, const char* host);
char* net_ip6_addr_to_str(const net_ip6_addr_t* addr, char* out, size_t size);
char* net_ip6_addr_ntoa(const net_ip6_addr_t* addr, char* out);
struct in6_addr* net_ip6_addr_to_struct_in6_addr(const net_ip6_addr_t* addr, struct in6_addr* out);
struct sockaddr_in6* net_ip6_addr_to_sockaddr_in6(const net_ip6_addr_t* addr, uint16_t port,
                                                  uint32_t scope_id, struct sockaddr_in6* out,
                                                  socklen_t* length);
int net_ip6_addr_from_prefix_len(net_ip6_addr_t* out, unsigned prefix_len);
int net_ip6_addr_from_prefix_len_str(net_ip6_addr_t* out, const char* text);
int net_ip6_addr_mask_to_prefix_len(const net_ip6_addr_t* mask, uint16_t* prefix_len);
int net_ip6_addr_mask6_addr_from_hostmask_str(const char* text, net_ip6_addr_t* addr,
                                              net_ip6_addr_t* mask);
int net_ip6_addr_cmp(const net_ip6_addr_t* a, const net_ip6_addr_t* b);
uint32_t net_ip6_addr_hash(const net_ip6_addr_t* addr);
// The count has 32 bits and ends at 4294967295, whereas an IPv6 /96 alone spans 4294967296
// addresses. Check the return value before relying on the count.
int net_ip6_addr_nb_ip(const net_ip6_addr_t* a, const net_ip6_addr_t* b, uint32_t* count);
int net_ip6_addr_inc(net_ip6_addr_t* addr);

// ---- either version (dispatch on the version field) ----
int net_ip_addr_is_valid(const char* text);
// The caller need not know the version beforehand; the version field of the record tells which
// kind of address was read.
int net_ip_addr_from_str(net_ip_addr_t* out, const char* text);
int net_ip_addr_from_sockaddr(net_ip_addr_t* out, const struct sockaddr* sa);
int net_ip_addr_from_dns_name(net_ip_addr_t* out, const char* host);
char* net_ip_addr_to_str(const net_ip_addr_t* addr, char* out, size_t size);
char* net_ip_addr_ntoa(const net_ip_addr_t* addr, char* out);
// sockaddr_storage has room for either family, so one buffer serves both. An IPv4 socket address
// has no field for scope_id; it matters for IPv6 link-local addresses, which are ambiguous without
// an interface.
struct sockaddr* net_ip_addr_to_sockaddr_storage(const net_ip_addr_t* addr, uint16_t port,
                                                 uint32_t scope_id, struct sockaddr_storage* out,
                                                 socklen_t* length);
int net_ip_addr_mask_to_prefix_len(const net_ip_addr_t* mask, uint16_t* prefix_len);
int net_ip_addr_mask_addr_from_hostmask_str(const char* text, net_ip_addr_t* addr,
                                            net_ip_addr_t* mask);
int net_ip_addr_cmp(const net_ip_addr_t* a, const net_ip_addr_t* b);
uint32_t net_ip_addr_hash(const net_ip_addr_t* addr);
int net_ip_addr_nb_ip(const net_ip_addr_t* a, const net_ip_addr_t* b, uint32_t* count);
int net_ip_addr_inc(net_ip_addr_t* addr);
int net_ip_addr_get_version(const net_ip_addr_t* addr);

// ---- CIDR networks ----
int net_cidr4_addr_from_host_addr_mask_addr(net_cidr4_addr_t* out, const net_ip4_addr_t* addr,
                                            const net_ip4_addr_t* mask);
// The record stores a length instead of a mask, so a mask whose one bits are not contiguous from
// the front cannot be represented.
int net_cidr6_addr_from_host_addr_mask_addr(net_cidr6_addr_t* out, const net_ip6_addr_t* addr,
                                            const net_ip6_addr_t* mask);
int net_cidr4_addr_from_host_str_mask_str(net_cidr4_addr_t* out, const char* addr_text,
                                          const char* mask_text);
int net_cidr6_addr_from_host_str_mask_str(net_cidr6_addr_t* out, const char* addr_text,
                                          const char* mask_text);
int net_cidr_addr_from_host_str_mask_str(net_cidr_addr_t* out, const char* addr_text,
                                         const char* mask_text);
int net_cidr4_addr_from_hostmask_str(net_cidr4_addr_t* out, const char* text);
int net_cidr6_addr_from_hostmask_str(net_cidr6_addr_t* out, const char* text);
int net_cidr_addr_from_hostmask_str(net_cidr_addr_t* out, const char* text);
int net_cidr4_addr_from_net_ip4_range(net_cidr4_addr_t* out, const net_ip4_addr_t* first,
                                      const net_ip4_addr_t* last);
int net_cidr6_addr_from_net_ip6_range(net_cidr6_addr_t* out, const net_ip6_addr_t* first,
                                      const net_ip6_addr_t* last);
int net_cidr4_bits_from_net_ip4_range(const net_ip4_addr_t* a, const net_ip4_addr_t* b,
                                      uint16_t* prefix_len);
int net_cidr6_bits_from_net_ip6_range(const net_ip6_addr_t* a, const net_ip6_addr_t* b,
                                      uint16_t* prefix_len);
int net_cidr4_addr_to_network_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out);
int net_cidr4_addr_get_first_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out);
int net_cidr6_addr_to_network_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out);
int net_cidr6_addr_get_first_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out);
int net_cidr_addr_to_network_addr(const net_cidr_addr_t* net, net_ip_addr_t* out);
int net_cidr_addr_get_first_addr(const net_cidr_addr_t* net, net_ip_addr_t* out);
int net_cidr4_addr_get_last_addr(const net_cidr4_addr_t* net, net_ip4_addr_t* out);
int net_cidr6_addr_get_last_addr(const net_cidr6_addr_t* net, net_ip6_addr_t* out);
int net_cidr_addr_get_last_addr(const net_cidr_addr_t* net, net_ip_addr_t* out);
int net_cidr4_addr_to_addr_mask(const net_cidr4_addr_t* net, net_ip4_addr_t* addr,
                                net_ip4_addr_t* mask);
char* net_cidr4_addr_to_str(const net_cidr4_addr_t* net, char* out, size_t size);
char* net_cidr6_addr_to_str(const net_cidr6_addr_t* net, char* out, size_t size);
char* net_cidr_addr_to_str(const net_cidr_addr_t* net, char* out, size_t size);
char* net_cidr4_addr_ntoa(const net_cidr4_addr_t* net, char* out);
char* net_cidr6_addr_ntoa(const net_cidr6_addr_t* net, char* out);
char* net_cidr_addr_ntoa(const net_cidr_addr_t* net, char* out);
// Either text may be null; each needs 16 bytes. The mask is written as a dotted quad.
int net_cidr4_addr_to_addr_str_mask_str(const net_cidr4_addr_t* net, char* addr_text,
                                        char* mask_text);
int net_cidr4_addr_cmp(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b);
int net_cidr6_addr_cmp(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b);
int net_cidr_addr_cmp(const net_cidr_addr_t* a, const net_cidr_addr_t* b);
// A /24 spans 2^8 = 256 addresses. A /0 spans 2^32, one more than the count can hold.
int net_cidr4_addr_nb_ip(const net_cidr4_addr_t* net, uint32_t* count);
int net_cidr6_addr_nb_ip(const net_cidr6_addr_t* net, uint32_t* count);
int net_cidr_addr_nb_ip(const net_cidr_addr_t* net, uint32_t* count);
int net_cidr4_addr_contains_ip4_addr(const net_cidr4_addr_t* net, const net_ip4_addr_t* addr);
int net_cidr6_addr_contains_ip6_addr(const net_cidr6_addr_t* net, const net_ip6_addr_t* addr);
int net_cidr_addr_contains_ip_addr(const net_cidr_addr_t* net, const net_ip_addr_t* addr);
int net_cidr4_addr_intersect(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b, int* relation);
int net_cidr6_addr_intersect(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b, int* relation);
int net_cidr_addr_intersect(const net_cidr_addr_t* a, const net_cidr_addr_t* b, int* relation);
// The answer is the return value itself, where a null pointer also gives 0. Use the intersect
// function when a failure must be told from disjoint networks.
int net_cidr4_addr_overlap(const net_cidr4_addr_t* a, const net_cidr4_addr_t* b);
int net_cidr6_addr_overlap(const net_cidr6_addr_t* a, const net_cidr6_addr_t* b);
int net_cidr_addr_overlap(const net_cidr_addr_t* a, const net_cidr_addr_t* b);

// ---- Ethernet ----
// A null or empty separator set means ":-".
int net_mac_addr_from_str(net_mac_addr_t* out, const char* text, const char* separators);
// Pass the same separator set as to net_mac_addr_from_str, or the check and the parse may disagree
// about the same text.
int net_mac_addr_is_valid(const char* text, const char* separators);
char* net_mac_addr_to_str(const net_mac_addr_t* mac, char separator, char* out, size_t size);
// Six two-digit groups with five separators make 17 characters, 18 bytes with the terminator, well
// inside NET_NTOA_SIZE.
char* net_mac_addr_ntoa_sep(const net_mac_addr_t* mac, char separator, char* out);
char* net_mac_addr_ntoa(const net_mac_addr_t* mac, char* out);
int net_mac_addr_from_bytes(net_mac_addr_t* out, const uint8_t* bytes);
int net_mac_addr_cmp(const net_mac_addr_t* a, const net_mac_addr_t* b);
uint32_t net_mac_addr_hash(const net_mac_addr_t* mac);

// ---- masks and bits ----
int net_mask_addr_to_prefix_len(const uint8_t* bytes, size_t length, uint16_t* prefix_len);
// The length is in bytes and bounds the prefix at eight times its value: 32 for 4 bytes, 128 for
// 16. A prefix of 20 over 4 bytes gives two full bytes, then 0xF0 for the remaining four bits,
// then 0.
int net_prefix_len_to_mask_addr(unsigned prefix_len, uint8_t* out, size_t length);
int net_get_nb_bits_matching(const uint8_t* a, const uint8_t* b, size_t length, uint16_t* count);
int net_ip6_prefix_len_str_is_valid(const char* text, uint16_t* prefix_len);
int net_ip6_addr_get_embedded_ip4(const net_ip6_addr_t* addr, net_ip4_addr_t* ip4);
// Points* addr at text; when text holds '%', cuts it there, points* scope after it, returns 1.
int net_parse_link_local_scoped_addr(char* text, char **addr, char **scope);
// The text is const, so it is not cut at the '%' as in net_parse_link_local_scoped_addr, whose
// results point into the caller's buffer and last no longer than it does.
int net_ip6_scoped_addr_is_valid(const char* text);
// 0 same address, 1 different, -1 when a is null or either text is not IPv6.
int net_ip6_str_cmp(const char* a, const char* b);

// ---- older IPv4 helpers: 32-bit numbers in network order ----
enum {
    // The port and mask kinds include this bit (5 = 4 + 1, 9 = 8 + 1), so testing the bit matches
    // all three dotted kinds, while testing for equality matches just the plain one.
    NET_IP_DOTTED = 1,       // a.b.c.d, leading zeros allowed
    NET_IP_DOTTED_PORT = 5,  // a.b.c.d:port
    NET_IP_DOTTED_MASK = 9,  // a.b.c.d/mask or a.b.c.d/prefix
    // inet_network reads a leading 0 as octal and 0x as hexadecimal, so 010 means 8 in this form.
    NET_IP_NETMASK = 16,     // a netmask in inet_network form
};
int net_is_valid_ip(const char* text, int kind);
// 'host:port'; on 1* host is a new string the caller frees.
int net_parseip(const char* text, char **host, uint16_t* port);
int net_ip_cmp(uint32_t a, uint32_t b);
uint32_t net_increment_ip(uint32_t a);
int net_str_ip_cmp(const char* a, const char* b);
// Dotted text in one of four static buffers used in turn (not thread-safe).
char* inet_ntoa2(uint32_t addr);
// Dotted text into out (16 bytes); returns out.
char* inet_ntoa0(uint32_t addr, char* out);
int net_get_hostmask(const char* text, uint32_t* addr, uint32_t* mask);
// All ones (255.255.255.255) when host cannot be resolved.
uint32_t net_resolve(const char* host);
// Reports failure through its return value, so unlike net_resolve it needs no reserved address to
// signal it.
int net_resolve6(const char* host, net_ip6_addr_t* out);

// ---- appliance settings ----
// 1 when the key IPv6State (IPv6ObjState) of the section "Config" of the
// section file at path (null: "ConfigFiles/network") reads as the integer 1.
int net_ipv6_state(const char* path);
// Reads a different key from net_ipv6_state, so neither result can stand in for the other.
int net_ipv6_obj_state(const char* path);

#ifdef __cplusplus
}
#endif
