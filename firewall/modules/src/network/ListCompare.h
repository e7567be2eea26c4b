#pragma once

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
