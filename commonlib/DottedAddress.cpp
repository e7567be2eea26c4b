#include "commonlib/DottedAddress.h"

bool ParseIPv4Octet(std::string_view text, int& value)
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

bool ParseIPv4(std::string_view text, std::array<int, 4>& parts)
{
    std::array<int, 4> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t dot = text.find('.');
        const bool last = i + 1 == values.size();
        if ((dot == std::string_view::npos) != last)
            return false;
        if (!ParseIPv4Octet(text.substr(0, dot), values[i]))
            return false;
        if (!last)
            text.remove_prefix(dot + 1);
    }
    parts = values;
    return true;
}

bool ParseIPv4(std::string_view text, uint32_t& value)
{
    std::array<int, 4> parts{};
    if (!ParseIPv4(text, parts))
        return false;
    value = uint32_t(parts[0]) << 24 | uint32_t(parts[1]) << 16 | uint32_t(parts[2]) << 8 | uint32_t(parts[3]);
    return true;
}

std::string FormatIPv4(uint32_t value)
{
    return std::to_string(value >> 24) + "." + std::to_string(value >> 16 & 255) + "." + std::to_string(value >> 8 & 255)
        + "." + std::to_string(value & 255);
}
