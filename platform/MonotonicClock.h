#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a clock that never goes back, counted from an arbitrary start.
uint64_t monotonicMs();

} // namespace platform
