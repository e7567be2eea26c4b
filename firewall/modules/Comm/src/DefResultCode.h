#pragma once

// Categories of appliance answers: the response number a status line begins
// with, and the manager's own categories for failures of the transfer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class Category : uint8_t {
    Unknown = 0,
    Ok = 1, // 100
    Download = 2, // 101
    DownloadCrcError = 3,
    Upload = 4, // 102
    Bye = 5, // 103
    RebootNeeded = 6, // 104
    Warning = 7, // 110
    Warnings = 8, // 111
    Error = 9, // 200
    Errors = 10, // 201
    AuthenticationError = 11, // 202
    NoLonger = 12, // 203
    UserLimit = 13, // 204
    Privilege = 14, // 205
    Restricted = 15, // 206
    ConnectionDropped = 16,
    ReadTimeout = 17,
    FileDoesNotExist = 18,
};
using TResponseCategory = Category;
// The categories above, for the tables indexed by category.
constexpr size_t ResponseCategoryCount = 19;
constexpr size_t CategoryIndex(TResponseCategory category) { return static_cast<size_t>(category); }
constexpr TResponseCategory CategoryAt(size_t index) { return static_cast<TResponseCategory>(index); }

struct TResponseCategoryRecord {
    std::string_view Name;
    int32_t Number; // the response number; negative for the manager's own categories
    bool EndsAnswer; // a status line of this category closes an answer
};
extern const std::array<TResponseCategoryRecord, ResponseCategoryCount> ResponseCategories;

// The response number of a category; -1 for a value outside the table.
int32_t ResponseNumberOf(TResponseCategory category);
// Categories that stand although the connection was lost: 103, 203 and the read time-out.
bool SurvivesLostConnection(TResponseCategory category);

// A line whose response number is one of the table's (or none, -1) and which
// holds " CODE=" and " MSG=" without regard to case.
bool IsStatusLine(std::string_view line);
// The first category whose name followed by a blank begins the line; Unknown when none.
TResponseCategory CategoryOfLine(std::string_view line);
