#pragma once

namespace platform {

// True when address lies in the running program's own image, false when it
// lies in a shared library (or nowhere mapped).
bool isInMainProgram(const void* address);

} // namespace platform
