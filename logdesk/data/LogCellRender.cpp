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
#include <vector>

namespace {

std::string_view TrimmedView(std::string_view text)
{
    // Most values have nothing to trim.
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; };
    if (text.empty() || (plain(text.front()) && plain(text.back())))
        return text;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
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
std::string CodeWord(const std::array<const char*, 4>& words, std::string_view text)
{
    const std::optional<long long> value = Integer(text);
    return value && *value >= 0 && *value <= 3 ? Word(words[size_t(*value)]) : std::string(text);
}

void SetIcon(TLogCellLook& look, TIconList list, int icon)
{
    look.Icons = list;
    look.Icon = icon;
}

void YesNo(TLogCellLook& look, std::string_view raw, TIconList list, int icon)
{
    if (raw.empty())
        return;
    const std::optional<long long> value = Integer(raw);
    const bool yes = (value && *value > 0) || SameWord(raw, "true");
    look.Text = Numbered(yes ? 630 : 631);
    if (icon >= 0)
        SetIcon(look, list, icon);
}

// The fields whose cells render differently, found once.
struct TFieldIds {
    int Get(const char* name) { return LogFieldIndex(name); }
    const int fwname = Get("fwname"), virus = Get("virus"), spamlevel = Get("spamlevel"),
              slotlevel = Get("slotlevel"), movement = Get("movement"), moveTypeMS = Get("moveTypeMS"),
              duration = Get("duration"), sent = Get("sent"), rcvd = Get("rcvd"), logTime = Get("Log_Time"),
              date = Get("date"), time = Get("time"), timezone = Get("timezone"), classification = Get("classification"),
              severity = Get("severity"), pri = Get("pri"), remote = Get("remote"), solution = Get("solution"),
              action = Get("action"), ads = Get("ads"), vulnid = Get("vulnid"), alarmHelp = Get("AlarmHelp"),
              alarmid = Get("alarmid"), packet = Get("Packet"), arg = Get("arg"), targetclient = Get("targetclient"),
              targetserver = Get("targetserver"), caller = Get("caller"), callee = Get("callee"),
              dstif = Get("dstif"), dstifname = Get("dstifname");
    const int count = static_cast<int>(LogFields().size());
    // Empty names fall back on the plain value: srcname to src, ...
    const std::array<std::pair<int, int>, 4> named{std::pair{Get("srcname"), Get("src")},
                                                   std::pair{Get("srcportname"), Get("srcport")},
                                                   std::pair{Get("dstname"), Get("dst")},
                                                   std::pair{Get("dstportname"), Get("dstport")}};
    // The fields rendered otherwise than as their trimmed value (decoded
    // when in UTF-8), whatever the family.
    const std::vector<bool> special = [this] {
        std::vector<bool> fields(LogFields().size());
        for (int field : {fwname,    virus,        spamlevel,    slotlevel, movement, moveTypeMS,     duration,
                          sent,      rcvd,         logTime,      date,      time,     timezone,       classification,
                          severity,  pri,          remote,       solution,  action,   ads,            vulnid,
                          alarmHelp, packet,       targetclient, targetserver, caller, callee,        dstif,
                          dstifname})
            if (field >= 0)
                fields[size_t(field)] = true;
        for (const auto& [name, plain] : named)
            if (name >= 0)
                fields[size_t(name)] = true;
        return fields;
    }();
    // Texts of the appliance in UTF-8.
    const std::vector<bool> utf8 = [this] {
        std::vector<bool> fields(LogFields().size());
        for (const char* name : {"srcifname", "dstifname", "proto", "groupid", "user", "srcname", "srcportname",
                                 "dstname", "dstportname", "msg", "rulename", "product", "service", "detail"})
            if (const int field = Get(name); field >= 0)
                fields[size_t(field)] = true;
        return fields;
    }();
};

const TFieldIds& Ids()
{
    static const TFieldIds ids;
    return ids;
}

// Date and time of the row as stored, in the row's offset.
QDateTime RowDateTime(const TLogRowContext& row)
{
    const TFieldIds& f = Ids();
    std::string text(row.Value(f.date));
    text += ' ';
    text += row.Value(f.time);
    return ParseLogTime(text);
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

TLogRowFacts LogRowFacts(const TLogRowContext& row)
{
    const TFieldIds& f = Ids();
    TLogRowFacts facts;
    facts.TimeReset = TrimmedView(row.Value(f.pri)) == "10";
    facts.Zone = Integer(TrimmedView(row.Value(f.timezone)));
    const std::optional<int> offset =
        facts.Zone ? std::optional<int>(TimeZoneToMinutes(int(*facts.Zone))) : row.ApplianceOffset;
    if (offset && row.TimeMode != tdAppliance)
        if (const QDateTime time = RowDateTime(row); time.isValid())
            facts.ShownTime = ConvertTimeZone(*offset, TargetOffset(row, *offset), time);
    if (facts.ShownTime.isValid())
        facts.ShownTimeText = LogTimeText(facts.ShownTime);
    return facts;
}

TLogCellLook RenderLogCell(int field, const TLogRowContext& row)
{
    return RenderLogCell(field, row, LogRowFacts(row));
}

TLogCellLook RenderLogCell(int field, const TLogRowContext& row, const TLogRowFacts& facts)
{
    const TFieldIds& f = Ids();
    TLogCellLook look;
    if (field < 0 || field >= f.count)
        return look;
    const bool timeReset = facts.TimeReset;
    if (timeReset) {
        look.Background = QColor(0xFF, 0xFF, 0xA0);
        look.Hint = Word("This line means that the time has been reset on the firewall. See the \"duration\" "
                         "column for the time lag.");
    }
    const std::string_view raw = TrimmedView(row.Value(field));
    if (!f.special[size_t(field)]) {
        look.Text = f.utf8[size_t(field)] ? DecodeUtf8Text(raw) : std::string(raw);
        return look;
    }
    look.Text = raw;
    const TLog type = row.Type;

    if (field == f.fwname && raw.empty())
        look.Text = row.ApplianceName;
    if (IsProxyLog(type) && !raw.empty()) {
        if (field == f.virus) {
            for (const char* word : {"infected", "clean", "failed", "unknown"})
                if (SameWord(raw, word))
                    look.Text = Word(word);
        } else if (field == f.spamlevel) {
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
    if (HasActionIcons(type) && field == f.slotlevel && !raw.empty()) {
        static constexpr std::array<const char*, 3> levels{"Implicit", "Global", "Local"};
        if (const std::optional<long long> level = Integer(raw); level && *level >= 0 && *level <= 2)
            look.Text = Word(levels[size_t(*level)]);
    }
    if (!raw.empty() && field == f.movement)
        look.Text = CodeWord({"in to in", "incoming", "outgoing", "out to out"}, raw);
    if (!raw.empty() && field == f.moveTypeMS)
        look.Text = CodeWord({"host to host", "host to serv", "serv to host", "serv to serv"}, raw);
    if (!raw.empty() && field == f.duration)
        look.Text = DurationToText(std::strtod(std::string(raw).c_str(), nullptr));
    if (!raw.empty() && (field == f.sent || field == f.rcvd))
        if (const std::optional<long long> bytes = Integer(raw))
            look.Text = ByteCountToText(*bytes);
    const bool timeField = field == f.logTime || field == f.date || field == f.time;
    const bool zoneShown = field == f.timezone;
    const std::optional<long long> zone = zoneShown || (timeField && !look.Text.empty()) ? facts.Zone : std::nullopt;
    if (zoneShown && zone)
        look.Text = TimeZoneText(int(*zone));
    const std::optional<int> offset = zone ? std::optional<int>(TimeZoneToMinutes(int(*zone))) : row.ApplianceOffset;
    if (!look.Text.empty() && offset && timeField) {
        const int rowOffset = *offset;
        if (field == f.logTime) {
            const int stored = row.DatabaseSource ? 0 : rowOffset;
            const QDateTime time = ParseLogTime(raw);
            if (time.isValid())
                look.Text = LogTimeText(ConvertTimeZone(stored, TargetOffset(row, rowOffset), time));
        } else if (facts.ShownTime.isValid()) {
            // Four-digit years: the date, a blank and the clock.
            const bool date = field == f.date;
            look.Text = facts.ShownTimeText.size() == 19
                            ? facts.ShownTimeText.substr(date ? 0 : 11, date ? 10 : 8)
                            : LogTimeText(facts.ShownTime, date ? TLogTimePart::Date : TLogTimePart::Clock);
        }
    }
    if (look.Text.empty()) {
        for (const auto& [named, plain] : f.named)
            if (field == named)
                look.Text = TrimmedView(row.Value(plain));
    }
    if (type == tlAlarm && field == f.classification && !raw.empty())
        look.Text = AlarmClassificationName(int(Integer(raw).value_or(-1)));

    // The icon columns.
    const bool numbered = field == f.severity || field == f.pri || field == f.remote || field == f.vulnid ||
                          field == f.targetclient || field == f.targetserver || field == f.movement;
    const std::optional<long long> value = numbered ? Integer(raw) : std::nullopt;
    if (type == tlPvm && field == f.severity && !raw.empty()) {
        const long long severity = value.value_or(0);
        const int icons[] = {-1, 46, 45, 44, 43};
        const int index = int(std::clamp<long long>(severity, 0, 4));
        look.Text = Numbered(2267 + index);
        if (icons[index] >= 0)
            SetIcon(look, TIconList::Common, icons[index]);
    } else if ((type == tlAlarm || type == tlPvm) && field == f.pri) {
        const std::optional<long long> priority = value;
        if (priority == 1) {
            look.Text = Word("Major");
            SetIcon(look, TIconList::Common, 18);
        } else if (priority == 4) {
            look.Text = Word("Minor");
            SetIcon(look, TIconList::Common, 19);
        } else if (priority == 10 && timeReset) {
            look.Text = Word("Time reset");
        }
    } else if (type == tlPvm && field == f.remote) {
        if (raw.empty() || timeReset) {
            look.Text.clear();
        } else {
            const bool remote = value.value_or(0) > 0 || SameWord(raw, "true");
            look.Text = Numbered(remote ? 2236 : 1823);
            SetIcon(look, TIconList::Common, remote ? 9 : 10);
        }
    } else if (type == tlPvm && field == f.solution && !timeReset) {
        YesNo(look, raw, TIconList::Common, raw == "1" ? 15 : 29);
    } else if (HasActionIcons(type) && field == f.action && !raw.empty()) {
        if (raw == "block")
            SetIcon(look, TIconList::Common, 20);
        else if (raw == "pass")
            SetIcon(look, TIconList::Common, 5);
        else if (raw == "deleg")
            SetIcon(look, TIconList::Common, 39);
    } else if (field == f.ads) {
        if (raw == "1") {
            look.Text = Numbered(2487);
            SetIcon(look, TIconList::Common, 38);
        } else if (raw == "0") {
            look.Text.clear();
        }
    } else if (field == f.virus) {
        if (SameWord(raw, "infected"))
            SetIcon(look, TIconList::Common, 38);
        else if (SameWord(raw, "failed") || SameWord(raw, "unknown"))
            SetIcon(look, TIconList::Common, 47);
    } else if (field == f.vulnid) {
        if (value.value_or(0) > 0 && !timeReset)
            SetIcon(look, TIconList::Common, 35);
    } else if (field == f.alarmHelp) {
        if (Integer(TrimmedView(row.Value(f.alarmid))).value_or(0) > 0) {
            SetIcon(look, TIconList::Common, 35);
            look.Centred = true;
        }
    } else if (field == f.packet) {
        if (TrimmedView(row.Value(f.arg)) == "PCKT") {
            SetIcon(look, TIconList::Hot, 43);
            look.Centred = true;
        }
    } else if (field == f.targetclient || field == f.targetserver) {
        if (!raw.empty() && !timeReset) {
            const bool yes = value.value_or(0) > 0 || SameWord(raw, "true");
            YesNo(look, raw, TIconList::Hot, yes ? 30 : -1);
        }
    }

    // Texts of the appliance in UTF-8.
    if (f.utf8[size_t(field)])
        look.Text = DecodeUtf8Text(look.Text);
    if (field == f.caller || field == f.callee)
        look.Text = DecodeUtf8Text(DecodeUrlText(look.Text));

    // The hints of the hot tracking.
    if (!timeReset) {
        if (field == f.movement && value == 0)
            look.Hint = Word("in to in") + ": " + Word("from a protected interface to a protected one");
        else if (field == f.movement && value == 3)
            look.Hint = Word("out to out") + ": " + Word("from an unprotected interface to an unprotected one");
        else if ((field == f.dstif || field == f.dstifname) && raw.empty())
            look.Hint = Word("An empty interface is assumed as an unprotected one");
    }
    return look;
}
