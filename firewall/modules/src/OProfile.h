#pragma once

// The configuration profiles of one appliance area (the proxies of each
// protocol, the intrusion prevention): up to four, each with its identifier,
// name and last-modification time, and a reference copy of each as last read
// from the appliance, so that a send knows which names changed.

#include "commonlib/ZelDateTime.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TProfile {
public:
    // A profile with its reference copy.
    TProfile();
    TProfile(const TProfile&) = delete;
    TProfile& operator=(const TProfile&) = delete;

    // Two characters, "00" to "03" after a reset, else as the appliance lists it.
    std::string Config;
    std::string Name;
    // 0 when never modified.
    TDateTime LastMod = 0;

    // The identifier, ":", a blank and the name.
    std::string GetCaption() const;
    // Identifiers and names equal (exact) and the same modification time.
    bool SameAs(const TProfile& other) const;
    // Not the same as its reference copy.
    bool IsModified() const;
    // The reference copy; null for a reference copy itself.
    const TProfile* Copy() const { return copy_.get(); }
    // Identifier "%.2d" of index, no name, no time.
    void Reset(int index);
    // The reference copy takes the profile's values.
    void Commit();
    void Assign(const TProfile& source);

private:
    struct TReference {};
    explicit TProfile(TReference) {}
    std::unique_ptr<TProfile> copy_;
};

class EProfileList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The owned profiles of one area, at most four.
class TCustomProfileList {
public:
    static constexpr int kMaxProfiles = 4;

    TCustomProfileList() = default;
    virtual ~TCustomProfileList() = default;
    TCustomProfileList(const TCustomProfileList&) = delete;
    TCustomProfileList& operator=(const TCustomProfileList&) = delete;

    int Count() const { return static_cast<int>(profiles_.size()); }
    TProfile* Items(int index) const { return profiles_.at(static_cast<size_t>(index)).get(); }
    // Raises EProfileList ("Limit reached") for a fifth profile.
    int Add(std::unique_ptr<TProfile> profile);
    // -1 when the profile is not in the list.
    int IndexOf(const TProfile* profile) const;
    // The first profile whose identifier equals the first two characters of
    // text without regard to case; -1 when none.
    int IndexOfConfig(std::string_view text) const;
    // The first profile whose identifier, read as a decimal number, is number; -1 when none.
    int IndexOfNumber(int32_t number) const;
    // True as soon as one profile differs from its reference copy, and for an empty list.
    bool IsModified() const;

private:
    std::vector<std::unique_ptr<TProfile>> profiles_;
};

// The four profiles of one area, made with the list.
class TProfileList : public TCustomProfileList {
public:
    TProfileList();

    // Profile i gets identifier "%.2d" of i, no name and no time; then Commit.
    void Reset();
    // Every profile into its reference copy.
    void Commit();
};
