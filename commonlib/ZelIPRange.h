#pragma once

#include "commonlib/DottedAddress.h"
#include "commonlib/ObjectList.h"
#include "commonlib/RangeAlgebra.h"

#include <cstdint>
#include <string>
#include <string_view>

// One address range of a rule, its bounds as dotted IPv4 texts.
class TIPRange {
public:
    void Assign(const TIPRange& other);

    std::string Low;
    std::string High;
};

// One more (with carry), empty after 255.255.255.255; one less (with
// borrow), empty before 0.0.0.0; empty for a text that is no address.
std::string NextAddress(std::string_view address);
std::string PreviousAddress(std::string_view address);

// An owning list of address ranges in insertion order; Assign copies every
// range of another list. While Merging is set (the default) every add merges
// the list: overlapping and adjacent ranges join, and the list is then
// sorted by its low bounds. Adds of texts that are no addresses add nothing
// and give false.
class TIPRangeList : public TObjectList<TIPRange> {
public:
    bool Merging = true;

    bool AddAddress(std::string_view address);
    bool AddRange(std::string_view low, std::string_view high);
    // The network of address and mask (dotted, or a prefix length 0 to 32).
    bool AddNetwork(std::string_view address, std::string_view mask);
    void Merge();
    // The addresses the list does not hold (an empty list: every address).
    void Invert();
    // Every range lies within one range of other; false for an empty list.
    bool IsIncludedIn(const TIPRangeList& other) const;
    // Collecting many ranges: merge once at the end.
    void SuspendMerging() { Merging = false; }
    void ResumeMerging();

    // The ranges as numbers, in the list's order.
    rangealgebra::TRanges Values() const;

private:
    void Added();
};
