#pragma once

// How a text that names a host is read, the same everywhere a program
// checks such a text or connects to it: a dotted IPv4 address is four parts
// joined by dots, each one to three decimal digits from 0 to 255 (a leading
// zero stays decimal, as stored data may hold one), read once; any other
// text goes to the resolver only when it is a host name. A text that is
// neither (a short, octal or hexadecimal numeric form, one with a blank) is
// refused before any look-up, so that the address checked is the address
// reached.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One part of a dotted address.
bool readDottedOctet(std::string_view text, int& value);
// The four parts of a dotted address; false, parts unchanged, for another text.
bool readDottedIPv4(std::string_view text, std::array<int, 4>& parts);
// Its number (host order); false, value unchanged, for another text.
bool readDottedIPv4(std::string_view text, uint32_t& value);

enum class HostText {
    Dotted,    // a dotted address
    Name,      // a host name for the resolver: letters, digits, ".", "-" and "_", its last label not a
               // number, and no numeric form a resolver reads
    Refused,   // neither
};
// What the text is; a dotted address's number (host order) into address.
HostText readHostText(std::string_view text, uint32_t& address);
// The cause given for a text that is neither a dotted address nor a host
// name, told as a resolver's failure (error number, " : ", text).
std::string notAHostMessage(std::string_view text);

// The first IPv4 address (host order) the resolver gives a host name (a
// text read as HostText::Name); false with its error number, " : " and its
// text in error.
bool lookUpHostName(std::string_view name, uint32_t& address, std::string& error);
// The IPv4 address (host order) of a host text: a dotted address as read, a
// host name's first address from the resolver. False with the cause in
// error: notAHostMessage, or the resolver's error number, " : " and its text.
bool resolveIPv4(std::string_view host, uint32_t& address, std::string& error);

} // namespace platform
