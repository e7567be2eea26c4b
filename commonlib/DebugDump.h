#pragma once

// The pieces of the readable dumps of project items and address books.

#include <string>
#include <string_view>

// "__" repeated depth times.
std::string DebugIndent(int depth);
// "<indent><class name>.Debug  " padded with "-" to 80 characters.
std::string DebugHeader(int depth, std::string_view className);
// A secret as the dumps show it: "*****", or empty when it is empty.
std::string DebugMask(const std::string& secret);
