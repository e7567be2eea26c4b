/*
 * Turns dates, durations, counts and other values into display text, and reads dates back from
 * text. The int, long, precise and distance variants all end in formatDuration(), and bytes and
 * bits share formatSize(), differing only in base and unit table. Unit texts are translated
 * patterns with a place for the number, so the order of the entries in the StartupTables arrays
 * must match the indexes used here.
 */
#include "crosspgui/common/Formatters.h"

#include "crosspgui/common/StartupTables.h"

#include <QColor>
#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// With no AM/PM part in the format, hh runs from 00 to 23.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

QString durationUnit(int index)
{
    return translated("STRINGS", StartupTables::DurationUnitTexts[index]);
}

// The first two digits after the point of a fraction strictly between 0 and
// 1 written in plain decimals with six significant digits. A fraction that
// rounds up to 1 keeps "99", as a count never reaches the next whole unit.
QString fractionDigits(double fraction)
{
    // Leading zeros after the point do not count as significant: 0.0625 has a logarithm of about
    // -1.2, floored to -2, so 7 decimals give "0.0625000" and the result is "06". Digits beyond
    // the second are cut, not rounded.
    const int decimals = 5 - static_cast<int>(std::floor(std::log10(fraction)));
    QString text = QString::number(fraction, 'f', decimals);
    // One byte short of a full 1024^3 is such a fraction: six decimals turn it into "1.000000".
    if (text.startsWith(QLatin1Char('1')))
        return QStringLiteral("99");
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text.mid(text.indexOf(QLatin1Char('.')) + 1, 2);
}

// count in units of unit^index; units are the whole forms 0 to 3 followed by
// the fraction forms 1 to 3.
QString formatSize(quint64 count, quint64 base, const char* const* units)
{
    if (count == 0)
        return QStringLiteral("0");
    int index = 0;
    quint64 unit = 1;
    // Stops at index 3, the last unit in the table, so larger counts just get a larger whole
    // number. For 1536 bytes the loop ends with index 1 and unit 1024: whole is 1, remainder 512,
    // and the fraction 0.5 gives the digit "5".
    while (index < 3 && count >= unit * base) {
        unit *= base;
        ++index;
    }
    const quint64 whole = count / unit;
    const quint64 remainder = count % unit;
    if (remainder == 0)
        return translated("STRINGS", units[index]).arg(whole);
    // A remainder needs a unit above 1, so index is 1 to 3 here and picks entries 4 to 6.
    return translated("STRINGS", units[3 + index])
        .arg(whole)
        .arg(fractionDigits(static_cast<double>(remainder) / static_cast<double>(unit)));
}

} // namespace

QString formatDate(const QDateTime& dateTime)
{
    const QLocale locale = QLocale::system();
    const QString time = locale.toString(dateTime.time(), QLocale::ShortFormat);
    // Read once, so that all three comparisons use the same day even around midnight.
    const QDate today = QDate::currentDate();
    const QDate date = dateTime.date();
    if (date == today)
        return time;
    if (date == today.addDays(-1))
        return translated("DATE_N", StartupTables::RelativeDayWords[0]) + QLatin1Char(' ') + time;
    if (date == today.addDays(1))
        return translated("DATE_N", StartupTables::RelativeDayWords[1]) + QLatin1Char(' ') + time;
    return locale.toString(dateTime, QLocale::ShortFormat);
}

QDateTime alarmWindowStart()
{
    return QDateTime::currentDateTime().addSecs(-960);
}

QString dateTimeToText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(DateTimeFormat) : QString();
}

QString dateToText(const QDate& date)
{
    return date.isValid() ? date.toString(DateFormat) : QString();
}

QDateTime textToDateTime(const QString& text)
{
    // Text that is not ISO 8601 gives an invalid date-time, just as empty text does.
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODate);
}

QDate textToDate(const QString& text)
{
    return text.isEmpty() ? QDate() : QDate::fromString(text, Qt::ISODate);
}

QString formatDuration(quint32 seconds, const QString& zeroText)
{
    if (seconds == 0)
        return zeroText;
    // Weeks, days, hours and minutes, with their unit texts.
    struct Unit {
        quint32 seconds;
        int text;
    };
    // The second number is the index into DurationUnitTexts; entries 1 and 0 serve seconds and
    // milliseconds. The order must stay largest first, as each step works on the rest of the one
    // before.
    static constexpr Unit units[] = {{604800, 5}, {86400, 4}, {3600, 3}, {60, 2}};
    QStringList parts;
    quint32 rest = seconds;
    for (const Unit& unit : units) {
        // For 3600 the hour is skipped, the minutes take 60 and nothing is left, so the text is 60
        // minutes, not 1 hour.
        if (rest > unit.seconds) {
            parts << durationUnit(unit.text).arg(rest / unit.seconds);
            rest %= unit.seconds;
        }
    }
    if (rest > 0)
        parts << durationUnit(1).arg(rest);
    return parts.join(QLatin1Char(' '));
}

QString formatDurationInt(int seconds, const QString& zeroText)
{
    // Without this check -1 would become 4294967295 seconds in the cast.
    return seconds < 0 ? zeroText : formatDuration(static_cast<quint32>(seconds), zeroText);
}

QString formatDurationLong(qint32 seconds, const QString& zeroText)
{
    return formatDurationInt(seconds, zeroText);
}

QString formatDurationPrecise(double seconds, const QString& zeroText)
{
    if (seconds == 0)
        return zeroText;
    const bool negative = seconds < 0;
    const double value = std::fabs(seconds);
    double whole = std::floor(value);
    long long milliseconds = std::llround((value - whole) * 1000);
    if (milliseconds == 1000) { // a fraction from 0.9995 on rounds up to the next second
        whole += 1;
        milliseconds = 0;
    }
    // Converting a double beyond the range of quint32 is undefined, so larger values stop at its
    // maximum.
    const auto wholeSeconds = static_cast<quint32>(qMin(whole, double(std::numeric_limits<quint32>::max())));
    QString text;
    if (milliseconds == 0) {
        text = formatDuration(wholeSeconds, zeroText);
    } else {
        // Milliseconds are padded to three digits, 0.005 giving "005". With an empty zeroText and
        // no whole seconds, trimming removes the blank left in front.
        text = (formatDuration(wholeSeconds, zeroText) + QLatin1Char(' ')
                + durationUnit(0).arg(milliseconds, 3, 10, QLatin1Char('0')))
                   .trimmed();
    }
    return negative && !text.isEmpty() ? QLatin1Char('-') + text : text;
}

QString formatTimeDistance(const QDateTime& dateTime)
{
    const qint64 seconds = qAbs(QDateTime::currentDateTime().secsTo(dateTime));
    // Capped before the cast, which would otherwise wrap for distances above about 68 years.
    return formatDurationInt(static_cast<int>(qMin(seconds, qint64(std::numeric_limits<int>::max()))),
                             QStringLiteral("0"));
}

QString formatDateDistance(const QDate& date)
{
    // Measured from the start of that day: at 15:00 today's date is usually 15 hours away.
    return formatTimeDistance(date.startOfDay());
}

QString formatBytes(quint64 count)
{
    return formatSize(count, 1024, StartupTables::ByteUnitTexts);
}

QString formatBits(quint64 count)
{
    return formatSize(count, 1000, StartupTables::BitUnitTexts);
}

QString formatColored(const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return text;
    // Both values go into one arg() call, so a "%1" inside the text is not taken for a
    // placeholder.
    return QStringLiteral("<FONT COLOR=\"%1\">%2</FONT>").arg(colour.name(QColor::HexRgb), text.toHtmlEscaped());
}

QString formatHex(qint64 value)
{
    QString digits = QString::number(value, 16);
    // 4095 is "fff" and becomes "0x0fff".
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    return QStringLiteral("0x") + digits;
}

QString removeSpaces(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Drops tabs, line breaks and other Unicode spaces too, wherever they stand in the text.
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}
