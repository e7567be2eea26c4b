#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/ZelString.h"

namespace {

// The hours text as it goes on the line, unquoted: nothing that could end it.
std::string CheckedHours(const std::string& hours)
{
    for (char c : hours)
        if (!IsDigitChar(c) && c != ':' && c != ';' && c != ',' && c != '-')
            throw ECommandValueError("Invalid hours text: " + hours);
    return hours;
}

std::string Prefix(const std::string& verb, const TCalendar& calendar)
{
    return "CONFIG CALENDAR " + verb + " " + TCommandDomain::Quoted(calendar.Dn);
}

} // namespace

bool DownloadCalendarsWith(TCalendarList& list, const std::function<bool(TCalendarList&)>& listCalendars,
                           const std::function<bool(TCalendar&)>& showCalendar)
{
    const bool listed = listCalendars(list);
    for (int i = 0; i < list.Count(); ++i)
        showCalendar(*list.GetItem(i));
    return listed;
}

void ReadCalendarSection(TSections& answer, TCalendar& calendar)
{
    calendar.Name = answer.ReadString("Calendar", "TavrikIdCalendar", "");
    calendar.Hours = answer.ReadString("Calendar", "TavrikAuth-hour", "");
    calendar.Description = answer.ReadString("Calendar", "Description", "");
}

bool TCalendarCmd::ListCalendars(TCalendarList& list)
{
    if (!SendCommand("CONFIG CALENDAR LIST"))
        return false;
    list.Clear();
    for (const std::string& line : GetSections())
        if (!line.empty())
            list.Add(TCalendar(line, line, kEmptyWeek, ""));
    return true;
}

bool TCalendarCmd::ShowCalendar(TCalendar& calendar)
{
    if (!SendBuiltCommand([&] { return Prefix("SHOW", calendar); }))
        return false;
    ReadCalendarSection(GetSections(), calendar);
    return true;
}

bool TCalendarCmd::CreateCalendar(TCalendar& calendar)
{
    if (!SendBuiltCommand([&] { return "CONFIG CALENDAR CREATE " + Quoted(calendar.Name); }))
        return false;
    calendar.Dn = GetSections().ReadString("Result", "DN", "");
    if (!calendar.Hours.empty() && !UpdateCalendar(calendar, cfHours))
        return false;
    return calendar.Description.empty() || UpdateCalendar(calendar, cfDescription);
}

bool TCalendarCmd::UpdateCalendar(const TCalendar& calendar, TCalendarField field)
{
    return SendBuiltCommand([&] {
        const std::string prefix = Prefix("UPDATE", calendar);
        if (field == cfHours)
            return prefix + " TavrikAuth-hour " + CheckedHours(calendar.Hours);
        if (calendar.Description.empty())
            return prefix + " Description";
        return prefix + " Description " + Quoted(calendar.Description);
    });
}

bool TCalendarCmd::RemoveCalendar(const TCalendar& calendar)
{
    return SendBuiltCommand([&] { return Prefix("REMOVE", calendar); });
}

bool TCalendarCmd::DownloadCalendars(TCalendarList& list)
{
    return DownloadCalendarsWith(
        list, [this](TCalendarList& l) { return ListCalendars(l); },
        [this](TCalendar& c) { return ShowCalendar(c); });
}
