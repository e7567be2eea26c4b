#pragma once

#include <string>

// A file's name as this suite holds it (Windows-1252 text) in the bytes the
// file system takes, for the calls that reach a file without Qt's file objects.
std::string FileSystemName(const std::string& fileName);
