/*
 * Compares two zone lists by name, without regard to case: names found on one side alone give the
 * added and removed zones, and the common ones are paired to find modified properties. The results
 * point into the compared lists, so both must outlive the difference.
 */
#include "firewall/modules/Antispam/src/OAntiSpamDiff.h"

#include "commonlib/ZelString.h"

#include <algorithm>

namespace {

// The names that reference lacks (without regard to case), from the last to
// the first, moved out of names.
TStringList MoveMissingNames(const TStringList& reference, TStringList& names)
{
    TStringList missing;
    // Walking down keeps the remaining indexes right after a Delete.
    for (int i = names.Count() - 1; i >= 0; --i)
        if (std::none_of(reference.begin(), reference.end(), [&](const std::string& r) { return SameText(r, names[i]); })) {
            missing.Add(names[i]);
            names.Delete(i);
        }
    return missing;
}

} // namespace

TDnsBlZoneListDiff::TDnsBlZoneListDiff(const TDnsBlZoneList& oldList, const TDnsBlZoneList& newList)
{
    if (&oldList == &newList)
        throw EAntiSpamModel("comparing the very same pointer");
    TStringList oldNames = oldList.GetNames();
    TStringList newNames = newList.GetNames();
    if (oldList.Count() == 0) {
        Added = newList.FindZones(newNames);
    } else if (newList.Count() == 0) {
        Removed = oldList.FindZones(oldNames);
    } else {
        const TStringList added = MoveMissingNames(oldList.GetNames(), newNames);
        const TStringList removed = MoveMissingNames(newList.GetNames(), oldNames);
        // Collected from the last name to the first, looked up from the last again: list order.
        Added = newList.FindZones(added);
        Removed = oldList.FindZones(removed);
        // Both sides now hold just the common names. Old a, b against new b, c leaves b on each
        // side.
        if (oldNames.Count() != newNames.Count())
            throw EAntiSpamModel("Diff algorithm error");
        std::vector<TDnsBlZone*> oldCommon = oldList.FindZones(oldNames);
        std::vector<TDnsBlZone*> newCommon = newList.FindZones(newNames);
        // FindZones answered from the last name to the first; reversing gives Modified in list
        // order.
        std::reverse(newCommon.begin(), newCommon.end());
        for (TDnsBlZone* zone : newCommon) {
            const auto namesake = std::find_if(oldCommon.begin(), oldCommon.end(),
                [&](const TDnsBlZone* old) { return SameText(old->Name(), zone->Name()); });
            if (namesake == oldCommon.end())
                throw EAntiSpamModel("Name " + zone->Name() + " is missing");
            if (!TDnsBlZone::SameAs(**namesake, *zone))
                Modified.push_back(zone);
            // A paired old zone is taken out, so it cannot serve a second new one.
            oldCommon.erase(namesake);
        }
    }
    // Order counts: a, b against b, a sets the flag.
    if (oldList.GetActiveNames().Lines() != newList.GetActiveNames().Lines())
        Flags |= dfActive;
    if (!Added.empty() || !Removed.empty() || !Modified.empty())
        Flags |= dfZones;
}
