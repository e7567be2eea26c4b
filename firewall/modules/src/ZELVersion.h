#pragma once

// A four-part firmware or program version and the command-set generation it
// selects.

#include "commonlib/ZelUtils.h"

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

class TVersion {
public:
    TVersion() = default;
    explicit TVersion(std::string_view text) { SetAsString(text); }

    uint8_t Major = 0;
    uint8_t Minor = 0;
    uint8_t Release = 0;
    uint8_t Build = 0;

    // Part i is field i of the text split at "." (trimmed), 0 when it is not a
    // number or missing, kept in its low 8 bits.
    void SetAsString(std::string_view text);
    // Always four parts: "9.1.0.0".
    std::string GetAsString() const;
    // The requested parts (indexes 0 to 3) joined by "."; the last requested
    // part is dropped when it is 0, unless keepLastZero.
    std::string FormatParts(std::set<int> parts, bool keepLastZero) const;
    void Assign(const TVersion& source) { *this = source; }
    // Major, Minor and Release to 0; Build is left.
    void Clear();
    int64_t ToNumber() const;
    // 1 when this version is greater, 0 when equal, -1 when smaller.
    int Compare(const TVersion& other) const;
    int CompareToStr(std::string_view text) const;
    // Major, Minor or Release is not 0.
    bool IsValid() const { return Major != 0 || Minor != 0 || Release != 0; }
    bool IsEmpty() const { return !IsValid(); }
    // 0 for a version that is not valid; raises std::logic_error for a valid
    // version that has no command set.
    TCommandVersion GetCommandVersion() const;
};

std::string VersionToStr(const TVersion& version);
// The running program's version.
std::unique_ptr<TVersion> GetProgramVersion();
