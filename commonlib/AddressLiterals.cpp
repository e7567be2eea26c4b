/*
 * Tells whether a text is an IPv6 address of a given written form, or a mail domain. The four IPv6
 * checks differ only in the form they pass to HasForm(), so a valid address satisfies exactly one
 * of them. The mail domain check tries all four for a bracketed IPv6 literal, leaves a bracketed
 * IPv4 one to ParseIPv4(), and otherwise tests dotted labels itself.
 */
#include "commonlib/AddressLiterals.h"

#include "commonlib/DottedAddress.h"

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
    // The C string ends at the first NUL, so without the search a valid address followed by NUL
    // and more text would pass.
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

bool IsValidMailDomain(std::string_view text)
{
    // An empty pair of brackets is too short for this branch and fails below for want of a dot.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        const std::string_view inside = text.substr(1, text.size() - 2);
        constexpr std::string_view kIPv6 = "IPv6:";
        if (inside.starts_with(kIPv6)) {
            const std::string_view address = inside.substr(kIPv6.size());
            return IsIPv6FullAddress(address) || IsIPv6CompressedAddress(address) || IsIPv6v4FullAddress(address)
                   || IsIPv6v4CompressedAddress(address);
        }
        uint32_t value = 0;
        return ParseIPv4(inside, value);
    }
    if (text.find('.') == std::string_view::npos)
        return false;
    // Dot-separated labels, none empty, of letters, digits and inner hyphens.
    size_t start = 0;
    for (;;) {
        // The last label has no dot after it, and npos as the length takes the rest. A trailing
        // dot leaves an empty last label, so "example.com." is refused.
        const size_t dot = text.find('.', start);
        const std::string_view label = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}
