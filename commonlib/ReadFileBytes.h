#pragma once

#include <string>

// The whole content of a file named in the suite's text (Windows-1252);
// false when it cannot be read.
bool ReadFileBytes(const std::string& fileName, std::string& bytes);
