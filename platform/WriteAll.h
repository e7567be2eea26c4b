#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Writes every byte to the descriptor, again after an interrupted or a short
// write; false (errno says why) when the system takes no more.
bool writeAll(int descriptor, std::string_view bytes);
// The same, telling how many of the bytes were written (all of them on success).
bool writeAll(int descriptor, std::string_view bytes, size_t& written);

} // namespace platform
