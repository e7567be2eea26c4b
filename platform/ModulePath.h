#pragma once

#include <string>

namespace platform {

// Full path of the running program; empty when it cannot be read.
std::string programPath();

// Full path of the program or shared library whose code or data holds `address`
// (pass the address of one of the caller's own functions); empty when unknown.
std::string modulePath(const void* address);

// The folder part of a path, with its trailing '/' ("" for a bare name).
std::string folderOf(const std::string& path);

} // namespace platform
