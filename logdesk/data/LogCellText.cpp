/*
 * Reads the raw texts of log values and writes them as words, units and times. LogInteger is the
 * strict reader, for codes where a wrong text must be told from a number, and LogNumber the
 * lenient one, for sums and durations where it counts as 0. Totals are gathered row by row with
 * AddToLogTotals and written by LogFooterText through the same functions for durations and byte
 * counts. Apart from the totals passed in, the functions keep no state.
 */
#include "logdesk/data/LogCellText.h"

#include "commonlib/AnsiText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Splits the whole seconds into units and appends the milliseconds. 90061.5 gives "1days 1h 1m 1s
// 500 ms", and a negative value gets "- " in front.
std::string DurationToText(double seconds, bool shortUnits)
{
    if (std::fabs(seconds) < 0.00099)
        return "0";
    const double magnitude = std::fabs(seconds);
    auto whole = static_cast<int64_t>(magnitude);
    const auto milliseconds = static_cast<int>(std::llround((magnitude - double(whole)) * 1000.0) % 1000);
    struct TUnit {
        int64_t Seconds;
        const char* Long;
        const char* Short;
    };
    // Must run from the largest unit to the smallest, as each takes its share and leaves the
    // remainder to the next. A year counts as 365 days; units with a count of 0 are left out.
    static constexpr std::array<TUnit, 6> units{{{31536000, "years", "y"},
                                                 {604800, "weeks", "w"},
                                                 {86400, "days", "d"},
                                                 {3600, "h", "h"},
                                                 {60, "m", "m"},
                                                 {1, "s", "s"}}};
    std::string text;
    for (const TUnit& unit : units) {
        const int64_t count = whole / unit.Seconds;
        whole %= unit.Seconds;
        if (count != 0)
            text += (text.empty() ? "" : " ") + std::to_string(count) + (shortUnits ? unit.Short : unit.Long);
    }
    if (milliseconds != 0) {
        char part[16];
        // The precision pads to three digits, so 5 becomes "005 ms".
        std::snprintf(part, sizeof part, "%.3d ms", milliseconds);
        text += (text.empty() ? "" : " ") + std::string(part);
    }
    return seconds < 0 ? "- " + text : text;
}

std::string ByteCountToText(int64_t count)
{
    static constexpr std::array<const char*, 9> units{"", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    size_t unit = 0;
    // Divides while the count is above 1024, so exactly 1024 stays in bytes. Integer division
    // drops the rest: 1536 shows as "1 KB" and 5000000 as "4 MB". A negative count is not scaled.
    while (count > 1024 && unit + 1 < units.size()) {
        count /= 1024;
        ++unit;
    }
    return std::to_string(count) + " " + units[unit];
}

// A text that is no number adds 0, so an empty value does not spoil the sums. Any fraction of a
// byte count is cut off.
void AddToLogTotals(TLogTotals& totals, std::string_view sent, std::string_view received, std::string_view duration)
{
    totals.Sent += static_cast<int64_t>(LogNumber(sent));
    totals.Received += static_cast<int64_t>(LogNumber(received));
    totals.Duration += LogNumber(duration);
}

std::string LogFooterText(std::string_view field, const TLogTotals& totals)
{
    if (field == "sent")
        return ByteCountToText(totals.Sent);
    if (field == "rcvd")
        return ByteCountToText(totals.Received);
    if (field != "duration")
        return {};
    // A negative total shows as zero. From one second up the fraction is dropped, so 61.7 gives
    // "1m 1s", while 0.25 gives "250 ms" and 0 gives "000 ms".
    const double seconds = std::max(totals.Duration, 0.0);
    if (seconds >= 1)
        return DurationToText(std::floor(seconds), true);
    char text[16];
    std::snprintf(text, sizeof text, "%.3d ms", static_cast<int>(std::llround(seconds * 1000.0)));
    return text;
}

bool IsAsciiText(std::string_view text)
{
    // Eight bytes at a time, then the rest.
    constexpr uint64_t high = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
        uint64_t bytes = 0;
        // Copied rather than read through a cast pointer, since the text may start at any address.
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        if (bytes & high)
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

bool IsUtf8Text(std::string_view text)
{
    return IsAsciiText(text) || QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8();
}

QString DecodeUtf8Text(std::string_view text)
{
    if (IsAsciiText(text))
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    // Bytes that are not valid UTF-8 are read in the 8-bit code page instead, so the text is not
    // lost.
    if (decoder.hasError() || decoded.isEmpty())
        return AnsiToQString(text);
    return decoded;
}

// Decodes "+" and "%xx", so "a%20b+c" becomes "a b c". A percent sign without two hex digits after
// it is kept as it stands. The result may hold bytes of any value and need not be ASCII.
std::string DecodeUrlText(std::string_view text)
{
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

QDateTime ConvertTimeZone(int fromMinutes, int toMinutes, const QDateTime& time)
{
    // Moves the clock by the difference of the offsets: from 0 to 120 minutes adds 7200 seconds.
    return fromMinutes == toMinutes ? time : time.addSecs(int64_t(toMinutes - fromMinutes) * 60);
}

std::optional<long long> LogInteger(std::string_view text)
{
    // from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. An empty text, "1.5", "12 " and a value too large for
    // long long all give none, so callers trim first.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Skips leading blanks and ignores what follows the number, so "12abc" gives 12. Text without a
// number gives 0.
double LogNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan"; these become 0 because one of them would spoil a
    // whole total.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

// Reads hours and minutes written as one number. The sign is set apart first: -330 gives -(3 * 60
// + 30) = -210.
int TimeZoneToMinutes(int value)
{
    const int sign = value < 0 ? -1 : 1;
    const int magnitude = std::abs(value);
    return sign * (magnitude / 100 * 60 + magnitude % 100);
}

// Takes the same form as TimeZoneToMinutes, not minutes: 330 gives "gmt +03:30" and -500 gives
// "gmt -05:00".
std::string TimeZoneText(int value)
{
    if (value == 0)
        return "gmt";
    const int magnitude = std::abs(value);
    char text[32];
    std::snprintf(text, sizeof text, "gmt %c%02d:%02d", value < 0 ? '-' : '+', magnitude / 100, magnitude % 100);
    return text;
}

std::string StatusText(std::string_view code)
{
    static constexpr std::array<const char*, 6> texts{"Last", "Failed", "Auth failed", "Level denied", "ReAuth",
                                                      "Ldap failed"};
    // Codes count from 1, so "3" gives "Auth failed". Everything else reads "ok", an empty or
    // longer code included.
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '6')
        return texts[size_t(code[0] - '1')];
    return "ok";
}

std::string IpsecResultText(int code)
{
    return code == 1 ? "Warning" : code == 2 ? "Error" : "Info";
}

std::string SslResultText(int code)
{
    static constexpr std::array<const char*, 10> texts{"Syntax error", "Authentication failed", "Not authorized",
                                                       "Bad Link on web page", "Acces denied", "Ldap error",
                                                       "Refused access (unknown host)", "Connect to host failed",
                                                       "Unknown host to redirect to", "Disconnect user"};
    // Codes count from 1 to 10. Any other number, 0 and unknown ones alike, reads "Success".
    return code >= 1 && code <= 10 ? texts[size_t(code - 1)] : "Success";
}

std::string AlarmClassificationName(int number)
{
    static constexpr std::array<const char*, 13> names{
        "Protocol", "Content filtering", "Web", "Vulnerable service", "Mail", "XSS Cross site scripting", "FTP Plugin",
        "Malware", "SQL injection", "Web Server", "Web Application", "Web Evasion attempt", "Vulnerability scanner"};
    // Numbers count from 0 here, so 4 gives "Mail". Outside the table the name is empty, which
    // callers can use for an unreadable code by passing -1.
    return number >= 0 && number <= 12 ? names[size_t(number)] : std::string();
}
