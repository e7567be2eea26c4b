/*
 * Parses a dotted version into four bytes, prints it back whole or in part, and orders versions by
 * packing the bytes into one number. The command set is chosen from Major and Minor alone, once
 * IsValid has let the version through.
 */
#include "firewall/modules/src/ZELVersion.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"

void TVersion::SetAsString(std::string_view text)
{
    uint8_t* parts[] = {&Major, &Minor, &Release, &Build};
    for (int i = 0; i < 4; ++i) {
        int32_t value = 0;
        // A field that is no number counts as 0, and a larger one wraps: 300 is kept as 44.
        if (!TryStrToInt(GetDelimitedField(i, text, '.'), value))
            value = 0;
        *parts[i] = static_cast<uint8_t>(value & 0xFF);
    }
}

std::string TVersion::GetAsString() const
{
    return Format("%d%s%d%s%d%s%d", {int(Major), ".", int(Minor), ".", int(Release), ".", int(Build)});
}

std::string TVersion::FormatParts(std::set<int> parts, bool keepLastZero) const
{
    const uint8_t values[] = {Major, Minor, Release, Build};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (!parts.erase(i))
            continue;
        std::string piece = Format(text.empty() ? "%d" : ".%d", {int(values[i])});
        if (parts.empty() && !keepLastZero && values[i] == 0)
            piece.clear();
        text += piece;
    }
    return text;
}

void TVersion::Clear()
{
    Major = Minor = Release = 0;
}

int64_t TVersion::ToNumber() const
{
    return (int64_t(Major) << 24) + (int64_t(Minor) << 16) + (int64_t(Release) << 8) + int64_t(Build);
}

int TVersion::Compare(const TVersion& other) const
{
    int64_t mine = ToNumber(), theirs = other.ToNumber();
    return mine > theirs ? 1 : mine == theirs ? 0 : -1;
}

int TVersion::CompareToStr(std::string_view text) const
{
    return Compare(TVersion(text));
}

TCommandVersion TVersion::GetCommandVersion() const
{
    if (!IsValid())
        return 0;
    switch (Major) {
    case 5:
        return 1;
    case 6:
        // 6.0 to 6.3 give 2 to 5; a higher Minor falls through to the exception.
        if (Minor <= 3)
            return static_cast<TCommandVersion>(2 + Minor);
        break;
    case 7:
        if (Minor == 0)
            return 6;
        break;
    case 8:
        return 7;
    case 9:
        if (Minor <= 1)
            return static_cast<TCommandVersion>(8 + Minor);
        break;
    default:
        break;
    }
    throw std::logic_error("function TVersion.GetCommandVersion: TCommandVersion; : Not implemented version.");
}

std::string VersionToStr(const TVersion& version)
{
    return version.GetAsString();
}

std::unique_ptr<TVersion> GetProgramVersion()
{
    return std::make_unique<TVersion>(Trim(GetProgramVersionText()));
}
