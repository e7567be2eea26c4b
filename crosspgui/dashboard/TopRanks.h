#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

// The first count records (or all when fewer) by a key, highest first,
// picked without sorting the whole list. The pointers point into records.
template <typename Records, typename Key>
auto topRanks(const Records& records, std::size_t count, Key key)
{
    using Record = std::remove_cv_t<std::remove_reference_t<decltype(*std::begin(records))>>;
    std::vector<const Record*> ranked;
    ranked.reserve(std::size_t(std::size(records)));
    for (const Record& record : records)
        ranked.push_back(&record);
    const std::size_t top = std::min(count, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + std::ptrdiff_t(top), ranked.end(),
                      [&](const Record* a, const Record* b) { return key(*a) > key(*b); });
    ranked.resize(top);
    return ranked;
}
