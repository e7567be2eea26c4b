/*
 * Reads the key=value lines of the appliance and converts the times found in them. SplitLogLine
 * cuts a line into views that LogLineValue and IsTimeReset search; nothing is copied, so the
 * line's bytes must outlive the items and values. Times pass through QDateTime values whose date
 * and clock fields count: the zone functions rebuild them from these fields and ignore the zone
 * mark.
 */
#include "logdesk/data/LogLine.h"

#include "commonlib/ZelString.h"

namespace {

std::string_view Unquoted(std::string_view value)
{
    // One matching pair is removed: "a b" in quotes loses them, while a lone quote or a pair of
    // different quotes stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The number of count digits at position from; -1 when one is no digit.
int Digits(std::string_view text, size_t from, size_t count)
{
    // A part cut short by the end of the text is refused as a whole, not read as a shorter number.
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::vector<TLogItem> SplitLogLine(std::string_view line)
{
    std::vector<TLogItem> items;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
            ++i;
        if (i >= n)
            break;
        const size_t start = i;
        // Holds the quote that is open; only the same character closes it, and until then blanks
        // and "=" are plain content. A quote left open runs to the end of the line.
        char quote = 0;
        size_t equals = std::string_view::npos;
        for (; i < n; ++i) {
            const char c = line[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                break;
            } else if (c == '=' && equals == std::string_view::npos) {
                // Only the first "=" divides, so arg=a=b has the key arg and the value a=b.
                equals = i;
            }
        }
        const std::string_view part = line.substr(start, i - start);
        if (equals == std::string_view::npos)
            items.push_back({part, {}});
        else
            items.push_back({part.substr(0, equals - start), Unquoted(part.substr(equals - start + 1))});
    }
    return items;
}

std::string_view LogLineValue(std::string_view line, std::string_view key)
{
    // Splits the line again at each call; to read several values, call SplitLogLine once. An
    // absent key and an empty value give the same result.
    for (const TLogItem& item : SplitLogLine(line))
        if (SameText(item.Key, key))
            return item.Value;
    return {};
}

QDateTime ParseLogTime(std::string_view text)
{
    // Declared outside the block because text becomes a view of it.
    std::string unquoted;
    if (text.find('"') != std::string_view::npos) {
        for (char c : text)
            if (c != '"')
                unquoted += c;
        text = unquoted;
    }
    const std::string_view plain = text;
    if (plain.empty())
        return {};
    // The fallback is for a part that starts past the end: "2024-05" gives 1 May 2024 at midnight.
    // A half part, as in "2024-0", yields -1 and so an invalid time. The characters between the
    // parts are not checked.
    auto part = [&](size_t from, size_t count, int fallback) {
        if (from >= plain.size())
            return fallback;
        return Digits(plain, from, count);
    };
    const int year = part(0, 4, 0), month = part(5, 2, 1), day = part(8, 2, 1);
    const int hour = part(11, 2, 0), minute = part(14, 2, 0), second = part(17, 2, 0);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    // Marked UTC so that the fields stay as written, with no daylight saving shift.
    return QDateTime(date, time, Qt::UTC);
}

void WriteLogTime(char (&text)[19], int year, int month, int day, int hour, int minute, int second)
{
    // Fills from the last digit backwards, with leading zeros: 7 in two digits becomes "07". A
    // value with more digits than asked for loses its leading ones.
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = ' ';
    put(11, hour, 2);
    text[13] = ':';
    put(14, minute, 2);
    text[16] = ':';
    put(17, second, 2);
}

std::string LogTimeText(const QDateTime& time, TLogTimePart part)
{
    // The date's parts worked out once.
    int year = 0, month = 0, day = 0;
    time.date().getDate(&year, &month, &day);
    // An invalid time also comes here and gives an empty string. The formats stand in the order of
    // TLogTimePart, which indexes them.
    if (!time.isValid() || year < 1000 || year > 9999) {
        static const QString formats[] = {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                                          QStringLiteral("hh:mm:ss")};
        return time.toString(formats[static_cast<int>(part)]).toStdString();
    }
    // Four-digit years: the digits written directly, as the format above writes them.
    const QTime clock = time.time();
    // No terminating NUL is written, so the strings below are made with explicit lengths: the date
    // is the first 10 characters, the clock the 8 from position 11.
    char text[19];
    WriteLogTime(text, year, month, day, clock.hour(), clock.minute(), clock.second());
    switch (part) {
    case TLogTimePart::Date:
        return std::string(text, 10);
    case TLogTimePart::Clock:
        return std::string(text + 11, 8);
    default:
        return std::string(text, 19);
    }
}

bool IsTimeReset(std::string_view line)
{
    return LogLineValue(line, "datechange") == "1";
}

QDateTime StationTimeToGmt(const QDateTime& stationTime)
{
    if (!stationTime.isValid())
        return stationTime;
    const QDateTime gmt = QDateTime(stationTime.date(), stationTime.time(), Qt::LocalTime).toUTC();
    // A clock time that the change to daylight saving time skipped: the
    // instant an hour later, as the station's clock names it.
    return gmt.isValid() ? gmt : QDateTime(stationTime.date(), stationTime.time().addSecs(3600), Qt::LocalTime).toUTC();
}

QDateTime StationTimeToOffset(const QDateTime& stationTime, int offsetMinutes)
{
    if (!stationTime.isValid())
        return stationTime;
    // The result carries the zone's clock in its fields but is still marked UTC: 10:00 GMT with an
    // offset of 120 reads 12:00.
    return StationTimeToGmt(stationTime).addSecs(offsetMinutes * 60LL);
}

QDateTime OffsetTimeToGmt(const QDateTime& clockTime, int offsetMinutes)
{
    if (!clockTime.isValid())
        return clockTime;
    // The opposite direction, hence the minus: 12:00 on a clock 120 minutes ahead is 10:00 GMT.
    return QDateTime(clockTime.date(), clockTime.time(), Qt::UTC).addSecs(-offsetMinutes * 60LL);
}
