#pragma once

// The exports of the appliance's time objects. The exports without the "V5"
// suffix are the ones the suite binds, whatever the appliance's family.

#include "firewall/modules/src/model/OCalendar.h"

class QWidget;
class TFirewallSession;

extern "C" {
bool DownloadCalendarList(TCalendarList* list, TFirewallSession* session);
bool DownloadCalendarListV5(TCalendarList* list, TFirewallSession* session);
bool CalendarAdd(TFirewallSession* session, TCalendar* calendar);
bool CalendarAddV5(TFirewallSession* session, TCalendar* calendar);
bool ConfigCalendars(TFirewallSession* session);
bool ConfigCalendarsV5(TFirewallSession* session);
void ShowCalendarPreview(QWidget* anchor, TCalendar* calendar);
void HideCalendarPreview();
void ShowCalendarPreviewV5(QWidget* anchor, TCalendar* calendar);
void HideCalendarPreviewV5();
}
