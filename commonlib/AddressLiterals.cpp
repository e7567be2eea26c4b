#include "commonlib/AddressLiterals.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>

namespace {

struct TLiteralForm {
    bool Compressed;
    bool IPv4Tail;
};

bool HasForm(std::string_view text, TLiteralForm form)
{
    // The system's parser of IPv6 texts takes no scope and no other form.
    in6_addr address;
    if (text.find('\0') != std::string_view::npos || inet_pton(AF_INET6, std::string(text).c_str(), &address) != 1)
        return false;
    const bool compressed = text.find("::") != std::string_view::npos;
    const bool ipv4Tail = text.find('.') != std::string_view::npos;
    return compressed == form.Compressed && ipv4Tail == form.IPv4Tail;
}

} // namespace

bool IsIPv6FullAddress(std::string_view text)
{
    return HasForm(text, {false, false});
}

bool IsIPv6CompressedAddress(std::string_view text)
{
    return HasForm(text, {true, false});
}

bool IsIPv6v4FullAddress(std::string_view text)
{
    return HasForm(text, {false, true});
}

bool IsIPv6v4CompressedAddress(std::string_view text)
{
    return HasForm(text, {true, true});
}
