#pragma once

#include "commonlib/ZelString.h"

#include <array>
#include <string_view>

// The position of word in a word table, without regard to case; -1 when absent.
template <size_t N>
int WordIndex(const std::array<std::string_view, N>& words, std::string_view word)
{
    for (size_t i = 0; i < N; ++i)
        if (SameText(words[i], word))
            return int(i);
    return -1;
}
