#pragma once

#include "commonlib/ObjectList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One address of an interface: a static address and mask, or the DHCP
// settings when the interface takes its address by DHCP.
class TAddress {
public:
    bool DHCP = false;
    std::string Address;
    std::string Mask;
    int32_t DHCPLeaseTime = 3600;
    std::string DHCPHostName;
    bool DHCPRequestGW = false;
    bool RequestDNS = false;
    std::string Comment;

    void Assign(const TAddress& other) { *this = other; }
    // With DHCP always; otherwise a valid dotted address and mask.
    bool IsComplete() const;
    bool Differs(const TAddress& other) const;
};

// The addresses of an interface: the first is its main address, the others
// its aliases.
class TAddressList : public TObjectList<TAddress> {
public:
    using TObjectList<TAddress>::Add;
    // Appends a static address.
    TAddress* Add(std::string_view address, std::string_view mask, std::string_view comment);
    // The first record whose address is exactly the text; null when none.
    TAddress* FindByAddress(std::string_view address) const;
    bool Differs(const TAddressList& other) const;
};

// ---- Dotted addresses

// A dotted IPv4 address as commonlib's one reader (ParseIPv4) reads it.
bool IsValidIPAddress(std::string_view text);
// One to four dot-separated parts, each an octet as that reader reads it.
bool IsPartialIPAddress(std::string_view text);
// Address AND mask; empty when either is not valid.
std::string GetNetworkAddress(std::string_view address, std::string_view mask);
// A partial address completed with ".fill" up to four parts; empty when the
// text is no partial address or fill is outside 0..255.
std::string CompleteIPAddress(std::string_view partial, int fill);
// The difference (a minus b) of the first parts that differ, 0 when none does.
int CompareIPAddresses(std::string_view a, std::string_view b);
// The dotted mask of a prefix length 0..32; empty for any other length.
std::string MaskFromPrefixLength(int length);
// The address a host text reaches (platform/HostAddress), written back as a
// dotted address: a dotted address as read, the first IPv4 address of a host
// name. On failure false with the cause in result: the text is neither
// (platform::notAHostMessage), or the error number, " : " and its text.
bool ResolveHostName(std::string_view hostName, std::string& result);
// Whether an appliance can be looked for at the text: a dotted IPv4 address,
// or a host name (platform/HostAddress) that resolves accepts; without
// resolves every host name passes.
bool IsApplianceAddress(std::string_view text, const std::function<bool(const std::string& host)>& resolves = {});
// The host name of a dotted IPv4 address; on failure false with the cause in
// result: a text that is neither address nor host name is refused as
// ResolveHostName refuses it; otherwise the error number, " : " and its text.
bool ResolveAddress(std::string_view address, std::string& result);
// Each part XOR 255; empty when not valid.
std::string InvertIPAddress(std::string_view text);
// Part-by-part OR; empty when either is not valid.
std::string OrIPAddresses(std::string_view a, std::string_view b);
std::string GetBroadcastAddress(std::string_view address, std::string_view mask);
// The class mask of a valid address; empty when not valid.
std::string DefaultMaskForAddress(std::string_view address);
// For an address written in canonical form: "255" up to its last part that is
// not 0, "0" after it.
bool MaskFromTrailingZeros(std::string_view text, std::string& mask);

// At most two characters, each a hexadecimal digit (an empty text passes).
bool IsHexByte(std::string_view text);
// Six pieces between ":" and "-" (blanks trimmed, empty pieces dropped), each a hexadecimal byte.
bool IsValidMacAddress(std::string_view text);
// The mask after the last part of a dotted address that is not 0; empty when
// the text is no address.
std::string DefaultNetmask(std::string_view address);
// 32 binary digits, the most significant first.
std::string IntToBinary32(uint32_t value);
// A dotted mask whose binary digits have a 1 after a 0; false for no address.
bool IsNonContiguousMask(std::string_view mask);

// ---- Ports

// An integer from 1 to 65535.
bool IsValidPort(std::string_view text);
// Two valid ports between ":" (blanks trimmed, empty pieces dropped), the second not lower.
bool IsValidPortRange(std::string_view text);

// ---- Text checksum (the reflected CRC-32 step, without final inversion)

uint32_t Crc32Update(uint32_t value, uint8_t byte);
uint32_t Crc32OfString(std::string_view text, uint32_t start);
// Crc32OfString from all bits set: the complement of the standard CRC-32.
uint32_t StringCRC32(std::string_view text);
