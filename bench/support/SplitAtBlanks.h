#pragma once

// The yardstick of the log benches: a line cut into its non-empty parts
// between blanks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> SplitAtBlanks(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (from < line.size()) {
        const size_t to = std::min(line.find(' ', from), line.size());
        if (to > from)
            parts.push_back(line.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

// The benchmark of the yardstick: every line split, in each iteration.
inline void SplitLinesAtBlanks(benchmark::State& state, const std::vector<std::string>& lines)
{
    for (auto _ : state) {
        size_t parts = 0;
        for (const std::string& line : lines)
            parts += SplitAtBlanks(line).size();
        benchmark::DoNotOptimize(parts);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
