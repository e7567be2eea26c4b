#include "firewall/modules/src/model/OCalendar.h"

#include "commonlib/ZelString.h"

TCalendar* TCalendarList::FindByName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

bool TCalendarList::Equals(const TCalendarList& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Equals(*other.GetItem(i)))
            return false;
    return true;
}
