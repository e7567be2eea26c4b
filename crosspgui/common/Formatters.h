#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QColor;

// How the monitor's views write values. Unit texts and date words are
// translated in the contexts "STRINGS" and "DATE_N".

// Today's date-times as their time, yesterday's and tomorrow's with a word,
// other ones as the locale's short date and time.
QString formatDate(const QDateTime& dateTime);
// Start of the window in which alarms are counted: 960 seconds ago.
QDateTime alarmWindowStart();

// "yyyy-MM-dd hh:mm:ss" and "yyyy-MM-dd"; ISO 8601 when read (a blank or a
// "T" between date and time). Invalid values give and come from empty texts.
QString dateTimeToText(const QDateTime& dateTime);
QString dateToText(const QDate& date);
QDateTime textToDateTime(const QString& text);
QDate textToDate(const QString& text);

// Durations in seconds: weeks, days, hours, minutes and seconds, largest
// first, zero parts left out ("1d 1h 1m 1s"); a unit is taken out only when
// the count is strictly greater than it (60 is "60s"). 0 gives zeroText.
QString formatDuration(quint32 seconds, const QString& zeroText);
QString formatDurationInt(int seconds, const QString& zeroText);
QString formatDurationLong(qint32 seconds, const QString& zeroText);
// With milliseconds for a fraction ("1m 1s 500ms"), "-" in front when negative.
QString formatDurationPrecise(double seconds, const QString& zeroText);
// The whole seconds between now and the date-time, whichever comes first.
QString formatTimeDistance(const QDateTime& dateTime);
QString formatDateDistance(const QDate& date);

// Byte counts in units of 1024, bit counts in units of 1000, with up to two
// fraction digits after a comma ("1,5 KB", "1,07 KB", "1 Mb").
QString formatBytes(quint64 count);
QString formatBits(quint64 count);

// <FONT COLOR="#rrggbb">text</FONT> with the text escaped for HTML; "" stays "".
QString formatColored(const QString& text, const QColor& colour);
// "0x" and an even number of lower-case hexadecimal digits.
QString formatHex(qint64 value);
QString removeSpaces(const QString& text);
