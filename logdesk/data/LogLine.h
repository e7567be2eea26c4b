#pragma once

// One log line as the appliance writes it: blank-separated key=value items,
// where a blank inside a part quoted with double or single quotes does not
// split. Lines come from outside: any length and any bytes are read without
// failing.

#include <QDateTime>

#include <string>
#include <string_view>
#include <vector>

struct TLogItem {
    std::string_view Key;
    std::string_view Value; // the surrounding quotes removed
};

// The items of a line, in order (an item without "=" has an empty value).
std::vector<TLogItem> SplitLogLine(std::string_view line);
// The value of the first item named key, compared as SameText compares (every
// byte counts, NUL and bytes above 127 included; ASCII letters without regard
// to case); empty when none.
std::string_view LogLineValue(std::string_view line, std::string_view key);

// "yyyy-mm-dd hh:nn:ss" read by position after removing double quotes;
// missing parts default to month 1, day 1, year 0 and time 0; an invalid
// date-time when the text cannot be read.
QDateTime ParseLogTime(std::string_view text);
// The form of the log commands and of the lines: "yyyy-MM-dd hh:mm:ss";
// or only its date ("yyyy-MM-dd") or its clock ("hh:mm:ss").
enum class TLogTimePart { Both, Date, Clock };
std::string LogTimeText(const QDateTime& time, TLogTimePart part = TLogTimePart::Both);
// The same of a time of a four-digit year given by its parts.
void WriteLogTime(char (&text)[19], int year, int month, int day, int hour, int minute, int second);

// A time of this station's clock (its fields, whatever zone the value is marked with) as
// the GMT time of that instant, the station's daylight saving time taken in
// force when it was; the log database keeps its time stamps in GMT.
QDateTime StationTimeToGmt(const QDateTime& stationTime);
// The same instant on the clock of a zone offsetMinutes ahead of GMT (an
// appliance's, whose lines and log commands name its own clock's times).
QDateTime StationTimeToOffset(const QDateTime& stationTime, int offsetMinutes);
// A time of the clock of a zone offsetMinutes ahead of GMT (its fields,
// whatever zone the value is marked with) as the GMT time of that instant,
// marked GMT: an appliance's time on the log database's clock.
QDateTime OffsetTimeToGmt(const QDateTime& clockTime, int offsetMinutes);

// The line says that the appliance's clock was reset ("datechange" is "1").
bool IsTimeReset(std::string_view line);
