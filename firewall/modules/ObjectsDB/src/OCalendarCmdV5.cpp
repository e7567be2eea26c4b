#include "firewall/modules/ObjectsDB/src/OCalendarCmdV5.h"

#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/src/CommandValue.h"

#include "commonlib/ZelParser.h"

#include <cassert>

int32_t TCalendarCmdV5::GetDomain() const
{
    assert(false && "the firmware-5 calendar builder has no domain number");
    return 0;
}

bool TCalendarCmdV5::ListCalendars(TCalendarList& list)
{
    if (!SendCommand("CONFIG CALENDAR LIST"))
        return false;
    list.Clear();
    for (const std::string& line : GetSections()) {
        TZelParser pairs(", \t", "");
        pairs.SetTextStr(line);
        const std::string name = pairs.ReadString("TavrikIdCalendar", "");
        if (!name.empty())
            list.Add(TCalendar(name, "", kEmptyWeek, ""));
    }
    return true;
}

bool TCalendarCmdV5::ShowCalendar(TCalendar& calendar)
{
    if (!SendBuiltCommand([&] { return "CONFIG CALENDAR SHOW " + WordCommandField("Calendar", calendar.Name); }))
        return false;
    ReadCalendarSection(GetSections(), calendar);
    return true;
}

bool TCalendarCmdV5::DownloadCalendars(TCalendarList& list)
{
    return DownloadCalendarsWith(
        list, [this](TCalendarList& l) { return ListCalendars(l); },
        [this](TCalendar& c) { return ShowCalendar(c); });
}
