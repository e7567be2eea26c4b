#include "platform/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

namespace {

// Letters, digits, ".", "-" and "_", the last label (before a closing ".")
// not empty and not all digits: no host name ends in a number.
bool hasHostNameForm(std::string_view text)
{
    if (text.empty() || text.size() > 253)
        return false;
    constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_";
    if (text.find_first_not_of(kCharacters) != std::string_view::npos)
        return false;
    if (text.back() == '.')
        text.remove_suffix(1);
    const size_t dot = text.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? text : text.substr(dot + 1);
    return !last.empty() && last.find_first_not_of("0123456789") != std::string_view::npos;
}

} // namespace

bool readDottedOctet(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 3)
        return false;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number > 255)
        return false;
    value = number;
    return true;
}

bool readDottedIPv4(std::string_view text, std::array<int, 4>& parts)
{
    std::array<int, 4> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t dot = text.find('.');
        const bool last = i + 1 == values.size();
        if ((dot == std::string_view::npos) != last)
            return false;
        if (!readDottedOctet(text.substr(0, dot), values[i]))
            return false;
        if (!last)
            text.remove_prefix(dot + 1);
    }
    parts = values;
    return true;
}

bool readDottedIPv4(std::string_view text, uint32_t& value)
{
    std::array<int, 4> parts{};
    if (!readDottedIPv4(text, parts))
        return false;
    value = uint32_t(parts[0]) << 24 | uint32_t(parts[1]) << 16 | uint32_t(parts[2]) << 8 | uint32_t(parts[3]);
    return true;
}

HostText readHostText(std::string_view text, uint32_t& address)
{
    if (readDottedIPv4(text, address))
        return HostText::Dotted;
    if (!hasHostNameForm(text))
        return HostText::Refused;
    // What the resolver would read as a number (0x7f000001, 0x7f.1) is none.
    in_addr numeric{};
    if (::inet_aton(std::string(text).c_str(), &numeric) != 0)
        return HostText::Refused;
    return HostText::Name;
}

std::string notAHostMessage(std::string_view text)
{
    // As the resolver's failures are told: its error number (the name is not
    // known), " : " and the cause.
    return std::to_string(EAI_NONAME) + " : Neither a dotted address nor a host name: \"" + std::string(text) + "\"";
}

bool resolveIPv4(std::string_view host, uint32_t& address, std::string& error)
{
    switch (readHostText(host, address)) {
    case HostText::Dotted:
        return true;
    case HostText::Refused:
        error = notAHostMessage(host);
        return false;
    case HostText::Name:
        break;
    }
    return lookUpHostName(host, address, error);
}

bool lookUpHostName(std::string_view name, uint32_t& address, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int failure = ::getaddrinfo(std::string(name).c_str(), nullptr, &hints, &found);
    if (failure != 0 || found == nullptr) {
        error = std::to_string(failure) + " : " + ::gai_strerror(failure);
        return false;
    }
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

} // namespace platform
