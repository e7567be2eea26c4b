#pragma once

// Categories of appliance answers: the response number a status line begins
// with, and the manager's own categories for failures of the transfer.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using TResponseCategory = uint8_t;
namespace Category {
constexpr TResponseCategory Unknown = 0;
constexpr TResponseCategory Ok = 1; // 100
constexpr TResponseCategory Download = 2; // 101
constexpr TResponseCategory DownloadCrcError = 3;
constexpr TResponseCategory Upload = 4; // 102
constexpr TResponseCategory Bye = 5; // 103
constexpr TResponseCategory RebootNeeded = 6; // 104
constexpr TResponseCategory Warning = 7; // 110
constexpr TResponseCategory Warnings = 8; // 111
constexpr TResponseCategory Error = 9; // 200
constexpr TResponseCategory Errors = 10; // 201
constexpr TResponseCategory AuthenticationError = 11; // 202
constexpr TResponseCategory NoLonger = 12; // 203
constexpr TResponseCategory UserLimit = 13; // 204
constexpr TResponseCategory Privilege = 14; // 205
constexpr TResponseCategory Restricted = 15; // 206
constexpr TResponseCategory ConnectionDropped = 16;
constexpr TResponseCategory ReadTimeout = 17;
constexpr TResponseCategory FileDoesNotExist = 18;
} // namespace Category

struct TResponseCategoryRecord {
    std::string_view Name;
    int32_t Number; // the response number; negative for the manager's own categories
    bool EndsAnswer; // a status line of this category closes an answer
};
extern const std::array<TResponseCategoryRecord, 19> ResponseCategories;

// The response number of a category; -1 for a value outside the table.
int32_t ResponseNumberOf(TResponseCategory category);
// Categories that stand although the connection was lost: 103, 203 and the read time-out.
bool SurvivesLostConnection(TResponseCategory category);

// A line whose response number is one of the table's (or none, -1) and which
// holds " CODE=" and " MSG=" without regard to case.
bool IsStatusLine(std::string_view line);
// The first category whose name followed by a blank begins the line; 0 when none.
TResponseCategory CategoryOfLine(std::string_view line);
