#pragma once

// Weekly allowed-time schedules: one line of seven ';'-separated day fields,
// Monday first, each a ','-separated list of "H:M-H:M" ranges.

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TIME_ALLOWED_ERROR 0xFFFFFFFFu
#define TIME_ALLOWED_MAX_HORIZON 10080u

// Minutes from t (now when null, local time) during which the schedule allows
// access, at most horizon (0 to 10080); 0 when t lies in no range of its day;
// TIME_ALLOWED_ERROR for a schedule without seven fields, a larger horizon,
// or a time that cannot be read.
uint32_t time_allowed(const char* schedule, const time_t* t, uint32_t horizon);
// The schedule with each day's ranges merged and sorted, as a new string; null
// when it does not have seven fields.
char* time_sort_timestr(const char* schedule);

#ifdef __cplusplus
}
#endif
