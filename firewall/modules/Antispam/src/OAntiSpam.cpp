/*
 * Models the antispam settings as a tree in which edits are reported upwards: from a zone to its
 * list, to the DNS blacklist module and on to TAntiSpamConfig, which sets one bit per kind of
 * change. A configuration built with the public constructor has a second one, Reference, holding
 * the values last saved. IsChanged combines the bits with a comparison against Reference, so an
 * edit that was taken back does not count. SaveState copies the values to Reference and clears the
 * bits.
 */
#include "firewall/modules/Antispam/src/OAntiSpam.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kNameChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";

bool ListedWithoutCase(const TStringList& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

} // namespace

// ---- Zones

TDnsBlZone::TDnsBlZone(std::string name, uint8_t zoneType)
    : ZoneType(zoneType)
    , name_(std::move(name))
{
}

void TDnsBlZone::Changed(uint8_t id)
{
    // A zone without a list has no one to report to; its setters then just change the field.
    if (Owner)
        Owner->ZoneChanged(*this, id);
}

void TDnsBlZone::SetActive(bool active)
{
    // Setting the present value again is no edit and must not mark anything; the other setters
    // here follow the same rule.
    if (active_ == active)
        return;
    active_ = active;
    Changed(zpActive);
}

void TDnsBlZone::SetSpamLevel(uint8_t level)
{
    if (spamLevel_ == level)
        return;
    spamLevel_ = level;
    Changed(zpSpamLevel);
}

void TDnsBlZone::SetTextProperty(uint8_t id, const std::string& text)
{
    std::string* field = id == zpName ? &name_ : id == zpDnsTarget ? &dnsTarget_ : id == zpDescription ? &description_ : nullptr;
    if (!field)
        throw EAntiSpamModel("Unknown zone property " + std::to_string(id));
    if (*field == text)
        return;
    *field = text;
    // The property id is passed on as it is and becomes the bit number in the list's ChangedProps.
    Changed(id);
}

std::unique_ptr<TDnsBlZone> TDnsBlZone::Clone() const
{
    auto copy = std::make_unique<TDnsBlZone>(name_, ZoneType);
    // Assign does not copy Owner, so whoever puts the copy into a list must set it, as AssignList
    // does.
    copy->Assign(*this);
    return copy;
}

void TDnsBlZone::Assign(const TDnsBlZone& source)
{
    // Fields are written directly and not through the setters, so no change is reported.
    active_ = source.active_;
    name_ = source.name_;
    dnsTarget_ = source.dnsTarget_;
    description_ = source.description_;
    spamLevel_ = source.spamLevel_;
    ZoneType = source.ZoneType;
}

bool TDnsBlZone::SameAs(const TDnsBlZone& a, const TDnsBlZone& b)
{
    if (&a == &b)
        throw EAntiSpamModel("comparing the very same same pointer");
    // Texts are compared without case. The active flag is left out here, because the list's SameAs
    // compares the active names itself.
    return a.spamLevel_ == b.spamLevel_ && SameText(a.dnsTarget_, b.dnsTarget_)
        && SameText(a.description_, b.description_) && SameText(a.name_, b.name_) && a.ZoneType == b.ZoneType;
}

bool TDnsBlZone::IsValidNameLength(const std::string& name)
{
    // The limit counts bytes, not characters.
    return !name.empty() && name.size() <= 128;
}

bool TDnsBlZone::IsValidNameChars(const std::string& name)
{
    // An empty name passes this test; only IsValidNameLength rejects it.
    return name.find_first_not_of(kNameChars) == std::string::npos;
}

// ---- Zone lists

void TDnsBlZoneList::ZoneChanged(TDnsBlZone&, uint8_t id)
{
    // Id 3, for example, sets 1 << 3 = 8. Ids above 7 have no bit in the byte, yet the list is
    // still reported as changed.
    if (id <= 7)
        ChangedProps |= static_cast<uint8_t>(1u << id);
    Changed();
}

void TDnsBlZoneList::Changed()
{
    // The zone list of a reference configuration has no owner, so its reports end here.
    if (Owner)
        Owner->Changed(ckZones);
}

void TDnsBlZoneList::MembershipChanged()
{
    ChangedProps |= static_cast<uint8_t>(1u << zpMembership);
    Changed();
}

TDnsBlZone* TDnsBlZoneList::AddZone(const std::string& name, uint8_t zoneType)
{
    zones_.push_back(std::make_unique<TDnsBlZone>(name, zoneType));
    zones_.back()->Owner = this;
    MembershipChanged();
    // The pointer stays valid while the list grows, since the vector moves only the smart
    // pointers. It ends with Delete of that zone, Clear or AssignList.
    return zones_.back().get();
}

void TDnsBlZoneList::Delete(int index)
{
    // The index must lie between 0 and Count() - 1, as erase does not check it.
    zones_.erase(zones_.begin() + index);
    MembershipChanged();
}

void TDnsBlZoneList::Clear()
{
    // Emptying an empty list is not a change, but the numbering of custom names restarts in either
    // case.
    const bool had = !zones_.empty();
    zones_.clear();
    NameCounter = 0;
    if (had)
        MembershipChanged();
}

int TDnsBlZoneList::IndexOfName(const std::string& name, bool caseSensitive) const
{
    // Searched from the end, so among equal names the last one is found.
    for (int i = Count() - 1; i >= 0; --i)
        if (caseSensitive ? Zones(i)->Name() == name : SameText(Zones(i)->Name(), name))
            return i;
    return -1;
}

TStringList TDnsBlZoneList::GetNames() const
{
    TStringList names;
    for (const auto& zone : zones_)
        names.Add(zone->Name());
    return names;
}

TStringList TDnsBlZoneList::GetActiveNames() const
{
    TStringList names;
    for (const auto& zone : zones_)
        if (zone->Active())
            names.Add(zone->Name());
    return names;
}

void TDnsBlZoneList::SetActiveNames(const TStringList& names)
{
    // Zones missing from names are switched off, and names without a zone are ignored. Only zones
    // whose state really flips report a change.
    for (const auto& zone : zones_)
        zone->SetActive(ListedWithoutCase(names, zone->Name()));
}

std::vector<TDnsBlZone*> TDnsBlZoneList::FindZones(const TStringList& names) const
{
    std::vector<TDnsBlZone*> found;
    // The result is in reverse order: for the names a, b it holds zone b, then zone a. One unknown
    // name fails the whole call.
    for (int i = names.Count() - 1; i >= 0; --i) {
        const int index = IndexOfName(names[i], false);
        if (index < 0)
            throw EAntiSpamModel("Zone " + names[i] + " is missing");
        found.push_back(Zones(index));
    }
    return found;
}

void TDnsBlZoneList::AssignList(const TDnsBlZoneList& source)
{
    // The list is emptied before the source is read, so the source must be a different list.
    Clear();
    for (const auto& zone : source.zones_) {
        zones_.push_back(zone->Clone());
        zones_.back()->Owner = this;
        MembershipChanged();
    }
}

bool TDnsBlZoneList::SameAs(const TDnsBlZoneList& other) const
{
    if (this == &other)
        throw EAntiSpamModel("comparing the very same pointer");
    // Active names are compared as sequences, so their order matters. The zones below are matched
    // by name wherever they stand, so moving only inactive zones makes no difference.
    if (Count() != other.Count() || GetActiveNames().Lines() != other.GetActiveNames().Lines())
        return false;
    for (int i = Count() - 1; i >= 0; --i) {
        const int index = other.IndexOfName(Zones(i)->Name(), false);
        if (index < 0 || !TDnsBlZone::SameAs(*Zones(i), *other.Zones(index)))
            return false;
    }
    return true;
}

std::string TDnsBlZoneList::NextCustomName()
{
    char name[32];
    // Numbers have at least two digits: if the prefix stays "custom_", the first names are
    // custom_00 and custom_01, and the hundred-and-first is custom_100. Text beyond 31 bytes is
    // cut off.
    std::snprintf(name, sizeof name, "%s%.2u", TranslateResourceString("custom_").c_str(), NameCounter++);
    return name;
}

// ---- Methods

void TAntiSpamModule::Changed(uint8_t kind)
{
    // A nonzero kind takes precedence over the module's own, so a zone edit arrives as ckZones and
    // not as ckDnsBl.
    if (Owner)
        Owner->MarkChanged(kind ? kind : ChangeKind);
}

void TAntiSpamModule::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Changed();
}

void TAntiSpamModule::Reset()
{
    enabled_ = false;
}

TDnsBlConfig::TDnsBlConfig(TAntiSpamConfig* owner)
    : TAntiSpamModule(owner, ckDnsBl)
    , Zones(owner ? this : nullptr)
{
}

void TDnsBlConfig::SetTrustedServer(const std::string& server)
{
    if (trustedServer_ == server)
        return;
    trustedServer_ = server;
    Changed();
}

void TDnsBlConfig::Reset()
{
    TAntiSpamModule::Reset();
    trustedServer_.clear();
    Zones.Clear();
}

void TDnsBlConfig::Assign(const TDnsBlConfig& source)
{
    enabled_ = source.enabled_;
    trustedServer_ = source.trustedServer_;
    // The two fields above are copied silently, whereas AssignList reports the zones as changed if
    // this module has an owner.
    Zones.AssignList(source.Zones);
}

TVadeRetroConfig::TVadeRetroConfig(TAntiSpamConfig* owner)
    : TAntiSpamModule(owner, ckVadeRetro)
{
}

void TVadeRetroConfig::SetThreshold(int32_t threshold)
{
    if (threshold_ == threshold)
        return;
    threshold_ = threshold;
    Changed();
}

void TVadeRetroConfig::Reset()
{
    TAntiSpamModule::Reset();
    threshold_ = 1;
}

void TVadeRetroConfig::Assign(const TVadeRetroConfig& source)
{
    enabled_ = source.enabled_;
    threshold_ = source.threshold_;
}

// ---- Domain lists

void TDomainList::ListChanged()
{
    // List edits are reported without comparing old and new content; IsPropChanged later finds out
    // whether anything differs.
    if (Owner)
        Owner->MarkChanged(ChangeKind);
}

int TDomainList::IndexOf(const std::string& entry) const
{
    for (int i = 0; i < items_.Count(); ++i)
        if (SameText(items_[i], entry))
            return i;
    return -1;
}

void TDomainList::Add(const std::string& entry)
{
    items_.Add(entry);
    ListChanged();
}

void TDomainList::Delete(int index)
{
    items_.Delete(index);
    ListChanged();
}

void TDomainList::Set(int index, const std::string& entry)
{
    items_[index] = entry;
    ListChanged();
}

void TDomainList::Clear()
{
    items_.Clear();
    ListChanged();
}

void TDomainList::AssignList(const TStringList& source)
{
    items_ = source;
    ListChanged();
}

// ---- The configuration

TAntiSpamConfig::TAntiSpamConfig()
    : Reference(new TAntiSpamConfig(TInternal {}))
    , DnsBl(this)
    , VadeRetro(this)
    , Whitelist(this, ckWhitelist)
    , Blacklist(this, ckBlacklist)
{
    Reset();
    // Stores the start values in Reference, so a new configuration begins as unchanged.
    SaveState();
}

// Builds the reference itself. It creates no further Reference, which would recurse without end,
// and passes null owners so that its parts mark nothing.
TAntiSpamConfig::TAntiSpamConfig(TInternal)
    : DnsBl(nullptr)
    , VadeRetro(nullptr)
    , Whitelist(nullptr, ckWhitelist)
    , Blacklist(nullptr, ckBlacklist)
{
    Reset();
}

void TAntiSpamConfig::MarkChanged(uint8_t kind)
{
    // The kind is the bit number: kind 3 sets the value 8. Bit 0 stays unused and kinds outside 1
    // to 7 are ignored.
    if (kind >= 1 && kind <= 7)
        ChangedKinds |= static_cast<uint8_t>(1u << kind);
}

void TAntiSpamConfig::SetHeaderTag(bool on)
{
    if (headerTag_ == on)
        return;
    headerTag_ = on;
    MarkChanged(ckGeneral);
}

void TAntiSpamConfig::SetMaxFile(uint32_t value)
{
    if (maxFile_ == value)
        return;
    maxFile_ = value;
    MarkChanged(ckGeneral);
}

void TAntiSpamConfig::SetSubjectPrefix(const std::string& prefix)
{
    if (subjectPrefix_ == prefix)
        return;
    subjectPrefix_ = prefix;
    MarkChanged(ckGeneral);
}

void TAntiSpamConfig::SetDeleteThreshold(int32_t threshold)
{
    if (deleteThreshold_ == threshold)
        return;
    deleteThreshold_ = threshold;
    MarkChanged(ckDeleteThreshold);
}

void TAntiSpamConfig::Reset()
{
    headerTag_ = false;
    maxFile_ = 0;
    subjectPrefix_.clear();
    DnsBl.Reset();
    VadeRetro.Reset();
    Whitelist.Clear();
    Blacklist.Clear();
    SetDeleteThreshold(0);
    // Has to come last, because clearing the lists and setting the threshold above can mark kinds.
    // Reference keeps its values.
    ChangedKinds = 0;
}

void TAntiSpamConfig::Assign(const TAntiSpamConfig& source)
{
    headerTag_ = source.headerTag_;
    maxFile_ = source.maxFile_;
    subjectPrefix_ = source.subjectPrefix_;
    DnsBl.Assign(source.DnsBl);
    VadeRetro.Assign(source.VadeRetro);
    Whitelist.AssignList(source.Whitelist.Items());
    Blacklist.AssignList(source.Blacklist.Items());
    deleteThreshold_ = source.deleteThreshold_;
}

void TAntiSpamConfig::SaveState()
{
    if (!Reference)
        throw EAntiSpamModel("SaveState must not be called upon the reference");
    // Values are copied first and the marks cleared after, so that a cleared mark means the kind
    // matches Reference.
    Reference->Assign(*this);
    ChangedKinds = 0;
    DnsBl.Zones.ChangedProps = 0;
}

bool TAntiSpamConfig::IsChanged() const
{
    // The mark spares the comparison for untouched kinds, and the comparison drops edits that were
    // undone. On a new configuration SetMaxFile(5) and then SetMaxFile(0) leave ckGeneral marked,
    // but the value equals the reference's 0 and the result is false.
    for (uint8_t kind = 1; kind <= 7; ++kind)
        if (IsMarked(kind) && IsPropChanged(kind))
            return true;
    return false;
}

bool TAntiSpamConfig::IsPropChanged(uint8_t kind) const
{
    if (!Reference)
        throw EAntiSpamModel("IsPropChanged must not be called upon the reference");
    const TAntiSpamConfig& r = *Reference;
    switch (kind) {
    case ckGeneral:
        return headerTag_ != r.headerTag_ || maxFile_ != r.maxFile_ || subjectPrefix_ != r.subjectPrefix_;
    // Entries are compared exactly and in order, so a change of case counts here, although IndexOf
    // ignores case.
    case ckWhitelist: return Whitelist.Items().Lines() != r.Whitelist.Items().Lines();
    case ckBlacklist: return Blacklist.Items().Lines() != r.Blacklist.Items().Lines();
    // Zones are not looked at here; they have a kind of their own, ckZones.
    case ckDnsBl: return DnsBl.Enabled() != r.DnsBl.Enabled() || DnsBl.TrustedServer() != r.DnsBl.TrustedServer();
    case ckZones: return !DnsBl.Zones.SameAs(r.DnsBl.Zones);
    case ckVadeRetro: return VadeRetro.Enabled() != r.VadeRetro.Enabled() || VadeRetro.Threshold() != r.VadeRetro.Threshold();
    case ckDeleteThreshold: return deleteThreshold_ != r.deleteThreshold_;
    default: return false;
    }
}
