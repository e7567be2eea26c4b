#pragma once

#include <QDateTime>
#include <QLocale>
#include <cstdint>
#include <string>
#include <string_view>

// Date-times of the console family: days since 1899-12-30 as the whole part,
// the time of day as the fraction. Before 1899-12-30 the whole part counts
// back and the fraction still counts forward from midnight (-1.25 is
// 1899-12-29 06:00).
using TDateTime = double;

struct TDateTimeParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Years 1 to 9999; false for a date or time that does not exist.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time);
bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value);
// False for a value outside years 1 to 9999 (or not a number).
bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts);

// A validity date of a certificate ("Jan  5 10:20:30 2020 GMT": month,
// day, time, year, anything after); 0 when the text is not such a date.
TDateTime ReadCertificateDate(std::string_view text);

// Local time; an invalid QDateTime for a value that does not decode.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime& value);
TDateTime Now();

// Formats with the date-time format letters y, m, d, h, n, s, z ("m" after an
// hour is minutes; mmm/mmmm and ddd/dddd give English names), "/" for the
// date separator "-",
// ":" for the time separator ":" and quoted literals; any other character
// stands for itself. Raises EConvertError for a value that does not decode.
std::string FormatDateTime(std::string_view format, TDateTime value);
// "HH:NN" of the time of day, on the 24-hour clock, whatever the locale.
std::string TimeToHourMinute(TDateTime value);

// A date-time shown in the locale's forms, where a window asks for them: the
// user's default form (the short date and the long time) and the long form
// (the long date and the long time). The time never names a zone: the values
// are an appliance's clock, not the station's. Empty for a value that does
// not decode.
std::string DefaultDateTimeText(TDateTime value, const QLocale& locale = QLocale());
std::string LongDateTimeText(TDateTime value, const QLocale& locale = QLocale());

// Minutes to add to local time to get UTC (-60 one hour east of UTC), with
// daylight saving time in force when it is.
int GetTimeZoneBias();
// The time now in UTC: local time plus the bias.
TDateTime NowGMT();
// "+HHMM" for the negated bias when it is 0 or less, "-HHMM" when it is positive.
std::string TimeZoneOffsetStr();
std::string TimeZoneOffsetStr(int bias);

// Parses an appliance date-time: the date's numbers separated by "-" in the
// order that dateFormat gives (its first d, m or y letter; year first for
// "YYYY-MM-DD"), then, after blanks, a time "h:n[:s[.z]]"; the date or the
// time may stand alone. Two-digit years fall within 50 years of now. False for
// an empty or malformed text or a date or time that does not exist, leaving
// value unchanged. timeFormat does not affect parsing.
bool TryParseDateTimeFmt(std::string_view dateFormat, std::string_view timeFormat, std::string_view text,
                         TDateTime& value);
// The date in dateFormat and, unless the time is midnight, a blank and the
// time in timeFormat; empty text for a value that does not decode.
std::string FormatDateTimeFmt(std::string_view dateFormat, std::string_view timeFormat, TDateTime value);

struct TDurationRec {
    int32_t days = 0, hours = 0, minutes = 0, seconds = 0;
};
int64_t DurationToSeconds(const TDurationRec& duration);

// A time-zone offset "+HHMM" or "-HHMM" in minutes: the first three
// characters are the signed hours, the next two the minutes (subtracted after
// a "-"); a part that is not a number counts 0.
int32_t TimeOffsetToMinutes(std::string_view offset);
