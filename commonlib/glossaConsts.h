#pragma once

#include <array>
#include <string>

// Shared unit texts, held in the current language: English until a
// translation load replaces them.

// "Bytes", "KB", "MB", "GB", "TB", "PB" (1024-based)
extern std::array<std::string, 6> ByteUnitTexts;
// "bits", "Kbits", "Mbits", "Gbits", "Tbits", "Pbits" (1000-based)
extern std::array<std::string, 6> BitUnitTexts;
// "s", "m", "h", "days", "weeks", "years", "d", "w", "y"
extern std::array<std::string, 9> DurationUnitTexts;
