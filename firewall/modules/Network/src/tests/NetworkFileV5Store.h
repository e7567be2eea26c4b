#pragma once

// The emulator's record of an older-firmware network file (area
// "networkfile"): one "line" per line of the file.

#include <sstream>
#include <string>

inline std::string StoredNetworkFile(const std::string& text)
{
    std::string stored = "[file]\n";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        stored += "line=" + line + "\n";
    return stored;
}
