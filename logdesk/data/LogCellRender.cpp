/*
 * Turns the raw values of a log row into what a grid cell shows. A table built once maps each
 * field to a rule, and that rule picks the branch that sets text, icon, hint and background. What
 * the cells of a row share, such as the time zone, the moved time and the time-reset mark, is
 * worked out first by LogRowFacts and then handed to RenderLogCell for each field. Facts and row
 * must therefore belong together. Both functions can write over an object used before, so they set
 * its members anew on each call.
 */
#include "logdesk/data/LogCellRender.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Compares without regard to case. The sizes are tested first because std::equal reads as many
// characters of b as a has.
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
    // With the movement words "1" gives "incoming", while "7" or a text that is no integer comes
    // back as it was.
    const std::optional<long long> value = LogInteger(text);
    return value && *value >= 0 && *value <= 3 ? Word(words[size_t(*value)]) : std::string(text);
}

void SetIcon(TLogCellLook& look, TIconList list, int icon)
{
    look.Icons = list;
    look.Icon = icon;
}

// Writes message 630 for yes and 631 for no. An empty value leaves the look untouched, and a
// negative icon means text without an icon.
void YesNo(TLogCellLook& look, std::string_view raw, TIconList list, int icon)
{
    if (raw.empty())
        return;
    const std::optional<long long> value = LogInteger(raw);
    const bool yes = (value && *value > 0) || SameWord(raw, "true");
    look.Text = Numbered(yes ? 630 : 631);
    if (icon >= 0)
        SetIcon(look, list, icon);
}

// The rule of a field whose cells render otherwise than as its trimmed
// value (decoded when in UTF-8), whatever the family.
enum class TRule : uint8_t {
    None,
    ApplianceName,  // fwname
    Virus,
    SpamLevel,
    SlotLevel,
    Movement,
    MoveType,
    Duration,
    ByteCount,      // sent, rcvd
    RecordedAt,     // Log_Time
    DateOrClock,    // date, time
    TimeZone,
    Classification,
    Severity,
    Priority,       // pri
    Remote,
    Solution,
    Action,
    Ads,
    Vulnerability,  // vulnid
    AlarmHelp,
    Packet,
    Target,         // targetclient, targetserver
    Call,           // caller, callee
    Interface,      // dstif, dstifname
    Named,          // srcname, ...: the plain value when empty
};

// The fields whose cells render differently, found once.
struct TFieldIds {
    // A negative result means that the field list has no such name, so the tables below test the
    // index before they write with it.
    int Get(const char* name) { return LogFieldIndex(name); }
    const int date = Get("date"), time = Get("time"), timezone = Get("timezone"), pri = Get("pri"),
              alarmid = Get("alarmid"), arg = Get("arg");
    // The members are initialised in the order of their declaration. The tables below use Get, and
    // kinds also reads utf8 and rules, so it must stay declared after both.
    const int count = static_cast<int>(LogFields().size());
    // Texts of the appliance in UTF-8.
    const std::vector<bool> utf8 = [this] {
        std::vector<bool> fields(LogFields().size());
        for (const char* name : {"srcifname", "dstifname", "proto", "groupid", "user", "srcname", "srcportname",
                                 "dstname", "dstportname", "msg", "rulename", "product", "service", "detail"})
            if (const int field = Get(name); field >= 0)
                fields[size_t(field)] = true;
        return fields;
    }();
    // The rule of each field.
    const std::vector<TRule> rules = [this] {
        // Fields not named below keep None and are shown as their trimmed value. A new special
        // field needs an entry here as well as a case in RenderLogCell.
        std::vector<TRule> fields(LogFields().size(), TRule::None);
        const std::pair<const char*, TRule> named[] = {
            {"fwname", TRule::ApplianceName}, {"virus", TRule::Virus},
            {"spamlevel", TRule::SpamLevel},   {"slotlevel", TRule::SlotLevel},
            {"movement", TRule::Movement},     {"moveTypeMS", TRule::MoveType},
            {"duration", TRule::Duration},     {"sent", TRule::ByteCount},
            {"rcvd", TRule::ByteCount},        {"Log_Time", TRule::RecordedAt},
            {"date", TRule::DateOrClock},      {"time", TRule::DateOrClock},
            {"timezone", TRule::TimeZone},     {"classification", TRule::Classification},
            {"severity", TRule::Severity},     {"pri", TRule::Priority},
            {"remote", TRule::Remote},         {"solution", TRule::Solution},
            {"action", TRule::Action},         {"ads", TRule::Ads},
            {"vulnid", TRule::Vulnerability},  {"AlarmHelp", TRule::AlarmHelp},
            {"Packet", TRule::Packet},         {"targetclient", TRule::Target},
            {"targetserver", TRule::Target},   {"caller", TRule::Call},
            {"callee", TRule::Call},           {"dstif", TRule::Interface},
            {"dstifname", TRule::Interface},   {"srcname", TRule::Named},
            {"srcportname", TRule::Named},     {"dstname", TRule::Named},
            {"dstportname", TRule::Named},
        };
        for (const auto& [name, rule] : named)
            if (const int field = Get(name); field >= 0)
                fields[size_t(field)] = rule;
        return fields;
    }();
    // Empty names fall back on the plain value: srcname to src, ...
    const std::vector<int> plainOf = [this] {
        // Holds -1 for a field without a fallback. TLogRowContext::Value turns a negative index
        // into a huge unsigned one and so gives an empty text for it.
        std::vector<int> fields(LogFields().size(), -1);
        for (const auto& [name, plain] : {std::pair{"srcname", "src"}, std::pair{"srcportname", "srcport"},
                                          std::pair{"dstname", "dst"}, std::pair{"dstportname", "dstport"}})
            if (const int field = Get(name); field >= 0)
                fields[size_t(field)] = Get(plain);
        return fields;
    }();
    // The rule wins over the UTF-8 mark: dstifname has both and becomes Special, and RenderLogCell
    // then tests its text for UTF-8 after the rule has run.
    const std::vector<TLogCellKind> kinds = [this] {
        std::vector<TLogCellKind> fields(LogFields().size(), TLogCellKind::Plain);
        for (size_t field = 0; field < fields.size(); ++field)
            fields[field] = rules[field] != TRule::None ? TLogCellKind::Special
                            : utf8[field]               ? TLogCellKind::Utf8
                                                        : TLogCellKind::Plain;
        return fields;
    }();
};

const TFieldIds& Ids()
{
    // Built at the first call and shared by all later ones. The tables are sized by LogFields at
    // that moment, so the field list must be complete by then and must not grow afterwards.
    static const TFieldIds ids;
    return ids;
}

// Date and time of the row as stored, in the row's offset.
QDateTime RowDateTime(const TLogRowContext& row)
{
    const TFieldIds& f = Ids();
    const std::string_view date = row.Value(f.date), time = row.Value(f.time);
    // The date, a blank and the time, written on the stack when they fit.
    std::array<char, 32> written;
    // The usual form needs 10 + 1 + 8 = 19 characters and fits. Longer values take the string
    // below, which allocates.
    if (date.size() + 1 + time.size() <= written.size()) {
        char* end = std::copy(date.begin(), date.end(), written.data());
        *end++ = ' ';
        end = std::copy(time.begin(), time.end(), end);
        return ParseLogTime(std::string_view(written.data(), size_t(end - written.data())));
    }
    std::string text(date);
    text += ' ';
    text += time;
    return ParseLogTime(text);
}

// Days from 1970-01-01 of a date of the Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February count as months of the year before, so that the leap day ends the
    // counted year. For 1970-01-01 the year becomes 1969, the era 4, the year of the era 369 and
    // the day of the year 306. That makes 584388 + 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives era 4, day of era 135080, year of era 369 and day of
// year 306. The shifted month is then 10, which reads as January 1, and the year becomes 369 +
// 1600 + 1 = 1970.
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    // Division in C++ rounds towards zero. Taking off 146096 first makes it round down, which
    // keeps the day of the era from 0 to 146096 for negative days too.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    year = int(yearOfEra + era * 400 + (month <= 2));
}

// The row's time of the usual form, "yyyy-mm-dd" and "hh:nn:ss" with a
// four-digit year, moved by shift minutes and written as LogTimeText
// writes it, read and written directly; false for any other form, which
// ParseLogTime and LogTimeText read and write.
bool ShiftFixedTime(std::string_view date, std::string_view time, int shift, TLogRowFacts& facts)
{
    if (date.size() != 10 || time.size() != 8 || date[4] == '"' || date[7] == '"' || time[2] == '"'
        || time[5] == '"')
        return false;
    int digits[14];
    // Where each digit stands: first the text, 0 for the date and 1 for the time, then the
    // position in it. The eleventh pair, {1, 3}, is the first digit of the minutes.
    const size_t at[14][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {0, 6}, {0, 8},
                              {0, 9}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {1, 6}, {1, 7}};
    for (int i = 0; i < 14; ++i) {
        const char c = (at[i][0] == 0 ? date : time)[at[i][1]];
        if (c < '0' || c > '9')
            return false;
        digits[i] = c - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5], day = digits[6] * 10 + digits[7];
    const int hour = digits[8] * 10 + digits[9], minute = digits[10] * 10 + digits[11],
              second = digits[12] * 10 + digits[13];
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before the day because it indexes monthDays. February has 29 days in a
    // leap year only, so 2024-02-29 passes and 2023-02-29 does not.
    if (year < 1000 || month < 1 || month > 12 || day < 1
        || day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 || second > 59)
        return false;
    // The shift may cross a day, month or year. 2024-03-01 00:30:00 moved by -60 minutes becomes
    // 2024-02-29 23:30:00.
    const int64_t seconds =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second + int64_t(shift) * 60;
    // Rounds down for times before 1970 as well, so that clock stays from 0 to 86399. For -1
    // second the day is -1 and the clock 86399, which is 23:59:59.
    const int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const int64_t clock = seconds - days * 86400;
    int shownYear = 0, shownMonth = 0, shownDay = 0;
    CivilFromDays(days, shownYear, shownMonth, shownDay);
    // A shift can carry the year out of four digits, such as 9999-12-31 23:30:00 moved by an hour.
    // The text would then no longer fit its 19 characters. The facts are not written yet, so the
    // caller can go on with the slower way.
    if (shownYear < 1000 || shownYear > 9999)
        return false;
    // Exactly the 19 characters of "yyyy-mm-dd hh:nn:ss", with no terminating null, which is why
    // the length is given when the text is assigned.
    char text[19];
    WriteLogTime(text, shownYear, shownMonth, shownDay, int(clock / 3600), int(clock / 60 % 60), int(clock % 60));
    // The clock shown is stored as if it were UTC. In station mode its seconds since the epoch are
    // therefore those of the shown clock, not of the real instant.
    facts.ShownTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    facts.ShownTimeText.assign(text, sizeof text);
    return true;
}

// The offset in minutes that the chosen mode shows. In appliance mode it is the row's own, so a
// conversion from the row's offset changes nothing.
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

// The slow half of TrimmedLogValue, reached when an end is a blank, a control character or a byte
// from 0x80 up. The casts are needed because isspace takes no negative value other than EOF. A
// text of blanks alone becomes empty.
std::string_view TrimLogValueEnds(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// An index outside the field list counts as Special, for which RenderLogCell gives an empty look.
TLogCellKind LogCellKind(int field)
{
    const TFieldIds& f = Ids();
    return field >= 0 && field < f.count ? f.kinds[size_t(field)] : TLogCellKind::Special;
}

TLogRowFacts LogRowFacts(const TLogRowContext& row)
{
    TLogRowFacts facts;
    LogRowFacts(row, facts);
    return facts;
}

// The object may still hold the previous row, so every member is set before the first return.
// Otherwise the hint or time of one row would show in the next.
void LogRowFacts(const TLogRowContext& row, TLogRowFacts& facts)
{
    const TFieldIds& f = Ids();
    // Compared as text after trimming, so just the value 10 marks a clock reset.
    facts.TimeReset = TrimmedLogValue(row.Value(f.pri)) == "10";
    facts.Background = facts.TimeReset ? QColor(0xFF, 0xFF, 0xA0) : QColor();
    if (facts.TimeReset)
        facts.Hint = Word("This line means that the time has been reset on the firewall. See the \"duration\" "
                          "column for the time lag.");
    else
        facts.Hint.clear();
    facts.ShownTime = QDateTime();
    facts.ShownTimeText.clear();
    // A signed value of hours and minutes: "+0200" is read as 200 and becomes 120 minutes below.
    facts.Zone = LogInteger(TrimmedLogValue(row.Value(f.timezone)));
    // The row's own zone comes first, and a zone of 0 counts as one. The appliance's offset serves
    // when the value is missing or no integer.
    const std::optional<int> offset =
        facts.Zone ? std::optional<int>(TimeZoneToMinutes(int(*facts.Zone))) : row.ApplianceOffset;
    // ShownTime stays invalid here, which tells RenderLogCell to leave the date and time cells as
    // stored.
    if (!offset || row.TimeMode == tdAppliance)
        return;
    // The shift is the target offset less the row's own. A row at 120 minutes shown in GMT moves
    // by 0 - 120 = -120 minutes.
    if (ShiftFixedTime(row.Value(f.date), row.Value(f.time), TargetOffset(row, *offset) - *offset, facts))
        return;
    // Reached for forms that ShiftFixedTime refuses. An unreadable time leaves ShownTime invalid
    // and its text empty.
    if (const QDateTime time = RowDateTime(row); time.isValid())
        facts.ShownTime = ConvertTimeZone(*offset, TargetOffset(row, *offset), time);
    if (facts.ShownTime.isValid())
        facts.ShownTimeText = LogTimeText(facts.ShownTime);
}

TLogCellLook RenderLogCell(int field, const TLogRowContext& row)
{
    // Works out the row's facts again on each call. To render several cells of a row, make the
    // facts once and pass them.
    return RenderLogCell(field, row, LogRowFacts(row));
}

TLogCellLook RenderLogCell(int field, const TLogRowContext& row, const TLogRowFacts& facts)
{
    TLogCellLook look;
    RenderLogCell(field, row, facts, look);
    return look;
}

// Starts from the row's shared background and hint and the trimmed raw value, then lets the
// field's rule change them. A case that breaks early thus shows the raw value.
void RenderLogCell(int field, const TLogRowContext& row, const TLogRowFacts& facts, TLogCellLook& look)
{
    const TFieldIds& f = Ids();
    look.Icons = TIconList::None;
    look.Icon = -1;
    look.Centred = false;
    look.Background = facts.Background;
    look.Hint = facts.Hint;
    // An unknown field gets a wholly default look, without the background and hint of the row.
    if (field < 0 || field >= f.count) {
        look = TLogCellLook();
        return;
    }
    const bool timeReset = facts.TimeReset;
    const std::string_view raw = TrimmedLogValue(row.Value(field));
    const TRule rule = f.rules[size_t(field)];
    look.Text = raw;
    look.Utf8 = false;
    // Fields without a rule end here. The ASCII test comes first because plain ASCII needs no
    // decoding and spares the full UTF-8 check.
    if (rule == TRule::None) {
        look.Utf8 = f.utf8[size_t(field)] && !IsAsciiText(raw) && IsUtf8Text(raw);
        return;
    }
    const TLog type = row.Type;
    // Yes or no in words; a count above 0 or "true" is yes.
    const auto yes = [raw] { return LogInteger(raw).value_or(0) > 0 || SameWord(raw, "true"); };

    switch (rule) {
    case TRule::None:
        break;
    case TRule::ApplianceName:
        if (raw.empty())
            look.Text = row.ApplianceName;
        break;
    case TRule::Virus:
        // The words are translated in the proxy logs alone, while the icons below are set in any
        // log.
        if (IsProxyLog(type) && !raw.empty())
            for (const char* word : {"infected", "clean", "failed", "unknown"})
                if (SameWord(raw, word))
                    look.Text = Word(word);
        // Tests raw rather than look.Text, which may already hold the translated word.
        if (SameWord(raw, "infected"))
            SetIcon(look, TIconList::Common, 38);
        else if (SameWord(raw, "failed") || SameWord(raw, "unknown"))
            SetIcon(look, TIconList::Common, 47);
        break;
    case TRule::SpamLevel:
        if (!IsProxyLog(type) || raw.empty())
            break;
        if (raw == "?")
            look.Text = Word("unknown");
        else if (SameWord(raw, "x"))
            look.Text = Word("failed");
        else if (const std::optional<long long> level = LogInteger(raw); level && *level > 0) {
            // Levels above 3 look like 3. Level 1 gives v = 50 and the colour 255, 255, 201. Level
            // 3 gives v = 150 and 255, 186, 151. This colour replaces the row's background.
            const int v = 50 * int(std::min<long long>(*level, 3));
            look.Background = QColor(std::clamp(240 + 255, 0, 255), std::clamp(136 + 200 - v, 0, 255),
                                     std::clamp(126 + (200 - v) / 2, 0, 255));
        }
        break;
    case TRule::SlotLevel:
        if (HasActionIcons(type) && !raw.empty()) {
            static constexpr std::array<const char*, 3> levels{"Implicit", "Global", "Local"};
            // The bounds keep the index inside the three words; any other value stays as it is.
            if (const std::optional<long long> level = LogInteger(raw); level && *level >= 0 && *level <= 2)
                look.Text = Word(levels[size_t(*level)]);
        }
        break;
    case TRule::Movement: {
        if (!raw.empty())
            look.Text = CodeWord({"in to in", "incoming", "outgoing", "out to out"}, raw);
        // The hints of the hot tracking.
        const std::optional<long long> value = LogInteger(raw);
        // An empty optional never equals a number, so an empty or unreadable value sets no hint. A
        // time-reset row keeps the hint of the reset.
        if (!timeReset && value == 0)
            look.Hint = Word("in to in") + ": " + Word("from a protected interface to a protected one");
        else if (!timeReset && value == 3)
            look.Hint = Word("out to out") + ": " + Word("from an unprotected interface to an unprotected one");
        break;
    }
    case TRule::MoveType:
        if (!raw.empty())
            look.Text = CodeWord({"host to host", "host to serv", "serv to host", "serv to serv"}, raw);
        break;
    case TRule::Duration:
        // LogNumber reads a text that is no number as 0, so such a cell shows "0" rather than the
        // raw text.
        if (!raw.empty())
            look.Text = DurationToText(LogNumber(raw));
        break;
    case TRule::ByteCount:
        // A value that is no integer stays as it is, without a unit.
        if (const std::optional<long long> bytes = LogInteger(raw))
            look.Text = ByteCountToText(*bytes);
        break;
    case TRule::RecordedAt:
    case TRule::DateOrClock: {
        if (raw.empty())
            break;
        // The same choice as in LogRowFacts: the row's zone, or else the appliance's offset. With
        // neither, the stored text is shown.
        const std::optional<int> offset =
            facts.Zone ? std::optional<int>(TimeZoneToMinutes(int(*facts.Zone))) : row.ApplianceOffset;
        if (!offset)
            break;
        if (rule == TRule::RecordedAt) {
            // Database rows hold this time in GMT, others in the row's offset. In appliance mode a
            // database time is thus still moved, from 0 to the row's offset.
            const int stored = row.DatabaseSource ? 0 : *offset;
            if (const QDateTime time = ParseLogTime(raw); time.isValid())
                look.Text = LogTimeText(ConvertTimeZone(stored, TargetOffset(row, *offset), time));
        } else if (facts.ShownTime.isValid()) {
            // Four-digit years: the date, a blank and the clock.
            const bool date = field == f.date;
            look.Text = facts.ShownTimeText.size() == 19
                            ? facts.ShownTimeText.substr(date ? 0 : 11, date ? 10 : 8)
                            : LogTimeText(facts.ShownTime, date ? TLogTimePart::Date : TLogTimePart::Clock);
        }
        break;
    }
    case TRule::TimeZone:
        if (facts.Zone)
            look.Text = TimeZoneText(int(*facts.Zone));
        break;
    case TRule::Classification:
        // An unreadable code becomes -1, for which AlarmClassificationName gives an empty text, so
        // the cell is blank.
        if (type == tlAlarm && !raw.empty())
            look.Text = AlarmClassificationName(int(LogInteger(raw).value_or(-1)));
        break;
    case TRule::Severity:
        if (type == tlPvm && !raw.empty()) {
            // Unreadable counts as 0, and the clamp keeps the index within the icons. "3" gives
            // message 2270 with icon 44, "9" gives message 2271 with icon 43, and 0 has no icon.
            const long long severity = LogInteger(raw).value_or(0);
            const int icons[] = {-1, 46, 45, 44, 43};
            const int index = int(std::clamp<long long>(severity, 0, 4));
            look.Text = Numbered(2267 + index);
            if (icons[index] >= 0)
                SetIcon(look, TIconList::Common, icons[index]);
        }
        break;
    case TRule::Priority:
        // Priorities other than these three keep their number as text.
        if (type == tlAlarm || type == tlPvm) {
            const std::optional<long long> priority = LogInteger(raw);
            if (priority == 1) {
                look.Text = Word("Major");
                SetIcon(look, TIconList::Common, 18);
            } else if (priority == 4) {
                look.Text = Word("Minor");
                SetIcon(look, TIconList::Common, 19);
            } else if (priority == 10 && timeReset) {
                look.Text = Word("Time reset");
            }
        }
        break;
    case TRule::Remote:
        if (type != tlPvm)
            break;
        // A time-reset row says nothing about a remote problem here, so its cell is emptied
        // instead of reading as a no.
        if (raw.empty() || timeReset) {
            look.Text.clear();
        } else {
            const bool remote = yes();
            look.Text = Numbered(remote ? 2236 : 1823);
            SetIcon(look, TIconList::Common, remote ? 9 : 10);
        }
        break;
    case TRule::Solution:
        if (type == tlPvm && !timeReset)
            YesNo(look, raw, TIconList::Common, raw == "1" ? 15 : 29);
        break;
    case TRule::Action:
        // Just the icon is added, beside the raw word. The match is exact, so a word in capitals
        // gets none.
        if (!HasActionIcons(type) || raw.empty())
            break;
        if (raw == "block")
            SetIcon(look, TIconList::Common, 20);
        else if (raw == "pass")
            SetIcon(look, TIconList::Common, 5);
        else if (raw == "deleg")
            SetIcon(look, TIconList::Common, 39);
        break;
    case TRule::Ads:
        // "1" gets a message and an icon and "0" an empty cell; other values stay as they are.
        if (raw == "1") {
            look.Text = Numbered(2487);
            SetIcon(look, TIconList::Common, 38);
        } else if (raw == "0") {
            look.Text.clear();
        }
        break;
    case TRule::Vulnerability:
        // The number stays as text beside the icon.
        if (LogInteger(raw).value_or(0) > 0 && !timeReset)
            SetIcon(look, TIconList::Common, 35);
        break;
    case TRule::AlarmHelp:
        // The icon depends on the alarmid of the row, not on the value of this field.
        if (LogInteger(TrimmedLogValue(row.Value(f.alarmid))).value_or(0) > 0) {
            SetIcon(look, TIconList::Common, 35);
            look.Centred = true;
        }
        break;
    case TRule::Packet:
        // As above, another field decides: the icon stands when arg is exactly "PCKT".
        if (TrimmedLogValue(row.Value(f.arg)) == "PCKT") {
            SetIcon(look, TIconList::Hot, 43);
            look.Centred = true;
        }
        break;
    case TRule::Target:
        // Yes has an icon and no has none, for which -1 is passed to YesNo.
        if (!raw.empty() && !timeReset)
            YesNo(look, raw, TIconList::Hot, yes() ? 30 : -1);
        break;
    case TRule::Call:
        // The escapes are decoded before the UTF-8 test, because they hide the bytes: "%C3%A9" is
        // plain ASCII until it becomes two bytes of UTF-8.
        look.Text = DecodeUrlText(look.Text);
        look.Utf8 = !IsAsciiText(look.Text) && IsUtf8Text(look.Text);
        break;
    case TRule::Interface:
        if (!timeReset && raw.empty())
            look.Hint = Word("An empty interface is assumed as an unprotected one");
        break;
    case TRule::Named:
        // An empty srcname, for instance, shows src. The final UTF-8 test below then runs on the
        // text taken over.
        if (raw.empty())
            look.Text = TrimmedLogValue(row.Value(f.plainOf[size_t(field)]));
        break;
    }
    // Texts of the appliance in UTF-8; plain ASCII reads the same.
    if (f.utf8[size_t(field)])
        look.Utf8 = !IsAsciiText(look.Text) && IsUtf8Text(look.Text);
}

QString TLogCellLook::ShownText() const
{
    // Utf8 must match the bytes in Text: with the wrong flag, characters beyond ASCII would be
    // read in the wrong encoding.
    return Utf8 ? QString::fromUtf8(Text.data(), qsizetype(Text.size())) : AnsiToQString(Text);
}
