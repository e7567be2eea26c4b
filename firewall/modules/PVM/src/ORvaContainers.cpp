/*
 * Compares, searches and copies the settings held in memory. Lists whose entries have a key (Id,
 * LineId, name or host) go through KeyedListsDiffer, which pairs the entries and leaves their
 * fields to the entry's own Differs, so the answer for a configuration is built from its lists
 * down to single fields. The explicit vulnerability ids of a rule are compared as a set instead.
 * Searches share FindFirst and hand out pointers to entries the list still owns.
 */
#include "firewall/modules/PVM/src/ORvaContainers.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Two keyed lists differ when their counts differ, when an entry has no
// counterpart of the same key in the other or differs from it. The
// counterparts are found through a map, so large catalogues compare in
// linear time.
template <class List, class KeyOf, class EntryDiffers>
bool KeyedListsDiffer(const List& mine, const List* other, KeyOf keyOf, EntryDiffers differs)
{
    // Equal counts are checked first because it is cheap. The GetItem(0) in the type below is
    // never evaluated, so empty lists are fine.
    if (!other || mine.Count() != other->Count())
        return true;
    using Key = decltype(keyOf(*mine.GetItem(0)));
    // emplace keeps the first entry of a repeated key; later ones of that key are not compared.
    std::unordered_map<Key, decltype(other->GetItem(0))> theirs;
    for (int i = 0; i < other->Count(); ++i)
        theirs.emplace(keyOf(*other->GetItem(i)), other->GetItem(i));
    // The keys seen are needed for duplicates: ids {1, 1} against {1, 2} have equal counts and
    // both entries of mine find a partner, so only the pass over theirs notices the 2.
    std::unordered_set<Key> mineKeys;
    for (int i = 0; i < mine.Count(); ++i) {
        const auto& entry = *mine.GetItem(i);
        const auto found = theirs.find(keyOf(entry));
        if (found == theirs.end() || differs(entry, found->second))
            return true;
        mineKeys.insert(keyOf(entry));
    }
    for (const auto& [key, entry] : theirs)
        if (!mineKeys.count(key))
            return true;
    return false;
}

const auto ById = [](const auto& entry) { return entry.Id; };
const auto ByHost = [](const auto& entry) { return entry.Host; };
const auto EntryDiffers = [](const auto& entry, const auto* other) { return entry.Differs(other); };

// The first match in list order, or null. The pointer stays the list's own and dies with the
// entry.
template <class List>
auto FindFirst(const List& list, const auto& matches) -> decltype(list.GetItem(0))
{
    for (int i = 0; i < list.Count(); ++i)
        if (matches(*list.GetItem(i)))
            return list.GetItem(i);
    return nullptr;
}

} // namespace

bool TRvaVulnInfo::Differs(const TRvaVulnInfo* o) const
{
    return !o || Id != o->Id || FamilyId != o->FamilyId || Where != o->Where || Target != o->Target
        || SeverityId != o->SeverityId || Name != o->Name || Date != o->Date;
}

bool TRvaFamilyInfo::Differs(const TRvaFamilyInfo* o) const
{
    return !o || Id != o->Id || Name != o->Name;
}

bool TRvaSeverityInfo::Differs(const TRvaSeverityInfo* o) const
{
    return !o || Id != o->Id || Name != o->Name;
}

bool TRvaVulnList::Differs(const TRvaVulnList* other) const
{
    return KeyedListsDiffer(*this, other, ById, EntryDiffers);
}

// Both names are tried on one entry before the next, so an earlier family's DisplayName wins over
// a later family's Name.
TRvaFamilyInfo* TRvaFamilyList::FindByName(const std::string& text) const
{
    return FindFirst(*this, [&](const TRvaFamilyInfo& f) { return f.Name == text || f.DisplayName == text; });
}

bool TRvaFamilyList::Differs(const TRvaFamilyList* other) const
{
    return KeyedListsDiffer(*this, other, ById, EntryDiffers);
}

TRvaSeverityInfo* TRvaSeverityList::FindByName(const std::string& text) const
{
    return FindFirst(*this, [&](const TRvaSeverityInfo& s) { return s.Name == text; });
}

bool TRvaSeverityList::Differs(const TRvaSeverityList* other) const
{
    return KeyedListsDiffer(*this, other, ById, EntryDiffers);
}

// Null gives an empty result, as there is nothing to lack. With {12} here and {12, 40} in other
// the result is {40}; an id repeated in other is copied as often as it occurs.
std::unique_ptr<TRvaProfileVulnList> TRvaProfileVulnList::Missing(const TRvaProfileVulnList* other) const
{
    auto missing = std::make_unique<TRvaProfileVulnList>();
    if (!other)
        return missing;
    std::unordered_set<int32_t> ids;
    for (int i = 0; i < Count(); ++i)
        ids.insert(GetItem(i)->Id);
    for (int i = 0; i < other->Count(); ++i)
        if (!ids.count(other->GetItem(i)->Id))
            missing->Add()->Assign(*other->GetItem(i));
    return missing;
}

std::unique_ptr<TRvaProfileVulnList> TRvaProfileVulnList::Extra(const TRvaProfileVulnList* other) const
{
    auto extra = std::make_unique<TRvaProfileVulnList>();
    std::unordered_set<int32_t> ids;
    // A null other leaves ids empty, so the whole list counts as extra.
    for (int i = 0; other && i < other->Count(); ++i)
        ids.insert(other->GetItem(i)->Id);
    for (int i = 0; i < Count(); ++i)
        if (!ids.count(GetItem(i)->Id))
            extra->Add()->Assign(*GetItem(i));
    return extra;
}

// Order and repetition do not matter: {12, 40} equals {40, 12, 12}. Unlike the keyed lists, an
// empty list does not differ from null, since both results are then empty.
bool TRvaProfileVulnList::Differs(const TRvaProfileVulnList* other) const
{
    return Missing(other)->Count() != 0 || Extra(other)->Count() != 0;
}

// A field added to the class must be added here and in Differs; SwapLines moves contents through
// this method and would otherwise lose it. LineId is copied too, and SwapLines puts it back.
void TRvaProfileInformation::Assign(const TRvaProfileInformation& s)
{
    LineId = s.LineId;
    State = s.State;
    FamilyId = s.FamilyId;
    Where = s.Where;
    Target = s.Target;
    SeverityId = s.SeverityId;
    Level = s.Level;
    VulnList.Assign(s.VulnList);
    Custom = s.Custom;
    Mail1 = s.Mail1;
    Mail2 = s.Mail2;
    Comment = s.Comment;
}

bool TRvaProfileInformation::Differs(const TRvaProfileInformation* o) const
{
    return !o || LineId != o->LineId || State != o->State || FamilyId != o->FamilyId || Where != o->Where
        || Target != o->Target || SeverityId != o->SeverityId || Level != o->Level || VulnList.Differs(&o->VulnList)
        || Custom != o->Custom || Mail1 != o->Mail1 || Mail2 != o->Mail2 || Comment != o->Comment;
}

void TRvaProfile::Assign(const TRvaProfile& source)
{
    // The base copies only the lines, so the profile's own two fields follow.
    TObjectList::Assign(source);
    Name = source.Name;
    Comment = source.Comment;
}

TRvaProfileInformation* TRvaProfile::FindLine(int32_t lineId) const
{
    // -1 is the LineId of a line not yet numbered, so searching for it could find an unrelated new
    // line.
    if (lineId == -1)
        return nullptr;
    return FindFirst(*this, [&](const TRvaProfileInformation& line) { return line.LineId == lineId; });
}

bool TRvaProfile::Differs(const TRvaProfile* other) const
{
    if (!other || Comment != other->Comment)
        return true;
    return KeyedListsDiffer(
        *this, other, [](const TRvaProfileInformation& line) { return line.LineId; }, EntryDiffers);
}

TRvaProfile* TRvaProfileList::FindByName(const std::string& text) const
{
    return FindFirst(*this, [&](const TRvaProfile& p) { return p.Name == text; });
}

// A renamed profile finds no partner and so counts as a difference; the order of the profiles does
// not.
bool TRvaProfileList::Differs(const TRvaProfileList* other) const
{
    return KeyedListsDiffer(
        *this, other, [](const TRvaProfile& p) { return p.Name; }, EntryDiffers);
}

bool TRvaHostIncludedInformation::Differs(const TRvaHostIncludedInformation* o) const
{
    return !o || LineId != o->LineId || Profile != o->Profile;
}

TRvaHostIncludedInformation* TRvaHostListIncluded::FindByHost(const std::string& text) const
{
    return FindFirst(*this, [&](const TRvaHostIncludedInformation& h) { return h.Host == text; });
}

// Moving a line is a difference, because the entries compare LineId; in the excluded objects,
// which have no number, it is none.
bool TRvaHostListIncluded::Differs(const TRvaHostListIncluded* other) const
{
    return KeyedListsDiffer(*this, other, ByHost, EntryDiffers);
}

bool TRvaHostExludedInformation::Differs(const TRvaHostExludedInformation* o) const
{
    return !o || Host != o->Host;
}

TRvaHostExludedInformation* TRvaHostListExcluded::FindByHost(const std::string& text) const
{
    return FindFirst(*this, [&](const TRvaHostExludedInformation& h) { return h.Host == text; });
}

bool TRvaHostListExcluded::Differs(const TRvaHostListExcluded* other) const
{
    return KeyedListsDiffer(*this, other, ByHost, EntryDiffers);
}

void TRvaConfigutation::Clear()
{
    State = false;
    Timeout = -1;
    IncludedHosts.Clear();
    ExcludedHosts.Clear();
    Profiles.Clear();
    Vulnerabilities.Clear();
    Families.Clear();
    Severities.Clear();
}

void TRvaConfigutation::Assign(const TRvaConfigutation* source)
{
    // Must come before Clear, which would otherwise empty the source as well.
    if (source == this)
        return;
    Clear();
    if (!source)
        return;
    State = source->State;
    Timeout = source->Timeout;
    IncludedHosts.Assign(source->IncludedHosts);
    ExcludedHosts.Assign(source->ExcludedHosts);
    Profiles.Assign(source->Profiles);
    Vulnerabilities.Assign(source->Vulnerabilities);
    Families.Assign(source->Families);
    Severities.Assign(source->Severities);
}

// The two plain values are compared before the lists, whose comparison builds maps.
bool TRvaConfigutation::EditsDiffer(const TRvaConfigutation& o) const
{
    return State != o.State || Timeout != o.Timeout || IncludedHosts.Differs(&o.IncludedHosts)
        || ExcludedHosts.Differs(&o.ExcludedHosts) || Profiles.Differs(&o.Profiles);
}

bool TRvaConfigutation::Differs(const TRvaConfigutation* o) const
{
    return !o || EditsDiffer(*o) || Vulnerabilities.Differs(&o->Vulnerabilities) || Families.Differs(&o->Families)
        || Severities.Differs(&o->Severities);
}
