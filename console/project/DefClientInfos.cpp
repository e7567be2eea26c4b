/*
 * Turns the status texts of an appliance into numbers and follows its alarm identifiers from one
 * poll to the next. Each counter holds the latest identifier, the reference that unacknowledged
 * alarms are counted from, and the number new since the previous poll. Identifiers are subtracted
 * only once BootDate is set, so it has to be known before the counts mean anything.
 */
#include "console/project/DefClientInfos.h"

#include "commonlib/ZelString.h"

#include <cmath>

namespace {

int32_t NumberOrZero(std::string_view text)
{
    int32_t value = 0;
    return TryStrToInt(Trim(text), value) ? value : 0;
}

int32_t StatusLevel(const std::string& text)
{
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0)
        return 0;
    return NumberOrZero(std::string_view(text).substr(0, slash));
}

} // namespace

TStatusDetail ParseStatusDetail(std::string_view text)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
        return {};
    const int32_t a = NumberOrZero(text.substr(0, slash));
    const int32_t b = NumberOrZero(text.substr(slash + 1));
    // Also ends "5/x": the x reads as 0, so both fields come back 0 and the 5 is dropped.
    if (b <= 0)
        return {};
    // To the nearest, halves to even (the default rounding mode): 1/8 is 12 %.
    return {static_cast<int32_t>(std::nearbyint(static_cast<double>(a) * 100.0 / b)), a};
}

void TClientStatus::Clear()
{
    SetSecurityStatus("0/100");
    SetSystemStatus("0/100");
    major_ = TAlarmCounter();
    minor_ = TAlarmCounter();
    BootDate = 0;
    ApplianceDate = 0;
    SystemDetails = {};
    SecurityDetails = {};
}

void TClientStatus::SetSecurityStatus(const std::string& text)
{
    securityText_ = text;
    securityLevel_ = StatusLevel(text);
}

void TClientStatus::SetSystemStatus(const std::string& text)
{
    systemText_ = text;
    systemLevel_ = StatusLevel(text);
}

void TClientStatus::SetNewAlarms(int32_t major, int32_t minor)
{
    major_.fresh = major;
    minor_.fresh = minor;
}

void TClientStatus::SetCurrentId(int64_t id, TAlarmCounter& counter)
{
    // Has to run before current is overwritten: going from 100 to 103 gives 3 new alarms.
    if (BootDate != 0)
        counter.fresh = static_cast<int32_t>(id - counter.current);
    counter.current = id;
    // A reference of -1 means a first poll or a Reset; counting from this identifier keeps older
    // alarms from showing as new.
    if (counter.reference == -1 || id < counter.reference) {   // numbering restarted
        counter.reference = id;
        counter.fresh = 0;
    }
}

int64_t TClientStatus::Unacked(const TAlarmCounter& counter) const
{
    return BootDate != 0 && counter.reference >= 0 ? counter.current - counter.reference : 0;
}

void TClientStatus::Acknowledge()
{
    major_.reference = major_.current;
    minor_.reference = minor_.current;
}

void TClientStatus::Reset()
{
    major_.reference = -1;
    minor_.reference = -1;
}
