#pragma once

// The country table: the two language entries first, then the countries in
// alphabetical order, each an upper-case name and its two-letter code.

#include <span>
#include <string>
#include <string_view>

struct TCountry {
    std::string_view Name;
    std::string_view Code;
};

// Every entry, the two language entries first.
std::span<const TCountry> Countries();

// One double-quoted item per entry ("FRANCE (FR)"), joined by separator; the
// two language entries only when withLanguages.
std::string CountryListText(std::string_view separator, bool withLanguages);

// The entry that index designates in the list of CountryListText; null
// outside it.
const TCountry* GetCountry(int index, bool withLanguages);
