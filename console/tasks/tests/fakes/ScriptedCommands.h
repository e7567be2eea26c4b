#pragma once

// What a test gives the fake module library to send ("FAKE_<export>"): the
// command identifier, a blank and the command line. Identifiers are
// (domain ordinal + 1) x 4096 + the command number.

#include <string>

inline std::string SystemCommand(int number, const std::string& line)
{
    return std::to_string(5 * 4096 + number) + " " + line;
}
inline std::string HACommand(int number, const std::string& line)
{
    return std::to_string(15 * 4096 + number) + " " + line;
}
