#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

// The whole content of a file. False when it cannot be opened or read; the reason, naming the file, is
// then in *error when it is asked for.
bool ReadFileBytes(const TPath& fileName, std::string& bytes, std::string* error = nullptr);
