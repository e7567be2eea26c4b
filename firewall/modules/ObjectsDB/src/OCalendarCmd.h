#pragma once

// The command builder of the appliance's time objects ("CONFIG CALENDAR"),
// which address a time object by its directory identifier. Every form and
// export of the suite uses it, whatever the appliance's firmware family.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OCalendar.h"

#include <functional>

class TCalendarCmd : public TCommandDomain {
public:
    explicit TCalendarCmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 0; }

    // Every non-empty answer line becomes a time object named by its
    // identifier, with the empty week; the list is left as it was on failure.
    bool ListCalendars(TCalendarList& list);
    // Name, hours and description from section "Calendar"; unchanged on failure.
    bool ShowCalendar(TCalendar& calendar);
    // Creates the time object, takes its identifier from the answer, then
    // sends its hours and its description when they are set; false at the
    // first command that fails.
    bool CreateCalendar(TCalendar& calendar);
    // The hours go unquoted and may hold only digits and ":;,-"; an empty
    // description sends the attribute name alone.
    bool UpdateCalendar(const TCalendar& calendar, TCalendarField field);
    bool RemoveCalendar(const TCalendar& calendar);
    // The list, then one show per time object the list holds then (also when
    // the list failed); the list's result.
    bool DownloadCalendars(TCalendarList& list);
};

// The download of both builders: list, then show every item the list holds
// afterwards, whatever each command returned; the list's result.
bool DownloadCalendarsWith(TCalendarList& list, const std::function<bool(TCalendarList&)>& listCalendars,
                           const std::function<bool(TCalendar&)>& showCalendar);

// Reads the three fields of section "Calendar" of a show answer.
void ReadCalendarSection(TSections& answer, TCalendar& calendar);
