#pragma once

#include "commonlib/ZelString.h"

#include <iterator>
#include <string_view>

// Two lists differ when their counts differ or a pair of items at the same
// position differs (Item::Differs).
template <class List>
bool ItemsDiffer(const List& a, const List& b)
{
    if (a.Count() != b.Count())
        return true;
    for (int i = 0; i < a.Count(); ++i)
        if (a.GetItem(i)->Differs(*b.GetItem(i)))
            return true;
    return false;
}

// Two lists are equal when their counts are and every pair of items at the
// same position is (Item::Equals).
template <class List>
bool ItemsEqual(const List& a, const List& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!a.GetItem(i)->Equals(*b.GetItem(i)))
            return false;
    return true;
}

// The first item whose text field equals text without regard to case; null
// when none does. Items are pointers or owning pointers.
template <class Range, class Field>
auto FindByText(const Range& items, Field field, std::string_view text)
{
    using Pointer = decltype(&**std::begin(items));
    for (const auto& item : items)
        if (SameText((*item).*field, text))
            return Pointer(&*item);
    return Pointer(nullptr);
}
