/*
 * Finds a time object by a linear scan that ends at the first match, and leaves list equality to
 * the shared ItemsEqual.
 */
#include "firewall/modules/src/model/OCalendar.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/ListCompare.h"

TCalendar* TCalendarList::FindByName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

bool TCalendarList::Equals(const TCalendarList& other) const
{
    return ItemsEqual(*this, other);
}
