#include "firewall/modules/src/OProfile.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <charconv>

TProfile::TProfile() : copy_(new TProfile(TReference {}))
{
}

std::string TProfile::GetCaption() const
{
    return Config + ": " + Name;
}

bool TProfile::SameAs(const TProfile& other) const
{
    return Config == other.Config && Name == other.Name && LastMod == other.LastMod;
}

bool TProfile::IsModified() const
{
    return copy_ && !SameAs(*copy_);
}

void TProfile::Reset(int index)
{
    Config = Format("%.2d", { index });
    Name.clear();
    LastMod = 0;
}

void TProfile::Commit()
{
    if (copy_)
        copy_->Assign(*this);
}

void TProfile::Assign(const TProfile& source)
{
    Config = source.Config;
    Name = source.Name;
    LastMod = source.LastMod;
}

int TCustomProfileList::Add(std::unique_ptr<TProfile> profile)
{
    if (Count() >= kMaxProfiles)
        throw EProfileList("Limit reached");
    profiles_.push_back(std::move(profile));
    return Count() - 1;
}

int TCustomProfileList::IndexOf(const TProfile* profile) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == profile)
            return i;
    return -1;
}

int TCustomProfileList::IndexOfConfig(std::string_view text) const
{
    const std::string_view head = text.substr(0, 2);
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Config, head))
            return i;
    return -1;
}

int TCustomProfileList::IndexOfNumber(int32_t number) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& key = Items(i)->Config;
        int32_t value = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
        if (error == std::errc() && end == key.data() + key.size() && !key.empty() && value == number)
            return i;
    }
    return -1;
}

bool TCustomProfileList::IsModified() const
{
    if (Count() == 0)
        return true;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsModified())
            return true;
    return false;
}

TProfileList::TProfileList()
{
    for (int i = 0; i < kMaxProfiles; ++i)
        Add(std::make_unique<TProfile>());
    Reset();
}

void TProfileList::Reset()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Reset(i);
    Commit();
}

void TProfileList::Commit()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Commit();
}
