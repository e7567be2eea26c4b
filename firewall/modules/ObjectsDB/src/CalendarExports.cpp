#include "firewall/modules/ObjectsDB/src/CalendarExports.h"

#include "firewall/modules/ObjectsDB/src/FCalendars.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmdV5.h"

#include "commonlib/IDebug.h"

#include <exception>

namespace {

// No exception crosses an export: it is logged and the result is false.
template <class Run> bool Guarded(const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string(name) + " exception: " + error.what(), 0);
        return false;
    }
}

} // namespace

bool DownloadCalendarList(TCalendarList* list, TFirewallSession* session)
{
    return list && Guarded("DownloadCalendarList", [&] { return TCalendarCmd(session).DownloadCalendars(*list); });
}

bool DownloadCalendarListV5(TCalendarList* list, TFirewallSession* session)
{
    return list && Guarded("DownloadCalendarListV5", [&] { return TCalendarCmdV5(session).DownloadCalendars(*list); });
}

bool CalendarAdd(TFirewallSession* session, TCalendar* calendar)
{
    return calendar && Guarded("CalendarAdd", [&] {
        return TforCalendarEdit::Execute(*calendar, false, nullptr) && TCalendarCmd(session).CreateCalendar(*calendar);
    });
}

bool CalendarAddV5(TFirewallSession* session, TCalendar* calendar)
{
    return calendar && Guarded("CalendarAddV5", [&] {
        return TforCalendarEditV5::Execute(session, *calendar, false)
               && TCalendarCmd(session).CreateCalendar(*calendar);
    });
}

bool ConfigCalendars(TFirewallSession* session)
{
    return Guarded("ConfigCalendars", [&] { return TforCalendars::Execute(session, false); });
}

bool ConfigCalendarsV5(TFirewallSession* session)
{
    return Guarded("ConfigCalendarsV5", [&] { return TforCalendars::Execute(session, true); });
}

void ShowCalendarPreview(QWidget* anchor, TCalendar* calendar)
{
    Guarded("ShowCalendarPreview", [&] {
        ShowCalendarPreviewBeside(anchor, calendar, false);
        return true;
    });
}

void HideCalendarPreview()
{
    HideCalendarPreviewOf(false);
}

void ShowCalendarPreviewV5(QWidget* anchor, TCalendar* calendar)
{
    Guarded("ShowCalendarPreviewV5", [&] {
        ShowCalendarPreviewBeside(anchor, calendar, true);
        return true;
    });
}

void HideCalendarPreviewV5()
{
    HideCalendarPreviewOf(true);
}
