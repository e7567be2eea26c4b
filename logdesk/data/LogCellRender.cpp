#include "logdesk/data/LogCellRender.h"

#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

std::string_view TrimmedView(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Trimmed(std::string_view text)
{
    return std::string(TrimmedView(text));
}

std::optional<long long> Integer(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsProxyLog(TLog type)
{
    return type == tlSMTP || type == tlPop || type == tlFTP;
}

bool HasActionIcons(TLog type)
{
    return type == tlAlarm || type == tlFilter || IsProxyLog(type);
}

std::string Word(const char* english)
{
    return TranslateResourceString(english);
}

std::string Numbered(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The code's word of a 0-3 table; the value itself outside it.
std::string CodeWord(const std::array<const char*, 4>& words, const std::string& text)
{
    const std::optional<long long> value = Integer(text);
    return value && *value >= 0 && *value <= 3 ? Word(words[size_t(*value)]) : text;
}

void SetIcon(TLogCellLook& look, TIconList list, int icon)
{
    look.Icons = list;
    look.Icon = icon;
}

void YesNo(TLogCellLook& look, const std::string& raw, TIconList list, int icon)
{
    if (raw.empty())
        return;
    const std::optional<long long> value = Integer(raw);
    const bool yes = (value && *value > 0) || SameWord(raw, "true");
    look.Text = Numbered(yes ? 630 : 631);
    if (icon >= 0)
        SetIcon(look, list, icon);
}

// Date and time of the row as stored, in the row's offset.
QDateTime RowDateTime(const TLogRowContext& row)
{
    return ParseLogTime(row.Value("date") + " " + row.Value("time"));
}

int TargetOffset(const TLogRowContext& row, int rowOffset)
{
    switch (row.TimeMode) {
    case tdStation:
        return row.StationOffset;
    case tdGmt:
        return 0;
    default:
        return rowOffset;
    }
}

} // namespace

bool IsTimeResetRow(const TLogRowContext& row)
{
    const std::string priority = row.Value("pri");
    return TrimmedView(priority) == "10";
}

TLogCellLook RenderLogCell(std::string_view field, const TLogRowContext& row)
{
    TLogCellLook look;
    const bool timeReset = IsTimeResetRow(row);
    if (timeReset) {
        look.Background = QColor(0xFF, 0xFF, 0xA0);
        look.Hint = Word("This line means that the time has been reset on the firewall. See the \"duration\" "
                         "column for the time lag.");
    }
    std::string raw = row.Value(field);
    if (const std::string_view trimmed = TrimmedView(raw); trimmed.size() != raw.size())
        raw = std::string(trimmed);
    look.Text = raw;
    const TLog type = row.Type;

    if (field == "fwname" && raw.empty())
        look.Text = row.ApplianceName;
    if (IsProxyLog(type) && !raw.empty()) {
        if (field == "virus") {
            for (const char* word : {"infected", "clean", "failed", "unknown"})
                if (SameWord(raw, word))
                    look.Text = Word(word);
        } else if (field == "spamlevel") {
            if (raw == "?")
                look.Text = Word("unknown");
            else if (SameWord(raw, "x"))
                look.Text = Word("failed");
            else if (const std::optional<long long> level = Integer(raw); level && *level > 0) {
                const int v = 50 * int(std::min<long long>(*level, 3));
                look.Background = QColor(std::clamp(240 + 255, 0, 255), std::clamp(136 + 200 - v, 0, 255),
                                         std::clamp(126 + (200 - v) / 2, 0, 255));
            }
        }
    }
    if (HasActionIcons(type) && field == "slotlevel" && !raw.empty()) {
        static constexpr std::array<const char*, 3> levels{"Implicit", "Global", "Local"};
        if (const std::optional<long long> level = Integer(raw); level && *level >= 0 && *level <= 2)
            look.Text = Word(levels[size_t(*level)]);
    }
    if (!raw.empty() && field == "movement")
        look.Text = CodeWord({"in to in", "incoming", "outgoing", "out to out"}, raw);
    if (!raw.empty() && field == "moveTypeMS")
        look.Text = CodeWord({"host to host", "host to serv", "serv to host", "serv to serv"}, raw);
    if (!raw.empty() && field == "duration")
        look.Text = DurationToText(std::strtod(raw.c_str(), nullptr));
    if (!raw.empty() && (field == "sent" || field == "rcvd"))
        if (const std::optional<long long> bytes = Integer(raw))
            look.Text = ByteCountToText(*bytes);
    const bool timeField = field == "Log_Time" || field == "date" || field == "time";
    const bool zoneShown = field == "timezone";
    const std::optional<long long> zone =
        zoneShown || (timeField && !look.Text.empty()) ? Integer(Trimmed(row.Value("timezone"))) : std::nullopt;
    if (zoneShown && zone)
        look.Text = TimeZoneText(int(*zone));
    const std::optional<int> offset = zone ? std::optional<int>(TimeZoneToMinutes(int(*zone))) : row.ApplianceOffset;
    if (!look.Text.empty() && offset && timeField) {
        const int rowOffset = *offset;
        if (field == "Log_Time") {
            const int stored = row.DatabaseSource ? 0 : rowOffset;
            const QDateTime time = ParseLogTime(raw);
            if (time.isValid())
                look.Text = LogTimeText(ConvertTimeZone(stored, TargetOffset(row, rowOffset), time));
        } else if (row.TimeMode != tdAppliance) {
            const QDateTime time = RowDateTime(row);
            if (time.isValid()) {
                const QDateTime shown = ConvertTimeZone(rowOffset, TargetOffset(row, rowOffset), time);
                look.Text = LogTimeText(shown, field == "date" ? TLogTimePart::Date : TLogTimePart::Clock);
            }
        }
    }
    if (look.Text.empty()) {
        for (const auto& [named, plain] : {std::pair{"srcname", "src"}, std::pair{"srcportname", "srcport"},
                                           std::pair{"dstname", "dst"}, std::pair{"dstportname", "dstport"}})
            if (field == named)
                look.Text = Trimmed(row.Value(plain));
    }
    if (type == tlAlarm && field == "classification" && !raw.empty())
        look.Text = AlarmClassificationName(int(Integer(raw).value_or(-1)));

    // The icon columns.
    const std::optional<long long> value = Integer(raw);
    if (type == tlPvm && field == "severity" && !raw.empty()) {
        const long long severity = value.value_or(0);
        const int icons[] = {-1, 46, 45, 44, 43};
        const int index = int(std::clamp<long long>(severity, 0, 4));
        look.Text = Numbered(2267 + index);
        if (icons[index] >= 0)
            SetIcon(look, TIconList::Common, icons[index]);
    } else if ((type == tlAlarm || type == tlPvm) && field == "pri") {
        if (value == 1) {
            look.Text = Word("Major");
            SetIcon(look, TIconList::Common, 18);
        } else if (value == 4) {
            look.Text = Word("Minor");
            SetIcon(look, TIconList::Common, 19);
        } else if (value == 10 && timeReset) {
            look.Text = Word("Time reset");
        }
    } else if (type == tlPvm && field == "remote") {
        if (raw.empty() || timeReset) {
            look.Text.clear();
        } else {
            const bool remote = value.value_or(0) > 0 || SameWord(raw, "true");
            look.Text = Numbered(remote ? 2236 : 1823);
            SetIcon(look, TIconList::Common, remote ? 9 : 10);
        }
    } else if (type == tlPvm && field == "solution" && !timeReset) {
        YesNo(look, raw, TIconList::Common, raw == "1" ? 15 : 29);
    } else if (HasActionIcons(type) && field == "action" && !raw.empty()) {
        if (raw == "block")
            SetIcon(look, TIconList::Common, 20);
        else if (raw == "pass")
            SetIcon(look, TIconList::Common, 5);
        else if (raw == "deleg")
            SetIcon(look, TIconList::Common, 39);
    } else if (field == "ads") {
        if (raw == "1") {
            look.Text = Numbered(2487);
            SetIcon(look, TIconList::Common, 38);
        } else if (raw == "0") {
            look.Text.clear();
        }
    } else if (field == "virus") {
        if (SameWord(raw, "infected"))
            SetIcon(look, TIconList::Common, 38);
        else if (SameWord(raw, "failed") || SameWord(raw, "unknown"))
            SetIcon(look, TIconList::Common, 47);
    } else if (field == "vulnid") {
        if (value.value_or(0) > 0 && !timeReset)
            SetIcon(look, TIconList::Common, 35);
    } else if (field == "AlarmHelp") {
        if (Integer(Trimmed(row.Value("alarmid"))).value_or(0) > 0) {
            SetIcon(look, TIconList::Common, 35);
            look.Centred = true;
        }
    } else if (field == "Packet") {
        if (Trimmed(row.Value("arg")) == "PCKT") {
            SetIcon(look, TIconList::Hot, 43);
            look.Centred = true;
        }
    } else if (field == "targetclient" || field == "targetserver") {
        if (!raw.empty() && !timeReset) {
            const bool yes = value.value_or(0) > 0 || SameWord(raw, "true");
            YesNo(look, raw, TIconList::Hot, yes ? 30 : -1);
        }
    }

    // Texts of the appliance in UTF-8.
    static constexpr std::array<std::string_view, 14> utf8Fields{
        "srcifname", "dstifname", "proto", "groupid", "user", "srcname", "srcportname",
        "dstname", "dstportname", "msg", "rulename", "product", "service", "detail"};
    if (std::find(utf8Fields.begin(), utf8Fields.end(), field) != utf8Fields.end())
        look.Text = DecodeUtf8Text(look.Text);
    if (field == "caller" || field == "callee")
        look.Text = DecodeUtf8Text(DecodeUrlText(look.Text));

    // The hints of the hot tracking.
    if (!timeReset) {
        if (field == "movement" && value == 0)
            look.Hint = Word("in to in") + ": " + Word("from a protected interface to a protected one");
        else if (field == "movement" && value == 3)
            look.Hint = Word("out to out") + ": " + Word("from an unprotected interface to an unprotected one");
        else if ((field == "dstif" || field == "dstifname") && raw.empty())
            look.Hint = Word("An empty interface is assumed as an unprotected one");
    }
    return look;
}
