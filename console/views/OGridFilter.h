#pragma once

// The row filter of the flat view: conditions on cell texts, all or any of
// which a row must meet, kept in ".flt" files (a small text form of ours).

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum TFilterOperator : uint8_t {
    foEquals, foNotEquals, foLess, foLessOrEqual, foGreater, foGreaterOrEqual,
    foContains, foNotContains, foBeginsWith, foEndsWith, foLike, foNotLike, foBlank, foNotBlank,
};
constexpr int kFilterOperatorCount = 14;
// The operators' texts as shown ("equals", "is like"...) and as stored ("Equals", "Like"...).
std::string_view FilterOperatorText(TFilterOperator op);
std::string_view FilterOperatorName(TFilterOperator op);
// Whether the operator compares with a value ("is blank" does not).
bool FilterOperatorTakesValue(TFilterOperator op);

struct TFilterCondition {
    int Column = 0;   // a data source column
    TFilterOperator Operator = foEquals;
    std::string Value;
};

// The columns a filter may name: data source column and stored name.
using TFilterColumns = std::vector<std::pair<int, std::string>>;

struct TGridFilter {
    bool AnyOf = false;   // false: a row meets every condition
    std::vector<TFilterCondition> Conditions;

    bool Empty() const { return Conditions.empty(); }
    // cell gives a row's text in a column. Texts compare as the grid sorts them
    // (addresses part by part); "is like" takes % for any run and _ for one
    // character; text tests ignore case.
    bool Matches(const std::function<std::string(int column)>& cell) const;

    std::string Write(const TFilterColumns& columns) const;
    // False, with a reason and the filter unchanged, for a text that is not a filter of ours.
    bool Read(std::string_view text, const TFilterColumns& columns, std::string& error);
};

// "Like" with % and _ (without regard to case).
bool MatchesLike(std::string_view text, std::string_view pattern);

// A ".flt" file read or written; false with a reason (the filter unchanged on a failed read).
bool LoadFilterFile(const TPath& fileName, const TFilterColumns& columns, TGridFilter& filter,
                    std::string& error);
bool SaveFilterFile(const TPath& fileName, const TFilterColumns& columns, const TGridFilter& filter,
                    std::string& error);
