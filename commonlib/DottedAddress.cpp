/*
 * Hands the reading of dotted addresses to the platform layer and does the writing itself.
 */
#include "commonlib/DottedAddress.h"

#include "platform/HostAddress.h"

bool ParseIPv4Octet(std::string_view text, int& value)
{
    return platform::readDottedOctet(text, value);
}

bool ParseIPv4(std::string_view text, std::array<int, 4>& parts)
{
    return platform::readDottedIPv4(text, parts);
}

bool ParseIPv4(std::string_view text, uint32_t& value)
{
    return platform::readDottedIPv4(text, value);
}

std::string FormatIPv4(uint32_t value)
{
    // Shifts bind tighter than the mask, so 0xC0A80001 gives 192.168.0.1.
    return std::to_string(value >> 24) + "." + std::to_string(value >> 16 & 255) + "." + std::to_string(value >> 8 & 255)
        + "." + std::to_string(value & 255);
}
