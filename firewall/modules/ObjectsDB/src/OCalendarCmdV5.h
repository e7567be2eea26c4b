#pragma once

// The time objects of a firmware-5 appliance as its own export lists them:
// listed as key=value runs and shown by name. It has no domain number.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OCalendar.h"

class TCalendarCmdV5 : public TCommandDomain {
public:
    explicit TCalendarCmdV5(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override;

    // One time object per answer line that names a "TavrikIdCalendar";
    // the list is left as it was on failure.
    bool ListCalendars(TCalendarList& list);
    // "CONFIG CALENDAR SHOW <Name>", the name unquoted (no blank allowed).
    bool ShowCalendar(TCalendar& calendar);
    bool DownloadCalendars(TCalendarList& list);
};
