#pragma once

#include "platform/Path.h"

namespace platform {

// Full path of the running program; empty when it cannot be read.
TPath programPath();

// Full path of the program or shared library whose code or data holds `address`
// (pass the address of one of the caller's own functions); empty when unknown.
TPath modulePath(const void* address);

} // namespace platform
