#pragma once

// The C interface of the library never lets an exception out: exhausted
// memory while a helper builds its working copies gives the function's own
// failure result instead.

#include <new>

namespace sc {

template <class R, class Body> R guarded(R onNoMemory, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return onNoMemory;
    }
}

} // namespace sc
