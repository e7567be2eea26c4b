/*
 * Weekly programs are converted between text lines and calendar zones, and single periods are
 * added to them. A zone has no end of its own here, so its start and its tag say everything about
 * a switch. New zones get their tag from the calendar's NewZoneTag, which TNewZoneTag sets for one
 * scope and then puts back, so every AddTickZone call must run while such an object is alive.
 */
#include "firewall/modules/Slots/src/SlotPrograms.h"

#include "commonlib/ZelString.h"
#include "compo/WeekCalendar.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The zone tag the calendar gives new zones, for the time of one change.
class TNewZoneTag {
public:
    TNewZoneTag(TCustomWeekCalendar& calendar, int32_t tag)
        : calendar_(calendar)
        , kept_(calendar.NewZoneTag)
    {
        calendar.NewZoneTag = tag;
    }
    ~TNewZoneTag() { calendar_.NewZoneTag = kept_; }
    TNewZoneTag(const TNewZoneTag&) = delete;
    TNewZoneTag& operator=(const TNewZoneTag&) = delete;

private:
    TCustomWeekCalendar& calendar_;
    int32_t kept_;
};

// Empty fields are kept, so a field's position still tells its day: ";08:30" gives an empty Monday
// and then Tuesday. An empty text gives one empty field.
std::vector<std::string> Fields(const std::string& text, char separator)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

std::string SlotProgramLine(const TWeekZoneList& zones, int32_t slot)
{
    std::vector<int> days[7];
    for (int i = 0; i < zones.Count(); ++i) {
        const TWeekZone* zone = zones.Item(i);
        // FirstTime counts minutes from Monday 00:00: 1950 is 1440 + 510, so day 1 at 08:30.
        if (zone->Tag == slot)
            days[zone->FirstTime / kDayMinutes].push_back(zone->FirstTime % kDayMinutes);
    }
    std::string line;
    for (int day = 0; day < 7; ++day) {
        if (day > 0)
            line += ';';
        std::sort(days[day].begin(), days[day].end());
        for (size_t i = 0; i < days[day].size(); ++i) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "%.2d:%.2d", days[day][i] / 60, days[day][i] % 60);
            if (i > 0)
                line += ',';
            line += entry;
        }
    }
    return line;
}

void LoadSlotProgramLine(TCustomWeekCalendar& calendar, const std::string& line, int32_t slot)
{
    const TNewZoneTag tag(calendar, slot);
    const std::vector<std::string> days = Fields(line, ';');
    for (size_t day = 0; day < days.size() && day < 7; ++day) {
        for (const std::string& entry : Fields(days[day], ',')) {
            const std::vector<std::string> parts = Fields(entry, ':');
            int32_t hour = 0, minute = 0;
            if (parts.size() != 2 || !TryStrToInt(parts[0], hour) || !TryStrToInt(parts[1], minute) || hour < 0
                || hour > 23 || minute < 0 || minute > 59)
                continue;
            calendar.AddTickZone(int(day), hour, minute);
        }
    }
}

void AddSlotPeriod(TCustomWeekCalendar& calendar, int32_t slot, int from, int to)
{
    const TNewZoneTag tag(calendar, slot);
    if (to < 0) {
        calendar.AddTickZone(0, 0, from);
        return;
    }
    const TWeekZoneList& zones = calendar.Zones();
    const int span = ForwardDistance(from, to);
    TWeekZone* covering = nullptr;
    for (int i = 0; i < zones.Count() && !covering; ++i)
        if (zones.Item(i)->Covers(to))
            covering = zones.Item(i);
    // The slot in force at from comes back at to.
    bool resumes = false;
    int resumedStart = 0;
    int32_t resumedSlot = 0;
    // The zone at the end began before the period, so its head must be added again. With slot 1
    // from 08:00 and a period from 10:00 to 12:00, 240 > 120: the zone moves to 12:00 and 08:00 is
    // added anew.
    if (covering && ForwardDistance(covering->FirstTime, to) > span) {
        resumes = true;
        resumedStart = covering->FirstTime;
        resumedSlot = covering->Tag;
    }
    // Counting down keeps the indexes still to visit valid after a removal.
    for (int i = zones.Count() - 1; i >= 0; --i) {
        TWeekZone* zone = zones.Item(i);
        if (zone != covering && ForwardDistance(from, zone->FirstTime) < span)
            calendar.RemoveZone(zone);
    }
    if (covering)
        calendar.MoveZoneStart(covering, to);
    // The whole minute of the week goes in as minutes of day 0.
    calendar.AddTickZone(0, 0, from);
    if (resumes) {
        const TNewZoneTag before(calendar, resumedSlot);
        calendar.AddTickZone(0, 0, resumedStart);
    }
}
