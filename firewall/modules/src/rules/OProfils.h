#pragma once

// The four intrusion-prevention profiles of an appliance: key, name and time
// of the last change of each, with the copy as last read or saved that tells
// what the administrator renamed.

#include "commonlib/ObjectList.h"
#include "commonlib/ZelDateTime.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TStringList;

class EProfileList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TProfile {
public:
    TProfile();
    // A profile without a saved copy (the saved copy itself).
    static std::unique_ptr<TProfile> CreateEmpty();

    void Assign(const TProfile& source);
    // Key: the index with at least two digits ("00"); time 0, name empty.
    void Reset(int index);
    void SaveCopy();
    // Key + ": " + name.
    std::string GetCaption() const;
    const TProfile* Saved() const { return saved_.get(); }
    // Key, name or time differ (exactly) from the saved copy; false for a
    // saved copy itself.
    bool IsModified() const;

    std::string Key;
    TDateTime LastModified = 0;
    std::string Name;

private:
    struct Empty { };
    explicit TProfile(Empty) { }
    std::unique_ptr<TProfile> saved_;
};

class TCustomProfileList {
public:
    static constexpr int kProfiles = 4;
    // Four new profiles.
    TCustomProfileList();
    // EProfileList ("Limit reached") for a fifth profile.
    int Add(std::unique_ptr<TProfile> profile);
    int Count() const { return items_.Count(); }
    TProfile* GetItem(int index) const { return items_.GetItem(index); }
    int IndexOf(const TProfile* profile) const { return items_.IndexOf(profile); }
    TProfile* First() const { return GetItem(0); }
    // The first profile whose key reads as that number; -1 when none.
    int IndexOfNumber(int32_t number) const;
    // The first profile whose key equals the first two characters of text
    // without regard to case ("02: staff" finds "02"); -1 when none.
    int IndexOfKey(std::string_view text) const;
    // One profile at least differs from its saved copy.
    bool IsModified() const;

private:
    TObjectList<TProfile> items_;
};

class TProfileList {
public:
    // Keys "00" to "03" from the start.
    TProfileList() { Reset(); }
    int Count() const { return profiles_.Count(); }
    TProfile* GetItem(int index) const { return profiles_.GetItem(index); }
    int IndexOf(const TProfile* profile) const { return profiles_.IndexOf(profile); }
    TProfile* First() const { return profiles_.First(); }
    int IndexOfNumber(int32_t number) const { return profiles_.IndexOfNumber(number); }
    int IndexOfKey(std::string_view text) const { return profiles_.IndexOfKey(text); }
    bool IsModified() const { return profiles_.IsModified(); }
    // Keys "00" to "03", names empty, times 0; the saved copies follow.
    void Reset();
    void SaveCopies();
    // The profiles of a "... LIST" answer: one section per profile, in
    // order, with its name and time of the last change; sections after the
    // fourth are ignored, profiles without one keep their reset values.
    void Decode(const std::string& answer);

private:
    TCustomProfileList profiles_;
};
