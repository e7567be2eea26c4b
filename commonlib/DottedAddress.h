#pragma once

// The one reader of dotted IPv4 addresses: four parts joined by dots, each
// one to three decimal digits from 0 to 255, and nothing else (no sign,
// blank, hexadecimal or octal form, no fewer or more parts). It is the
// reading of platform/HostAddress, which the connections use as well.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One part of a dotted address.
bool ParseIPv4Octet(std::string_view text, int& value);
// The number of a dotted address; false, value unchanged, for another text.
bool ParseIPv4(std::string_view text, uint32_t& value);
// The four parts of a dotted address; false, parts unchanged, for another text.
bool ParseIPv4(std::string_view text, std::array<int, 4>& parts);
std::string FormatIPv4(uint32_t value);
