#pragma once

// Sets of integer ranges [low, high] within [0, top], as the address and port
// range lists keep them: merged (sorted by low bound, overlapping and
// adjacent ranges joined), inverted, and the inclusion of one set in another.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace rangealgebra {

using TRanges = std::vector<std::pair<uint64_t, uint64_t>>;

inline void Merge(TRanges& ranges)
{
    std::sort(ranges.begin(), ranges.end());
    TRanges merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    ranges.swap(merged);
}

inline TRanges Inverted(TRanges ranges, uint64_t top)
{
    Merge(ranges);
    TRanges gaps;
    uint64_t next = 0;
    for (const auto& [low, high] : ranges) {
        if (low > next)
            gaps.emplace_back(next, low - 1);
        next = high + 1;
    }
    if (ranges.empty() || next <= top)
        gaps.emplace_back(next, top);
    return gaps;
}

// Every range of inner lies within a single range of outer, both sorted by
// low bound. One walk over both: among the outer ranges that begin at or
// before a range of inner, the one that reaches furthest holds it when any does.
inline bool IsIncludedSorted(const TRanges& inner, const TRanges& outer)
{
    size_t next = 0;
    bool any = false;
    uint64_t reach = 0;
    for (const auto& [low, high] : inner) {
        while (next < outer.size() && outer[next].first <= low) {
            reach = any ? std::max(reach, outer[next].second) : outer[next].second;
            any = true;
            ++next;
        }
        if (!any || reach < high)
            return false;
    }
    return true;
}

inline bool IsIncluded(TRanges inner, TRanges outer)
{
    std::sort(inner.begin(), inner.end());
    std::sort(outer.begin(), outer.end());
    return IsIncludedSorted(inner, outer);
}

} // namespace rangealgebra
