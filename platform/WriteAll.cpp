/*
 * Repeats the system write from the first unsent byte until the whole view is out, counting as it
 * goes.
 */
#include "platform/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool writeAll(int descriptor, std::string_view bytes)
{
    size_t written = 0;
    return writeAll(descriptor, bytes, written);
}

bool writeAll(int descriptor, std::string_view bytes, size_t& written)
{
    written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // If 3 of 10 bytes went out, the next round offers 7 from offset 3.
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace platform
