#pragma once

// The words, units and time zones the log grid shows for raw log values.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "0" below 0.00099 s; else the whole seconds as groups of number and unit
// (years, weeks, days, hours, minutes, seconds: "years", "weeks", "days", "h",
// "m", "s", or with shortUnits "y", "w", "d", "h", "m", "s"), then " " and the
// milliseconds as "%.3d ms" when not 0; "- " in front of a negative value.
std::string DurationToText(double seconds, bool shortUnits = false);
// Divided by 1024 while above 1024, then " " and the unit of the divisions
// ("", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB").
std::string ByteCountToText(int64_t count);
// The sums the grid's footers show.
struct TLogTotals {
    double Duration = 0; // seconds
    int64_t Sent = 0;
    int64_t Received = 0;
    bool AnyNonZero() const { return Duration != 0 || Sent != 0 || Received != 0; }
    TLogTotals& operator+=(const TLogTotals& other)
    {
        Duration += other.Duration;
        Sent += other.Sent;
        Received += other.Received;
        return *this;
    }
};
// A row's "sent", "rcvd" and "duration" values added to the totals (an
// unreadable value adds nothing).
void AddToLogTotals(TLogTotals& totals, std::string_view sent, std::string_view received, std::string_view duration);
// The footer text of "duration", "sent" and "rcvd" (empty for other fields):
// a duration of a second or more in short units, below it its milliseconds
// as "%.3d ms" (a negative sum counts as 0); byte counts as ByteCountToText.
std::string LogFooterText(std::string_view field, const TLogTotals& totals);
// The text has no byte above 127: it reads the same in UTF-8 and in the code page.
bool IsAsciiText(std::string_view text);
// The text is valid UTF-8 (plain ASCII included).
bool IsUtf8Text(std::string_view text);
// The text decoded from UTF-8, every character kept; the text itself (8-bit)
// when it is not valid UTF-8.
QString DecodeUtf8Text(std::string_view text);
// "%hh" to the byte, "+" to a blank; a "%" without two hexadecimal digits stays.
std::string DecodeUrlText(std::string_view text);
// The time stamp moved from one offset (minutes) to another.
QDateTime ConvertTimeZone(int fromMinutes, int toMinutes, const QDateTime& time);
// A whole number of a log value, a leading "+" allowed ("+0100" gives 100);
// none when the text is anything else (blanks included).
std::optional<long long> LogInteger(std::string_view text);
// The decimal number at the start of a log value as the C locale reads it
// (blanks and a "+" before it allowed, "12.345" or "1e3"), whatever the
// user's locale; 0 when the value does not begin with a number.
double LogNumber(std::string_view text);
// A signed ±hhmm value in minutes: 100 gives 60, -530 gives -330, 30 gives 30.
int TimeZoneToMinutes(int value);
// "gmt", or "gmt +hh:mm" / "gmt -hh:mm".
std::string TimeZoneText(int value);

// "1" "Last", "2" "Failed", "3" "Auth failed", "4" "Level denied", "5"
// "ReAuth", "6" "Ldap failed", else "ok".
std::string StatusText(std::string_view code);
// 1 "Warning", 2 "Error", else "Info".
std::string IpsecResultText(int code);
// 1 "Syntax error" ... 10 "Disconnect user", else "Success".
std::string SslResultText(int code);
// 0 "Protocol" ... 12 "Vulnerability scanner"; empty for other numbers.
std::string AlarmClassificationName(int number);
