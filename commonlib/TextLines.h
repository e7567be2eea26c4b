#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text as lists of lines, the way the family's files and buffers hold them.

// The lines of a text: CR LF, LF and CR each end a line; a break at the very
// end does not start another, empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// Without the leading and trailing characters of code 32 or below.
std::string TrimText(std::string_view text);
std::string TrimRightText(std::string_view text);

// Equal when compared without regard to the case of the letters A to Z.
bool SameText(std::string_view a, std::string_view b);
