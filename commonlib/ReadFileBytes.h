#pragma once

#include <string>

// The whole content of a file named in the suite's text (Windows-1252).
// False when it cannot be opened or read; the reason, naming the file, is
// then in *error when it is asked for.
bool ReadFileBytes(const std::string& fileName, std::string& bytes, std::string* error = nullptr);
