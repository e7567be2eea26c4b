#include "securechannel/stime.h"

#include "platform/MonotonicClock.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kMicro = 1000000;
const char kDateFormat[] = "%.4d-%.2d-%.2d %.2d:%.2d:%.2d";
const char kSortableFormat[] = "%.4d%.2d%.2d%.2d%.2d%.2d";

int64_t micros(const stime_t& t)
{
    return t.sec * kMicro + t.usec;
}

// The broken-down time of t (now when null) into tm, or null.
struct tm* breakDown(const time_t* t, struct tm* tm, bool utc)
{
    if (!tm)
        return nullptr;
    time_t when = t ? *t : ::time(nullptr);
    if (when == static_cast<time_t>(-1))
        return nullptr;
    return utc ? gmtime_r(&when, tm) : localtime_r(&when, tm);
}

// Writes the broken-down time of t (now when null) with format; the
// broken-down time also goes to tmOut when given.
int formatDate(const time_t* t, bool utc, const char* format, char* buffer, size_t size, struct tm* tmOut)
{
    if (!buffer || size == 0)
        return 1;
    struct tm tm;
    if (!(utc ? time_get_calendar_gmt(t, &tm) : time_get_calendar_localtime(t, &tm))) {
        buffer[0] = '\0';
        return 1;
    }
    int n = std::snprintf(
        buffer, size, format, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    if (n < 0 || static_cast<size_t>(n) >= size) {
        buffer[0] = '\0';
        return 1;
    }
    if (tmOut)
        *tmOut = tm;
    return 0;
}

} // namespace

extern "C" {

int stime_get(stime_t* t)
{
    if (!t)
        return 1;
    uint64_t ms = platform::monotonicMs();
    t->sec = static_cast<int64_t>(ms / 1000);
    t->usec = static_cast<int32_t>(ms % 1000 * 1000);
    return 0;
}

int stime_diff(const stime_t* a, const stime_t* b, stime_t* d)
{
    if (!d)
        return 1;
    *d = { 0, 0 };
    if (!a || !b || micros(*a) < micros(*b))
        return 1;
    d->sec = a->sec - b->sec;
    d->usec = a->usec - b->usec;
    if (d->usec < 0) {
        d->usec += static_cast<int32_t>(kMicro);
        --d->sec;
    }
    return 0;
}

int stime_diff_is_bigger(const stime_t* a, const stime_t* b, int64_t seconds, int64_t microseconds)
{
    if (!a || !b || seconds < 0 || microseconds < 0)
        return -1;
    stime_t d;
    if (micros(*a) >= micros(*b))
        stime_diff(a, b, &d);
    else
        stime_diff(b, a, &d);
    seconds += microseconds / kMicro;
    microseconds %= kMicro;
    if (d.sec == seconds)
        return d.usec > microseconds ? 1 : 0;
    return d.sec > seconds ? 1 : 0;
}

int stime_is_timeout(stime_t start, int64_t seconds, int64_t microseconds)
{
    stime_t now;
    stime_get(&now);
    return stime_diff_is_bigger(&now, &start, seconds, microseconds);
}

time_t time_get(time_t* t)
{
    time_t now = ::time(nullptr);
    if (t)
        *t = now;
    return now;
}

int64_t time_get_boot(void)
{
    int64_t seconds = static_cast<int64_t>(platform::monotonicMs() / 1000);
    return seconds > 0 ? seconds : -1;
}

struct tm* time_get_calendar_gmt(const time_t* t, struct tm* tm)
{
    if (!breakDown(t, tm, true))
        return nullptr;
    tm->tm_isdst = 0;
    return tm;
}

struct tm* time_get_calendar_localtime(const time_t* t, struct tm* tm)
{
    return breakDown(t, tm, false);
}

void time_dump_tm(const struct tm* tm, char* buffer, size_t size)
{
    if (!tm || !buffer || size == 0)
        return;
    std::snprintf(buffer, size,
        "tm_sec=%d tm_min=%d tm_hour=%d tm_mday=%d tm_mon=%d tm_year=%d tm_wday=%d tm_yday=%d tm_isdst=%d", tm->tm_sec,
        tm->tm_min, tm->tm_hour, tm->tm_mday, tm->tm_mon, tm->tm_year, tm->tm_wday, tm->tm_yday, tm->tm_isdst);
}

int date_get_local_now(char* buffer, size_t size)
{
    if (buffer)
        std::memset(buffer, 0, size);
    return formatDate(nullptr, false, kDateFormat, buffer, size, nullptr);
}

int date_get_local_tm(const time_t* t, char* buffer, size_t size, struct tm* tm)
{
    return formatDate(t, false, kDateFormat, buffer, size, tm);
}

int date_get_local(const time_t* t, char* buffer, size_t size)
{
    return formatDate(t, false, kDateFormat, buffer, size, nullptr);
}

int date_get_gmt_now(char* buffer, size_t size)
{
    return formatDate(nullptr, true, kDateFormat, buffer, size, nullptr);
}

int date_get_gmt(const time_t* t, char* buffer, size_t size)
{
    return formatDate(t, true, kDateFormat, buffer, size, nullptr);
}

int date_get_gmt_sortable(const time_t* t, char* buffer, size_t size)
{
    return formatDate(t, true, kSortableFormat, buffer, size, nullptr);
}

} // extern "C"
