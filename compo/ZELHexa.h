#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Numbers written as hexadecimal text ("$" and upper-case digits), added with
// the width of the longer operand (a carry out of the highest digit is dropped).
class EHexaConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Removes one leading "$".
void StripHexPrefix(std::string& text);
// Not empty once the prefix is removed, and only digits and "A" to "F".
bool IsHexString(std::string text);
// The value of a hexadecimal digit of either case; -1 for another character.
int HexDigitValue(char c);
// The characters of hexadecimal text, two digits each (HexTextToBytes).
std::string HexToText(std::string_view hex);
// An empty operand counts as "$0"; a malformed one raises EHexaConvertError.
std::string HexAdd(std::string a, std::string b);
std::string HexSum(const std::vector<std::string>& texts);
