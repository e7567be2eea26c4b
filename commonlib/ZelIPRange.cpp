#include "commonlib/ZelIPRange.h"

#include <charconv>

namespace {

constexpr uint32_t kLastAddress = 0xFFFFFFFFu;

void Replace(TIPRangeList& list, const rangealgebra::TRanges& ranges)
{
    list.Clear();
    for (const auto& [low, high] : ranges) {
        TIPRange* range = list.Add();
        range->Low = FormatIPv4(uint32_t(low));
        range->High = FormatIPv4(uint32_t(high));
    }
}

// A dotted mask or a prefix length.
bool ParseMask(std::string_view text, uint32_t& mask)
{
    if (text.find('.') != std::string_view::npos)
        return ParseIPv4(text, mask);
    int bits = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || bits < 0 || bits > 32)
        return false;
    mask = bits == 0 ? 0 : kLastAddress << (32 - bits);
    return true;
}

} // namespace

void TIPRange::Assign(const TIPRange& other)
{
    Low = other.Low;
    High = other.High;
}

std::string NextAddress(std::string_view address)
{
    uint32_t value = 0;
    return ParseIPv4(address, value) && value != kLastAddress ? FormatIPv4(value + 1) : std::string();
}

std::string PreviousAddress(std::string_view address)
{
    uint32_t value = 0;
    return ParseIPv4(address, value) && value != 0 ? FormatIPv4(value - 1) : std::string();
}

rangealgebra::TRanges TIPRangeList::Values() const
{
    rangealgebra::TRanges ranges;
    ranges.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) {
        uint32_t low = 0, high = 0;
        if (ParseIPv4(GetItem(i)->Low, low) && ParseIPv4(GetItem(i)->High, high))
            ranges.emplace_back(low, high);
    }
    return ranges;
}

void TIPRangeList::Added()
{
    if (Merging)
        Merge();
}

bool TIPRangeList::AddAddress(std::string_view address)
{
    return AddRange(address, address);
}

bool TIPRangeList::AddRange(std::string_view low, std::string_view high)
{
    uint32_t from = 0, to = 0;
    if (!ParseIPv4(low, from) || !ParseIPv4(high, to) || to < from)
        return false;
    TIPRange* range = Add();
    range->Low = FormatIPv4(from);
    range->High = FormatIPv4(to);
    Added();
    return true;
}

bool TIPRangeList::AddNetwork(std::string_view address, std::string_view mask)
{
    uint32_t value = 0, bits = 0;
    if (!ParseIPv4(address, value) || !ParseMask(mask, bits))
        return false;
    return AddRange(FormatIPv4(value & bits), FormatIPv4(value | ~bits));
}

void TIPRangeList::Merge()
{
    rangealgebra::TRanges ranges = Values();
    rangealgebra::Merge(ranges);
    Replace(*this, ranges);
}

void TIPRangeList::Invert()
{
    Replace(*this, rangealgebra::Inverted(Values(), kLastAddress));
}

bool TIPRangeList::IsIncludedIn(const TIPRangeList& other) const
{
    return Count() > 0 && rangealgebra::IsIncluded(Values(), other.Values());
}

void TIPRangeList::ResumeMerging()
{
    Merging = true;
    Merge();
}
