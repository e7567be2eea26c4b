#pragma once

#include <array>
#include <string>

// Shared unit texts, held in the current language: empty until the first
// translation load fills them.

// "Bytes", "KB", "MB", "GB", "TB", "PB" (1024-based)
extern std::array<std::string, 6> ByteUnitTexts;
// "bits", "Kbits", "Mbits", "Gbits", "Tbits", "Pbits" (1000-based)
extern std::array<std::string, 6> BitUnitTexts;
// "s", "m", "h", "days", "weeks", "years", "d", "w", "y"
extern std::array<std::string, 9> DurationUnitTexts;
