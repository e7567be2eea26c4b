/*
 * Runs the body of each calendar export as a lambda inside GuardedExport or GuardedWindow, naming
 * the module and the export to the guard. Downloads and hiding use GuardedExport; exports that
 * open a window use GuardedWindow, which also takes the session, null for the previews. The work
 * itself is done by the command classes and forms the lambdas call.
 */
#include "firewall/modules/ObjectsDB/src/CalendarExports.h"

#include "firewall/modules/ObjectsDB/src/FCalendars.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmdV5.h"
#include "firewall/modules/src/bind/ExportGuard.h"

bool DownloadCalendarList(TCalendarList* list, TFirewallSession* session)
{
    // A null list answers false before the guard is entered, so the lambda may dereference it.
    return list && GuardedExport("objectsmod", "DownloadCalendarList", [&] {
        return TCalendarCmd(session).DownloadCalendars(*list);
    });
}

bool DownloadCalendarListV5(TCalendarList* list, TFirewallSession* session)
{
    return list && GuardedExport("objectsmod", "DownloadCalendarListV5", [&] {
        return TCalendarCmdV5(session).DownloadCalendars(*list);
    });
}

bool CalendarAdd(TFirewallSession* session, TCalendar* calendar)
{
    return calendar && GuardedWindow("objectsmod", "CalendarAdd", session, [&] {
        // The && sets the order: the calendar is sent after the form closed with OK, when it
        // already holds the edited values. With null names the form has no list to refuse a
        // duplicate against.
        return TforCalendarEdit::Execute(*calendar, false, nullptr) && TCalendarCmd(session).CreateCalendar(*calendar);
    });
}

bool CalendarAddV5(TFirewallSession* session, TCalendar* calendar)
{
    return calendar && GuardedWindow("objectsmod", "CalendarAddV5", session, [&] {
        return TforCalendarEditV5::Execute(session, *calendar, false)
               && TCalendarCmd(session).CreateCalendar(*calendar);
    });
}

bool ConfigCalendars(TFirewallSession* session)
{
    return GuardedWindow(
        "objectsmod", "ConfigCalendars", session, [&] { return TforCalendars::Execute(session, false); });
}

bool ConfigCalendarsV5(TFirewallSession* session)
{
    return GuardedWindow(
        "objectsmod", "ConfigCalendarsV5", session, [&] { return TforCalendars::Execute(session, true); });
}

void ShowCalendarPreview(QWidget* anchor, TCalendar* calendar)
{
    GuardedWindow("objectsmod", "ShowCalendarPreview", nullptr, [&] {
        ShowCalendarPreviewBeside(anchor, calendar, false);
        return true;
    });
}

void HideCalendarPreview()
{
    // The flag picks which of the two kept previews closes; the other stays.
    GuardedExport("objectsmod", "HideCalendarPreview", [] { HideCalendarPreviewOf(false); });
}

void ShowCalendarPreviewV5(QWidget* anchor, TCalendar* calendar)
{
    GuardedWindow("objectsmod", "ShowCalendarPreviewV5", nullptr, [&] {
        ShowCalendarPreviewBeside(anchor, calendar, true);
        return true;
    });
}

void HideCalendarPreviewV5()
{
    GuardedExport("objectsmod", "HideCalendarPreviewV5", [] { HideCalendarPreviewOf(true); });
}
