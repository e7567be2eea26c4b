#pragma once

// Time stamps of a monotonic clock with differences and time-out tests, the
// calendar time with broken-down local and UTC times, and dates as text.

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

// A time stamp counted from the start of the system; only differences of two
// stamps mean anything.
typedef struct stime_stamp {
    int64_t sec;
    int32_t usec; // 0 to 999999
} stime_t;

int stime_get(stime_t* t);
int stime_diff(const stime_t* a, const stime_t* b, stime_t* d);
int stime_diff_is_bigger(const stime_t* a, const stime_t* b, int64_t seconds, int64_t microseconds);
int stime_is_timeout(stime_t start, int64_t seconds, int64_t microseconds);

time_t time_get(time_t* t);
int64_t time_get_boot(void);
struct tm* time_get_calendar_gmt(const time_t* t, struct tm* tm);
struct tm* time_get_calendar_localtime(const time_t* t, struct tm* tm);
void time_dump_tm(const struct tm* tm, char* buffer, size_t size);

// "YYYY-MM-DD hh:mm:ss" (20 bytes with the NUL) and "YYYYMMDDhhmmss" (15
// bytes); a null time means now. 0 on success, 1 when the buffer is null or
// too small (it then holds no usable text).
int date_get_local_now(char* buffer, size_t size);
int date_get_local_tm(const time_t* t, char* buffer, size_t size, struct tm* tm);
int date_get_local(const time_t* t, char* buffer, size_t size);
int date_get_gmt_now(char* buffer, size_t size);
int date_get_gmt(const time_t* t, char* buffer, size_t size);
int date_get_gmt_sortable(const time_t* t, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif
