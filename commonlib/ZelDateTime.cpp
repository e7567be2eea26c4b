#include "commonlib/ZelDateTime.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t kMSecsPerDay = 86'400'000;
constexpr int64_t kJulianDayOfZero = 2'415'019; // 1899-12-30

const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kLongDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string Padded(int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    date = static_cast<double>(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    time = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMSecsPerDay;
    return true;
}

bool TryEncodeDateTime(const TDateTimeParts& p, TDateTime& value)
{
    TDateTime date, time;
    if (!TryEncodeDate(p.year, p.month, p.day, date) || !TryEncodeTime(p.hour, p.minute, p.second, p.msec, time))
        return false;
    value = date < 0 ? date - time : date + time;
    return true;
}

bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return false;
    double whole = std::trunc(value);
    auto day = static_cast<int64_t>(whole);
    auto ms = static_cast<int64_t>(std::llround(std::fabs(value - whole) * kMSecsPerDay));
    if (ms >= kMSecsPerDay) {
        ms -= kMSecsPerDay;
        ++day;
    }
    QDate date = QDate::fromJulianDay(day + kJulianDayOfZero);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return false;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = static_cast<int>(ms / 3'600'000);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.msec = static_cast<int>(ms % 1000);
    return true;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        return {};
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec), Qt::LocalTime);
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    QDateTime local = value.toLocalTime();
    TDateTimeParts p{local.date().year(),        local.date().month(),       local.date().day(),
                     local.time().hour(),        local.time().minute(),      local.time().second(),
                     local.time().msec()};
    TDateTime result = 0;
    if (!TryEncodeDateTime(p, result))
        throw EConvertError("Date-time out of range: " + value.toString(Qt::ISODate).toStdString());
    return result;
}

TDateTime Now()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

static std::string FormatParts(std::string_view format, const TDateTimeParts& p)
{
    std::string out;
    bool lastWasHour = false;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        size_t count = 1;
        while (i + count < format.size() && (format[i + count] | 0x20) == lower && lower >= 'a' && lower <= 'z')
            ++count;
        switch (lower) {
        case 'y':
            out += count <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
            break;
        case 'm':
            if (lastWasHour && count <= 2)
                out += Padded(p.minute, static_cast<int>(count));
            else if (count <= 2)
                out += Padded(p.month, static_cast<int>(count));
            else
                out += (count == 3 ? kShortMonths : kLongMonths)[p.month - 1];
            break;
        case 'd':
            if (count <= 2) {
                out += Padded(p.day, static_cast<int>(count));
            } else {
                int weekDay = QDate(p.year, p.month, p.day).dayOfWeek() - 1;
                out += (count == 3 ? kShortDays : kLongDays)[weekDay];
            }
            break;
        case 'h':
            out += Padded(p.hour, count >= 2 ? 2 : 1);
            break;
        case 'n':
            out += Padded(p.minute, count >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(p.second, count >= 2 ? 2 : 1);
            break;
        case 'z':
            out += Padded(p.msec, count >= 3 ? 3 : 1);
            break;
        case '/':
            out.append(count, '-');
            break;
        case '\'':
        case '"': {
            size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                end = format.size();
            out += format.substr(i + 1, end - i - 1);
            count = std::min(end + 1, format.size()) - i;
            break;
        }
        default:
            out.append(format.substr(i, count));
            break;
        }
        if (lower >= 'a' && lower <= 'z')
            lastWasHour = lower == 'h';
        i += count;
    }
    return out;
}

std::string FormatDateTime(std::string_view format, TDateTime value)
{
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        throw EConvertError("Invalid date-time value");
    return FormatParts(format, p);
}

int GetTimeZoneBias()
{
    return -QDateTime::currentDateTime().offsetFromUtc() / 60;
}

TDateTime NowGMT()
{
    return Now() + GetTimeZoneBias() / (24.0 * 60.0);
}

std::string TimeZoneOffsetStr(int bias)
{
    int minutes = std::abs(bias);
    return (bias <= 0 ? "+" : "-") + Padded(minutes / 60 % 24, 2) + Padded(minutes % 60, 2);
}

std::string TimeZoneOffsetStr()
{
    return TimeZoneOffsetStr(GetTimeZoneBias());
}

namespace {

// A run of digits: its value and its length; false when there is none.
bool ScanNumber(std::string_view text, size_t& pos, int& value, int& length)
{
    size_t start = pos;
    value = 0;
    while (pos < text.size() && IsDigitChar(text[pos]) && pos - start < 9)
        value = value * 10 + (text[pos++] - '0');
    length = static_cast<int>(pos - start);
    return length > 0;
}

bool ScanChar(std::string_view text, size_t& pos, char c)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

enum class DateOrder { MDY, DMY, YMD };

DateOrder GetDateOrder(std::string_view dateFormat)
{
    for (char c : dateFormat) {
        switch (c | 0x20) {
        case 'y':
        case 'e':
            return DateOrder::YMD;
        case 'm':
            return DateOrder::MDY;
        case 'd':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

bool ScanDate(std::string_view text, size_t& pos, DateOrder order, TDateTime& date)
{
    int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
    size_t p = pos;
    while (p < text.size() && text[p] == ' ')
        ++p;
    if (!ScanNumber(text, p, n[0], len[0]) || !ScanChar(text, p, '-') || !ScanNumber(text, p, n[1], len[1]))
        return false;
    int count = 2;
    size_t beforeThird = p;
    if (ScanChar(text, p, '-')) {
        if (!ScanNumber(text, p, n[2], len[2]))
            return false;
        count = 3;
    } else {
        p = beforeThird;
    }
    int year, month, day, yearLength = 4;
    int currentYear = QDate::currentDate().year();
    if (count == 2) {
        year = currentYear;
        if (order == DateOrder::DMY) {
            day = n[0];
            month = n[1];
        } else {
            month = n[0];
            day = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::MDY:
            month = n[0], day = n[1], year = n[2], yearLength = len[2];
            break;
        case DateOrder::DMY:
            day = n[0], month = n[1], year = n[2], yearLength = len[2];
            break;
        case DateOrder::YMD:
        default:
            year = n[0], month = n[1], day = n[2], yearLength = len[0];
            break;
        }
        if (yearLength <= 2 && year <= 99) {
            int century = currentYear - 50;
            year += century / 100 * 100;
            if (year < century)
                year += 100;
        }
    }
    if (!TryEncodeDate(year, month, day, date))
        return false;
    pos = p;
    return true;
}

bool ScanTime(std::string_view text, size_t& pos, TDateTime& time)
{
    size_t p = pos;
    while (p < text.size() && text[p] == ' ')
        ++p;
    int hour, minute, second = 0, msec = 0, len;
    if (!ScanNumber(text, p, hour, len) || !ScanChar(text, p, ':') || !ScanNumber(text, p, minute, len))
        return false;
    if (ScanChar(text, p, ':')) {
        if (!ScanNumber(text, p, second, len))
            return false;
        if (ScanChar(text, p, '.') && !ScanNumber(text, p, msec, len))
            return false;
    }
    if (!TryEncodeTime(hour, minute, second, msec, time))
        return false;
    pos = p;
    return true;
}

bool AtEnd(std::string_view text, size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos == text.size();
}

} // namespace

bool TryParseDateTimeFmt(std::string_view dateFormat, std::string_view timeFormat, std::string_view text,
                         TDateTime& value)
{
    DateOrder order = GetDateOrder(LowerCaseStr(dateFormat));
    size_t pos = 0;
    TDateTime date = 0, time = 0;
    if (ScanDate(text, pos, order, date)) {
        if (!AtEnd(text, pos) && !ScanTime(text, pos, time))
            return false;
    } else {
        pos = 0;
        if (!ScanTime(text, pos, time))
            return false;
    }
    if (!AtEnd(text, pos))
        return false;
    value = date < 0 ? date - time : date + time;
    return true;
}

std::string FormatDateTimeFmt(std::string_view dateFormat, std::string_view timeFormat, TDateTime value)
{
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        return {};
    std::string result = FormatParts(LowerCaseStr(dateFormat), p);
    if (p.hour != 0 || p.minute != 0 || p.second != 0)
        result += ' ' + FormatParts(timeFormat, p);
    return result;
}

int64_t DurationToSeconds(const TDurationRec& d)
{
    return int64_t(d.days) * 86400 + int64_t(d.hours) * 3600 + int64_t(d.minutes) * 60 + d.seconds;
}

TDateTime ReadCertificateDate(std::string_view text)
{
    std::string rest(text);
    std::string token;
    CutToken(rest, token);
    token = LowerCaseStr(token);
    TDateTimeParts parts;
    for (size_t i = 0; i < std::size(kShortMonths) && parts.month == 0; ++i) {
        if (token.starts_with(LowerCaseStr(kShortMonths[i])))
            parts.month = int(i) + 1;
    }
    if (parts.month == 0)
        return 0;
    rest = Trim(rest);
    for (int* field : {&parts.day, &parts.hour, &parts.minute, &parts.second, &parts.year}) {
        CutToken(rest, token);
        int32_t number = 0;
        if (!TryStrToInt(token, number))
            return 0;
        *field = number;
    }
    TDateTime value = 0;
    return TryEncodeDateTime(parts, value) ? value : 0;
}

int32_t TimeOffsetToMinutes(std::string_view offset)
{
    auto number = [](std::string_view part) {
        int32_t value = 0;
        if (!part.empty() && part.front() == '+')
            part.remove_prefix(1);
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() ? value : 0;
    };
    if (offset.size() < 3)
        return 0;
    int32_t hours = number(offset.substr(0, 3));
    int32_t minutes = number(offset.substr(3, 2));
    return offset.front() == '-' ? hours * 60 - minutes : hours * 60 + minutes;
}

std::string TimeToHourMinute(TDateTime value)
{
    return FormatDateTime("hh:nn", value);
}

namespace {

// The locale's long time without its zone.
QString LongTimeWithoutZone(const QTime& time, const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression("\\s*t+"));
    return locale.toString(time, format.trimmed());
}

std::string DateTimeText(TDateTime value, const QLocale& locale, QLocale::FormatType dateForm)
{
    const QDateTime time = DateTimeToQDateTime(value);
    if (!time.isValid())
        return {};
    return QStringToAnsi(locale.toString(time.date(), dateForm) + ' ' + LongTimeWithoutZone(time.time(), locale));
}

} // namespace

std::string DefaultDateTimeText(TDateTime value, const QLocale& locale)
{
    return DateTimeText(value, locale, QLocale::ShortFormat);
}

std::string LongDateTimeText(TDateTime value, const QLocale& locale)
{
    return DateTimeText(value, locale, QLocale::LongFormat);
}
