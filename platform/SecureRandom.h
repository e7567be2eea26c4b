#pragma once

#include <cstddef>

namespace platform {

// Fills buf with len bytes of the system's cryptographically strong random source.
// Returns false when the source fails; buf is then left unspecified.
bool secureRandomBytes(void* buf, size_t len);

} // namespace platform
