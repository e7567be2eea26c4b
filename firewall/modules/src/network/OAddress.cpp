/*
 * Checks, converts and combines IPv4 addresses, masks, MAC addresses and ports held as text, and
 * computes a running CRC-32. The address arithmetic reads text into four integers with ParseIPv4,
 * works on them part by part, and writes them back through joinParts. Input that cannot be read
 * gives an empty string or false, so callers must test the result before using it. The host
 * functions ask the platform layer or the system resolver and use one result string for both the
 * answer and the cause of a failure. No state is kept between calls.
 */
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/DottedAddress.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/ListCompare.h"
#include "platform/HostAddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <vector>
#include <zlib.h>

namespace {

// Empty pieces are kept: "1..2" gives "1", "" and "2", and a text without dots gives one piece, so
// there is at least one part. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> dotParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

std::string joinParts(const std::array<int, 4>& parts)
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

// Shared core of the AND, OR and inversion functions: both texts must parse before op runs on each
// pair of octets. The & 255 keeps each part an octet whatever op returns.
template <class Op>
std::string combine(std::string_view a, std::string_view b, Op op)
{
    std::array<int, 4> x{}, y{};
    if (!ParseIPv4(a, x) || !ParseIPv4(b, y))
        return {};
    for (size_t i = 0; i < 4; ++i)
        x[i] = op(x[i], y[i]) & 255;
    return joinParts(x);
}

} // namespace

bool TAddress::IsComplete() const
{
    return DHCP || (IsValidIPAddress(Address) && IsValidIPAddress(Mask));
}

bool TAddress::Differs(const TAddress& other) const
{
    if (DHCP != other.DHCP)
        return true;
    // Only the fields of the mode in use count. Two DHCP records with different left-over Address,
    // Mask or Comment values are equal, and two static records ignore their DHCP settings.
    if (!DHCP)
        return Address != other.Address || Mask != other.Mask || Comment != other.Comment;
    return DHCPLeaseTime != other.DHCPLeaseTime || DHCPHostName != other.DHCPHostName ||
           DHCPRequestGW != other.DHCPRequestGW || RequestDNS != other.RequestDNS;
}

TAddress* TAddressList::Add(std::string_view address, std::string_view mask, std::string_view comment)
{
    TAddress* item = Add();
    item->Address = address;
    item->Mask = mask;
    item->Comment = comment;
    return item;
}

TAddress* TAddressList::FindByAddress(std::string_view address) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Address == address)
            return GetItem(i);
    return nullptr;
}

bool TAddressList::Differs(const TAddressList& other) const
{
    return ItemsDiffer(*this, other);
}

bool IsValidIPAddress(std::string_view text)
{
    std::array<int, 4> parts{};
    return ParseIPv4(text, parts);
}

bool IsPartialIPAddress(std::string_view text)
{
    const auto parts = dotParts(text);
    if (parts.size() > 4)
        return false;
    int value;
    for (std::string_view part : parts)
        if (!ParseIPv4Octet(part, value))
            return false;
    return true;
}

std::string GetNetworkAddress(std::string_view address, std::string_view mask)
{
    return combine(address, mask, [](int a, int m) { return a & m; });
}

std::string CompleteIPAddress(std::string_view partial, int fill)
{
    if (fill < 0 || fill > 255 || !IsPartialIPAddress(partial))
        return {};
    std::string result(partial);
    for (size_t missing = 4 - dotParts(partial).size(); missing > 0; --missing)
        result += "." + std::to_string(fill);
    return result;
}

int CompareIPAddresses(std::string_view a, std::string_view b)
{
    const auto x = dotParts(a), y = dotParts(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        int32_t first = 0, second = 0;
        if (i >= x.size() || !TryStrToInt(x[i], first))
            first = 0;
        if (i >= y.size() || !TryStrToInt(y[i], second))
            second = 0;
        if (first != second)
            return first - second;
    }
    return 0;
}

std::string MaskFromPrefixLength(int length)
{
    if (length < 0 || length > 32)
        return {};
    std::array<int, 4> parts{};
    for (int i = 0; i < 4; ++i) {
        // Each octet takes up to 8 of the remaining prefix bits. Length 20 gives 8, 8, 4 and 0
        // bits; for 4, 0xFF00 >> 4 is 0xFF0, whose low byte is 240, so the mask is 255.255.240.0.
        const int bits = std::clamp(length - 8 * i, 0, 8);
        parts[size_t(i)] = (0xFF00 >> bits) & 0xFF;
    }
    return joinParts(parts);
}

bool ResolveHostName(std::string_view hostName, std::string& result)
{
    uint32_t address = 0;
    if (!platform::resolveIPv4(hostName, address, result))
        return false;
    result = FormatIPv4(address);
    return true;
}

bool IsApplianceAddress(std::string_view text, const std::function<bool(const std::string& host)>& resolves)
{
    uint32_t address = 0;
    switch (platform::readHostText(text, address)) {
    case platform::HostText::Dotted:
        return true;
    case platform::HostText::Refused:
        return false;
    case platform::HostText::Name:
        break;
    }
    return !resolves || resolves(std::string(text));
}

bool ResolveAddress(std::string_view address, std::string& result)
{
    uint32_t value = 0;
    switch (platform::readHostText(address, value)) {
    case platform::HostText::Refused:
        result = platform::notAHostMessage(address);
        return false;
    // A host name is answered with the "no such name" error without any lookup; only a dotted
    // address goes on to the reverse query below.
    case platform::HostText::Name:
        result = std::to_string(EAI_NONAME) + " : " + SystemTextToAnsi(::gai_strerror(EAI_NONAME));
        return false;
    case platform::HostText::Dotted:
        break;
    }
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = htonl(value);
    char name[NI_MAXHOST] = {};
    // NI_NAMEREQD makes the call fail when the address has no name. Without it the numeric address
    // would come back as if it were a name.
    const int error = ::getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, name,
                                    sizeof name, nullptr, 0, NI_NAMEREQD);
    if (error != 0) {
        result = std::to_string(error) + " : " + SystemTextToAnsi(::gai_strerror(error));
        return false;
    }
    result = name;
    return true;
}

std::string InvertIPAddress(std::string_view text)
{
    return combine(text, text, [](int a, int) { return a ^ 255; });
}

std::string OrIPAddresses(std::string_view a, std::string_view b)
{
    return combine(a, b, [](int x, int y) { return x | y; });
}

std::string GetBroadcastAddress(std::string_view address, std::string_view mask)
{
    return OrIPAddresses(GetNetworkAddress(address, mask), InvertIPAddress(mask));
}

std::string DefaultMaskForAddress(std::string_view address)
{
    std::array<int, 4> parts{};
    if (!ParseIPv4(address, parts))
        return {};
    if (parts[0] < 128)
        return "255.0.0.0";
    if (parts[0] < 192)
        return "255.255.0.0";
    if (parts[0] < 224)
        return "255.255.255.0";
    return "240.0.0.0";
}

bool MaskFromTrailingZeros(std::string_view text, std::string& mask)
{
    std::array<int, 4> parts{};
    // Comparing with the rewritten text admits only the form joinParts produces. On refusal mask
    // is left untouched.
    if (!ParseIPv4(text, parts) || joinParts(parts) != text)
        return false;
    int last = -1;
    for (int i = 0; i < 4; ++i)
        if (parts[size_t(i)] != 0)
            last = i;
    for (int i = 0; i < 4; ++i)
        parts[size_t(i)] = i <= last ? 255 : 0;
    mask = joinParts(parts);
    return true;
}

bool IsHexByte(std::string_view text)
{
    // The cast matters because isxdigit is undefined for negative values, which a plain char above
    // 127 can have.
    return text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
}

bool IsValidMacAddress(std::string_view text)
{
    // Both separators are accepted, even mixed, and a piece may have a single digit, as in
    // "0:1a-2:3:4:5".
    const TStringList pieces = SplitString(":-", text, false);
    if (pieces.Count() != 6)
        return false;
    for (int i = 0; i < pieces.Count(); ++i) {
        if (!IsHexByte(pieces[i]))
            return false;
    }
    return true;
}

std::string DefaultNetmask(std::string_view address)
{
    std::string mask;
    return MaskFromTrailingZeros(address, mask) ? mask : std::string();
}

std::string IntToBinary32(uint32_t value)
{
    std::string text(32, '0');
    for (int bit = 0; bit < 32; ++bit) {
        if (value & (1u << bit))
            text[size_t(31 - bit)] = '1';
    }
    return text;
}

bool IsNonContiguousMask(std::string_view mask)
{
    std::array<int, 4> parts{};
    if (!ParseIPv4(mask, parts))
        return false;
    // The octets are widened to unsigned before shifting, since 255 << 24 does not fit a signed
    // int.
    const uint32_t value = uint32_t(parts[0]) << 24 | uint32_t(parts[1]) << 16 | uint32_t(parts[2]) << 8 | uint32_t(parts[3]);
    return IntToBinary32(value).find("01") != std::string::npos;
}

namespace {

// The text as an integer, 0 when it is not one.
int32_t PortNumber(std::string_view text)
{
    int32_t port = 0;
    return TryStrToInt(text, port) ? port : 0;
}

} // namespace

bool IsValidPort(std::string_view text)
{
    const int32_t port = PortNumber(text);
    // Text that is no integer arrives here as 0 and fails the same lower bound as port 0.
    return port >= 1 && port <= 65535;
}

bool IsValidPortRange(std::string_view text)
{
    const TStringList pieces = SplitString(":", text, false);
    return pieces.Count() == 2 && IsValidPort(pieces[0]) && IsValidPort(pieces[1])
           && PortNumber(pieces[1]) >= PortNumber(pieces[0]);
}

// zlib's crc32 inverts before and after its steps; inverting around it leaves
// the bare steps.
uint32_t Crc32Update(uint32_t value, uint8_t byte)
{
    return ~uint32_t(::crc32(~value & 0xFFFFFFFFu, &byte, 1));
}

// The result carries no final inversion, so it can serve as start for the next piece of a longer
// text and give the same value as one call over the whole.
uint32_t Crc32OfString(std::string_view text, uint32_t start)
{
    return ~uint32_t(::crc32(~start & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

uint32_t StringCRC32(std::string_view text)
{
    return Crc32OfString(text, 0xFFFFFFFFu);
}
