#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

// Writes bytes to a file only the user may read
// or write, through a temporary file beside it that replaces the former file
// once complete, so a failed write leaves the former file as it was. False
// when it cannot.
bool WritePrivateFile(const TPath& path, const std::string& bytes);
