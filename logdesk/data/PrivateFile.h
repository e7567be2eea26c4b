#pragma once

#include <string>

// Writes bytes to a file (named in the suite's text) only the user may read
// or write, through a temporary file beside it that replaces the former file
// once complete, so a failed write leaves the former file as it was. False
// when it cannot.
bool WritePrivateFile(const std::string& path, const std::string& bytes);
