#pragma once

// The four intrusion-prevention profiles of an appliance: key, name and time
// of the last change of each, with the copy as last read or saved that tells
// what the administrator renamed.

#include "commonlib/ObjectList.h"
#include "commonlib/ZelDateTime.h"

#include <memory>
#include <stdexcept>
#include <string>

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
