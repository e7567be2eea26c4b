#include "firewall/modules/src/rules/OProfils.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <cstdio>

TProfile::TProfile()
    : saved_(CreateEmpty())
{
}

std::unique_ptr<TProfile> TProfile::CreateEmpty()
{
    return std::unique_ptr<TProfile>(new TProfile(Empty {}));
}

void TProfile::Assign(const TProfile& source)
{
    Key = source.Key;
    Name = source.Name;
    LastModified = source.LastModified;
}

void TProfile::Reset(int index)
{
    char key[16];
    std::snprintf(key, sizeof key, "%.2d", index);
    Key = key;
    LastModified = 0;
    Name.clear();
}

void TProfile::SaveCopy()
{
    if (saved_)
        saved_->Assign(*this);
}

std::string TProfile::GetCaption() const
{
    return Key + ": " + Name;
}

bool TProfile::IsModified() const
{
    return saved_ && (Key != saved_->Key || Name != saved_->Name || LastModified != saved_->LastModified);
}

TCustomProfileList::TCustomProfileList()
{
    for (int i = 0; i < kProfiles; ++i)
        items_.Add();
}

int TCustomProfileList::Add(std::unique_ptr<TProfile> profile)
{
    if (Count() >= kProfiles)
        throw EProfileList("Limit reached");
    items_.Add(std::move(profile));
    return Count() - 1;
}

int TCustomProfileList::IndexOfNumber(int32_t number) const
{
    for (int i = 0; i < Count(); ++i) {
        int32_t key = 0;
        if (TryStrToInt(GetItem(i)->Key, key) && key == number)
            return i;
    }
    return -1;
}

int TCustomProfileList::IndexOfKey(std::string_view text) const
{
    const std::string_view head = text.substr(0, 2);
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Key, head))
            return i;
    return -1;
}

bool TCustomProfileList::IsModified() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->IsModified())
            return true;
    return false;
}

void TProfileList::Reset()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->Reset(i);
    SaveCopies();
}

void TProfileList::SaveCopies()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveCopy();
}

void TProfileList::Decode(const std::string& answer)
{
    TSections sections;
    sections.SetTextStr(answer);
    const TStringList names = sections.GetSectionNames();
    Reset();
    for (int i = 0; i < Count() && i < names.Count(); ++i) {
        TProfile* profile = GetItem(i);
        profile->Key = names[i];
        profile->Name = sections.ReadString(names[i], "name", "");
        profile->LastModified = sections.ReadDateTime(names[i], "lastMod", "YYYY-MM-DD", "HH:NN:SS", 0);
    }
    SaveCopies();
}
