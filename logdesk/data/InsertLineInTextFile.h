#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

// Inserts text as one extra line (ended by "\r\n") after line n - 1 of the
// file, whose other bytes stay as they are; a file of fewer lines gets the
// line at its end. The file is written anew beside itself and renamed over
// the old one, so a failure leaves it as it was. Nothing happens, and the
// result is true, when the file does not exist; false with the reason in
// error when it cannot be read or written.
bool InsertLineInTextFile(int n, const TPath& fileName, const std::string& text, std::string& error);
