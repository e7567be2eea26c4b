#include "commonlib/Countries.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Countries, ListIndexesDesignateTheirEntry)
{
    struct Case {
        int index;
        bool withLanguages;
        const char* name; // null: no entry
        const char* code;
    };
    const Case cases[] = {
        {0, true, "ENGLISH", "EN"},
        {1, true, "FRANCAIS", "FR"},
        {2, true, "AFGHANISTAN", "AF"},
        {0, false, "AFGHANISTAN", "AF"},
        {-1, false, nullptr, nullptr},
        {int(Countries().size()) - 3, false, "ZIMBABWE", "ZW"},
        {int(Countries().size()) - 2, false, nullptr, nullptr},
        {int(Countries().size()) - 1, true, "ZIMBABWE", "ZW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.withLanguages ? " with languages" : ""));
        const TCountry* country = GetCountry(c.index, c.withLanguages);
        if (!c.name) {
            EXPECT_EQ(country, nullptr);
            continue;
        }
        ASSERT_NE(country, nullptr);
        EXPECT_EQ(country->Name, c.name);
        EXPECT_EQ(country->Code, c.code);
    }
}

TEST(Countries, CountriesAreInAlphabeticalOrderWithUniqueCodes)
{
    const auto countries = Countries().subspan(2);
    EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end(),
                               [](const TCountry& a, const TCountry& b) { return a.Name < b.Name; }));
    for (const TCountry& country : countries) {
        SCOPED_TRACE(std::string(country.Name));
        EXPECT_EQ(country.Code.size(), 2u);
        EXPECT_EQ(std::count_if(countries.begin(), countries.end(),
                                [&](const TCountry& other) { return other.Code == country.Code; }),
                  1);
    }
}

TEST(Countries, ListTextQuotesNameAndCodeOfEachEntry)
{
    const std::string without = CountryListText(",", false);
    EXPECT_EQ(without.rfind("\"AFGHANISTAN (AF)\",\"ALBANIA (AL)\",", 0), 0u);
    EXPECT_NE(without.find(",\"FRANCE (FR)\","), std::string::npos);
    EXPECT_EQ(without.find("FRANCAIS"), std::string::npos);
    EXPECT_TRUE(without.ends_with(",\"ZIMBABWE (ZW)\""));
    EXPECT_EQ(CountryListText("\n", true).rfind("\"ENGLISH (EN)\"\n\"FRANCAIS (FR)\"\n\"AFGHANISTAN (AF)\"", 0), 0u);
}
