/*
 * Works out how many minutes a weekly timetable still allows from a given moment, and rewrites
 * such a timetable in sorted, merged form. Both entry points first parse the text into seven lists
 * of minute ranges, Monday first, and normalise each list. The search through a day relies on
 * that: its ranges are sorted and disjoint, so the first one alone tells whether time carries on
 * past midnight. Nothing is kept between calls.
 */
#include "securechannel/schedule.h"

#include "securechannel/ascii.h"
#include "securechannel/guard.h"
#include "securechannel/stime.h"
#include "securechannel/str.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace sc;

namespace {

constexpr int kDays = 7;
constexpr int kMaxRanges = 20;
constexpr int kDayMinutes = 1440;

struct Range {
    int start; // minutes of the day, 0 to 1440, both ends included
    int end;
};

using Day = std::vector<Range>;
using Week = std::array<Day, kDays>; // Monday first

// Reads "H:M" (one or two digits each; whatever follows a second ':' is
// ignored) at p, up to stop; hour 24 only as 24:00.
std::optional<int> parseTime(const char* p, const char* stop)
{
    auto number = [&](int& value) {
        int digits = 0;
        value = 0;
        while (p < stop && digits < 2 && isDigit(uc(*p))) {
            value = value * 10 + (*p++ - '0');
            ++digits;
        }
        return digits > 0;
    };
    int hour, minute;
    if (!number(hour) || p >= stop || *p++ != ':' || !number(minute))
        return std::nullopt;
    // A third digit is refused here: in "8:300" the minute stops at 30 and the next character is
    // 0, not a colon.
    if (p < stop && *p != ':')
        return std::nullopt;
    if (hour > 24 || minute > 59 || (hour == 24 && minute != 0))
        return std::nullopt;
    return hour * 60 + minute;
}

std::optional<Range> parseRange(const char* text)
{
    const char* dash = std::strchr(text, '-');
    if (!dash)
        return std::nullopt;
    std::optional<int> start = parseTime(text, dash), end = parseTime(dash + 1, dash + 1 + std::strlen(dash + 1));
    // A range cannot run past midnight: 22:00-06:00 is refused and has to be given as 22:00-24:00
    // on one day and 00:00-06:00 on the next.
    if (!start || !end || *start >= *end)
        return std::nullopt;
    return Range { *start, *end };
}

// Sorts a day's ranges and merges those that overlap or touch.
void normalise(Day& day)
{
    std::sort(day.begin(), day.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
    Day merged;
    for (const Range& r : day) {
        // Ends are inclusive, hence the + 1: 08:00-11:59 and 12:00-13:00 become 08:00-13:00.
        if (!merged.empty() && r.start <= merged.back().end + 1)
            merged.back().end = std::max(merged.back().end, r.end);
        else
            merged.push_back(r);
    }
    day = std::move(merged);
}

std::optional<Week> parseSchedule(const char* schedule)
{
    if (!schedule)
        return std::nullopt;
    std::string line(schedule);
    char* fields[kDays];
    if (exsplitline_withesc_seplist(line.data(), fields, kDays, ";", '\0', '\0') != kDays)
        return std::nullopt;
    Week week;
    for (int d = 0; d < kDays; ++d) {
        char* ranges[kMaxRanges];
        int n = exsplitline_withesc_seplist(fields[d], ranges, kMaxRanges, ",", '\0', '\0');
        // An unreadable range is dropped and the day keeps its others, whereas a wrong number of
        // days fails the whole schedule.
        for (int i = 0; i < n; ++i)
            if (std::optional<Range> r = parseRange(ranges[i]))
                week[d].push_back(*r);
        normalise(week[d]);
    }
    return week;
}

} // namespace

extern "C" {

// The result is in minutes, capped at horizon. 0 means outside every range, but also the closing
// minute of one, as at 12:00 in 08:00-12:00.
uint32_t time_allowed(const char* schedule, const time_t* t, uint32_t horizon)
{
    return guarded<uint32_t>(TIME_ALLOWED_ERROR, [&]() -> uint32_t {
        std::optional<Week> week = parseSchedule(schedule);
        struct tm tm;
        if (!week || horizon > TIME_ALLOWED_MAX_HORIZON || !time_get_calendar_localtime(t, &tm))
            return TIME_ALLOWED_ERROR;
        const int now = tm.tm_hour * 60 + tm.tm_min;
        // tm_wday counts from Sunday as 0, so Sunday becomes 6 and Monday 0.
        const int today = (tm.tm_wday + 6) % kDays;
        const int limit = static_cast<int>(horizon);
        const Day& day = (*week)[today];
        auto range
            = std::find_if(day.begin(), day.end(), [&](const Range& r) { return r.start <= now && now <= r.end; });
        if (range == day.end())
            return 0;
        if (range->end >= now + limit)
            return horizon;
        // Only an end of 24:00 carries on into the next day; 23:59 stops there.
        if (range->end != kDayMinutes)
            return static_cast<uint32_t>(range->end - now);
        // The range runs to midnight: follow it into the next days.
        int result = kDayMinutes - now;
        // At 23:00 with a horizon of 120, (1380 + 120) / 1440 gives one midnight to cross. Result
        // starts at 60, and a next day opening with 00:00-00:30 makes it 90.
        const int crossings = (now + limit) / kDayMinutes;
        for (int j = 1; j <= crossings; ++j) {
            const Day& next = (*week)[(today + j) % kDays];
            if (next.empty() || next.front().start != 0)
                return static_cast<uint32_t>(result);
            if (next.front().end != kDayMinutes)
                return static_cast<uint32_t>(std::min(limit, result + next.front().end));
            // A day open throughout adds 1440 minutes, except the last one reached, where the
            // horizon itself is the answer.
            result = j == crossings ? limit : result + kDayMinutes;
        }
        return static_cast<uint32_t>(std::min(result, static_cast<int>(TIME_ALLOWED_MAX_HORIZON)));
    });
}

// The caller frees the returned string. A day without ranges leaves nothing between its
// semicolons, and an end of 1440 prints as 24:00, which parses again.
char* time_sort_timestr(const char* schedule)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        std::optional<Week> week = parseSchedule(schedule);
        if (!week)
            return nullptr;
        std::string out;
        for (int d = 0; d < kDays; ++d) {
            if (d > 0)
                out += ';';
            for (size_t i = 0; i < (*week)[d].size(); ++i) {
                const Range& r = (*week)[d][i];
                char text[32];
                std::snprintf(text, sizeof text, "%s%.2d:%.2d-%.2d:%.2d", i ? "," : "", r.start / 60, r.start % 60,
                    r.end / 60, r.end % 60);
                out += text;
            }
        }
        return strdup(out.c_str());
    });
}

} // extern "C"
