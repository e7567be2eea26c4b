#pragma once

#include <string_view>

// Checks of IPv6 address literals (as written inside "[IPv6:...]" of a mail
// domain), each accepting one written form of a real address: the text must
// parse as an IPv6 address, without a scope ("%eth0").

// Eight groups, no "::", no dotted IPv4 tail ("2001:db8:0:0:0:0:0:1").
bool IsIPv6FullAddress(std::string_view text);
// Shortened with "::", no dotted IPv4 tail ("2001:db8::1", "::1", "::").
bool IsIPv6CompressedAddress(std::string_view text);
// Six groups and a dotted IPv4 tail, no "::" ("0:0:0:0:0:ffff:192.0.2.1").
bool IsIPv6v4FullAddress(std::string_view text);
// Shortened with "::" and a dotted IPv4 tail ("::ffff:192.0.2.1").
bool IsIPv6v4CompressedAddress(std::string_view text);

// A mail domain: a host name of at least two dot-separated labels of letters,
// digits and inner hyphens, or an address literal in square brackets
// ("[192.0.2.1]", "[IPv6:2001:db8::1]"). False for an empty text.
bool IsValidMailDomain(std::string_view text);
