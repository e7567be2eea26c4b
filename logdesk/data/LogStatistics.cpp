/*
 * BuildStatistics empties the table and hands the lines to the one builder of the log's family. A
 * builder first declares its columns, then lets ForEachLine wrap each line in a TLine and pass it
 * to a row function, with the step asked after each line. The two counting builders also sum their
 * counters in a TStatisticsTotals and append "TOTAL" rows once the lines are done. The cell
 * functions at the end work on the finished rows and know columns only by position, so a change to
 * a builder's column order must be carried over to them.
 */
#include "logdesk/data/LogStatistics.h"

#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

namespace {

const QColor kFailure(240, 136, 126), kWarning(255, 255, 160), kReAuth(255, 202, 125), kOddRow(240, 240, 240);

// Rows outlive the lines they come from, while TLine hands out views, so each cell needs a string
// of its own.
std::string Text(std::string_view value)
{
    return std::string(value);
}

// The value with every double quote removed.
std::string Unquoted(std::string_view value)
{
    std::string text;
    for (char c : value)
        if (c != '"')
            text += c;
    return text;
}

// The text as a 64-bit whole number; 0 when it is not one.
int64_t WholeNumber(std::string_view text)
{
    int64_t value = 0;
    // The number must fill the whole text: "12" gives 12, while "12a", an empty text, a leading
    // space or plus sign and a number beyond 64 bits all give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Unlike WholeNumber this tells a real 0 from a text that is no number. On false the value may
// have been written all the same: "12a" stores 12 before the check of the end fails, so callers
// must not use it then.
bool ReadInteger(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A text that is not a whole number is shown as the size of 0 bytes.
std::string ByteSize(std::string_view value)
{
    return FormatByteSize(WholeNumber(value), 0);
}

std::string Caption(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// Translated on first use and then kept for the life of the process. StatisticsCellColour
// recognises a reset row by comparing with this very text, so builders must store it unchanged.
const std::string& TimeResetText()
{
    static const std::string text = TranslateResourceString("Time reset");
    return text;
}

const std::string& TimeResetExplanation()
{
    static const std::string text = TranslateResourceString(
        "This line means that the time has been reset on the firewall. See the \"duration\" column for the time lag.");
    return text;
}

// One fetched line: its items and its values by key.
class TLine {
public:
    explicit TLine(std::string_view line) : line_(line), items_(SplitLogLine(line)) {}
    std::string_view Value(std::string_view key) const { return LogLineValue(line_, key); }
    const std::vector<TLogItem>& Items() const { return items_; }
    // A time that cannot be parsed gives an empty text, and the row is still made.
    std::string DateTime() const
    {
        const QDateTime time = ParseLogTime(Value("time"));
        return time.isValid() ? LogTimeText(time) : std::string();
    }
    // The leading :: is needed: without it the name would find this method itself instead of the
    // free function.
    bool IsTimeReset() const { return ::IsTimeReset(line_); }
    // The name's value, else the other's ("srcname", else "src").
    std::string_view Either(std::string_view name, std::string_view other) const
    {
        const std::string_view value = Value(name);
        return value.empty() ? Value(other) : value;
    }

private:
    // A view of the caller's string, not a copy, so a TLine must not outlive the line it was made
    // from.
    std::string_view line_;
    std::vector<TLogItem> items_;
};

// Kind picks the format in CounterValue: 0 a byte size, 2 the text with a percent sign, anything
// else the text as it is. In BuildFilterStat, kind 2 also makes the total a sum divided by the
// number of lines.
struct TCounterDef {
    const char* Name;
    int Kind;
    const char* Description;
};

const TCounterDef kCounters[] = {
    {"Rule", 1, "Number of the rule"},
    {"SavedEvaluation", 1, "Economized evaluation"},
    {"RealHostMem", 2, "Allocated memory for a computer seen by the firewall"},
    {"HostMem", 2, "Allocated memory for a computer's address"},
    {"FragMem", 2, "Allocated memory for fragments"},
    {"ICMPMem", 2, "Allocated memory for icmp packets"},
    {"ConnMem", 2, "Allocated memory for connections"},
    {"DynamicMem", 2, "Allocated memory for ZEL"},
    {"DTrackMem", 2, "Allocated memory for ZEL"},
    {"Logged", 1, "Generated logs lines"},
    {"LogOverflow", 1, "Lost logs lines"},
    {"Accepted", 1, "Packets matching rule \"pass\""},
    {"Blocked", 1, "Packets matching rule \"block\""},
    {"Byte", 0, "Data passed throw firewall"},
    {"Fragmented", 0, "Fragmented data passed throw firewall"},
    {"TCPPacket", 1, "Number of TCP packets throw firewall"},
    {"TCPByte", 0, "Total TCP bytes throw firewall"},
    {"TCPConn", 1, "Number of TCP connections throw firewall"},
    {"UDPPacket", 1, "Number of UDP packets throw firewall"},
    {"UDPByte", 0, "Total UDP bytes throw firewall"},
    {"UDPConn", 1, "Number of UDP connections throw firewall"},
    {"ICMPPacket", 1, "Number of ICMP packets throw firewall"},
    {"ICMPByte", 0, "Total ICMP bytes throw firewall"},
    {"PvmFacts", 1, ""},
    {"PvmOverflow", 1, ""},
    {"tcpconnnatsrc", 1, "Number of TCP connection from translated source"},
    {"tcpconnnatdst", 1, "Number of TCP connection from translated destination"},
    {"udpconnnatsrc", 1, "Number of UDP connection from translated source"},
    {"udpconnnatdst", 1, "Number of UDP connection from translated destination"},
};

// The lengths are compared first, so a listed name matches only as a whole: "Rule12" does not find
// "Rule", nor "RealHostMem" the entry "HostMem". It also keeps strncasecmp within the view, which
// need not end in a null character.
const TCounterDef* FindCounter(std::string_view name)
{
    for (const TCounterDef& counter : kCounters)
        if (name.size() == std::strlen(counter.Name) && strncasecmp(name.data(), counter.Name, name.size()) == 0)
            return &counter;
    return nullptr;
}

// Takes the value as logged or summed, not one already formatted, since byte sizes are parsed from
// it again.
std::string CounterValue(std::string_view counter, std::string_view value)
{
    switch (CounterKind(counter)) {
    case 0: return ByteSize(value);
    case 2: return std::string(value) + " %";
    default: return std::string(value);
    }
}

// Runs the family's rows over the lines while the step does not stop it;
// the number of lines done.
size_t ForEachLine(const std::vector<std::string>& lines, const TStatisticsStep& step,
                   const std::function<void(const TLine&)>& rows)
{
    size_t done = 0;
    for (const std::string& text : lines) {
        // The TLine lives only for this call, so the row function must copy whatever it keeps.
        rows(TLine(text));
        ++done;
        // Asked after the line's rows are in, so a stop keeps that line and counts it. An empty
        // step runs through all lines.
        if (step && step(int64_t(done), int64_t(lines.size())))
            break;
    }
    return done;
}

// Appends to the table, so it relies on BuildStatistics having emptied it. The order given here
// fixes the column indexes used by FittedColumns and the cell functions.
void Columns(TStatisticsTable& table, std::initializer_list<std::pair<int, bool>> captions)
{
    for (const auto& [number, dateTime] : captions)
        table.Columns.push_back({Caption(number), dateTime});
}

// Works in two passes, because the padding of the keys depends on the longest run and session
// number of all lines. The first pass numbers the runs without asking the step; the second builds
// the rows.
void BuildServer(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2446, false}, {2332, false}, {2318, false}, {2310, false}, {2446, false}, {2448, false},
                    {2324, false}});
    // The key is stored twice, as column 0 for the hidden grouping and again as column 4, where it
    // can be seen.
    table.GroupedByFirst = true;
    // The run numbers and session numbers are padded to the longest of them
    // (at least 2 and 4 digits), so the keys sort as the numbers and never meet.
    // A restart's first line belongs to the new run, with the rest of its session.
    size_t runWidth = 2, sessionWidth = 4;
    int run = 1, current = 0, previous = 0;
    std::vector<int> runs;
    for (const std::string& text : lines) {
        const TLine line(text);
        if (line.IsTimeReset())
            continue;
        // Measured on the raw text, so a session value that is not a number widens the keys too.
        sessionWidth = std::max(sessionWidth, line.Value("SessionID").size());
        // Sessions 1, 2, 3, 1, 1, 2 get the runs 1, 1, 1, 2, 2, 2: the second 1 follows a 3 and
        // starts a run, the third follows a 1 and does not.
        previous = current;
        // The reset to 0 is needed because a failed read can leave leading digits behind. A line
        // without a usable number never starts a run itself.
        if (!ReadInteger(line.Value("SessionID"), current))
            current = 0;
        // Session 1 after a higher one: the server started again, from this line on.
        if (current == 1 && previous > 1)
            ++run;
        // Holds one entry per line that is not a time reset. The second pass must skip exactly the
        // same lines, or the rows would take the run of another line.
        runs.push_back(run);
    }
    // The run number only grows, so the last one is also the longest.
    runWidth = std::max(runWidth, std::to_string(run).size());
    size_t row = 0;
    ForEachLine(lines, step, [&](const TLine& line) {
        if (line.IsTimeReset())
            return;
        // Run 1 and session 12 give "01.0012" at the least widths. The row counter moves on only
        // here, past the check for a time reset, to stay in step with runs.
        const std::string key = PadText(std::to_string(runs[row++]), '0', int(runWidth), 1) + "."
                                + PadText(line.Value("SessionID"), '0', int(sessionWidth), 1);
        table.Rows.push_back({key, line.DateTime(), Unquoted(line.Value("user")), Text(line.Value("Address")), key,
                              StatusText(line.Value("error")), Unquoted(line.Value("msg"))});
    });
}

void BuildAuth(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, true}, {2318, false}, {2310, false}, {2353, false}, {2448, false}, {2324, false}});
    ForEachLine(lines, step, [&](const TLine& line) {
        // The reset text has to stand in column 1, where StatisticsCellColour looks for it. The
        // empty texts fill the row up to its six columns.
        if (line.IsTimeReset())
            table.Rows.push_back({line.DateTime(), TimeResetText(), TimeResetExplanation(), "", "", ""});
        else
            table.Rows.push_back({line.DateTime(), Unquoted(line.Value("user")), Text(line.Value("src")),
                                  Unquoted(line.Value("method")), StatusText(line.Value("error")),
                                  Unquoted(line.Value("msg"))});
    });
}

// Makes one row for each rule counter of a line, all under the line's time, so that grouping by
// the first column gathers them. The totals form a group of their own named "TOTAL".
void BuildCount(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, false}, {2319, false}, {2445, false}});
    table.GroupedByFirst = true;
    TStatisticsTotals totals;
    const size_t done = ForEachLine(lines, step, [&](const TLine& line) {
        if (line.IsTimeReset()) {
            table.Rows.push_back({line.DateTime(), TimeResetText(), TimeResetExplanation()});
            return;
        }
        const std::string time = line.DateTime();
        // The line's first three items are passed over without a look at their keys.
        for (size_t item = 3; item < line.Items().size(); ++item) {
            const TLogItem& counter = line.Items()[item];
            // The word may stand anywhere in the key, but its case must match.
            if (counter.Key.find("Rule") == std::string_view::npos)
                continue;
            table.Rows.push_back({time, Text(counter.Key), std::to_string(WholeNumber(counter.Value))});
            // The totals keep a name's first value as it came, even a text that is no number,
            // which is why the "TOTAL" rows put each sum through WholeNumber once more.
            totals.AddToTotals(Text(counter.Key), Text(counter.Value));
        }
    });
    if (done > 0)
        for (const auto& [name, total] : totals.Entries())
            table.Rows.push_back({"TOTAL", name, std::to_string(WholeNumber(total))});
}

// Shows all counters from the sixth item on, not just the rules, each in the format of its kind.
void BuildFilterStat(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, false}, {2443, false}, {2444, false}});
    table.GroupedByFirst = true;
    TStatisticsTotals totals;
    const size_t done = ForEachLine(lines, step, [&](const TLine& line) {
        if (line.IsTimeReset())
            return;
        const std::string time = line.DateTime();
        for (size_t item = 5; item < line.Items().size(); ++item) {
            const TLogItem& counter = line.Items()[item];
            table.Rows.push_back({time, Text(counter.Key), CounterValue(counter.Key, counter.Value)});
            // The raw value is summed, not the formatted cell: a text with a size unit or percent
            // sign would count as 0.
            totals.AddToTotals(Text(counter.Key), Text(counter.Value));
        }
    });
    // The number of lines done is the divisor of the percentages below, so it must not be 0 there.
    if (done == 0)
        return;
    // The rules' totals come first and the other counters follow in a second loop, both in the
    // order the names first came.
    for (const auto& [name, total] : totals.Entries())
        if (name.starts_with("Rule"))
            table.Rows.push_back({"TOTAL", name, total});
    for (const auto& [name, total] : totals.Entries()) {
        if (name.starts_with("Rule"))
            continue;
        // Percentages cannot usefully be added up, so their sum is divided by the lines done,
        // dropping the fraction: 10 and 15 over two lines show "12 %".
        const std::string shown = CounterKind(name) == 2
                                      ? std::to_string(WholeNumber(total) / int64_t(done)) + " %"
                                      : CounterValue(name, total);
        table.Rows.push_back({"TOTAL", name, shown});
    }
}

void BuildSystem(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, true}, {2354, false}, {2324, false}, {2310, false}, {2314, false}, {2318, false}});
    ForEachLine(lines, step, [&](const TLine& line) {
        // A time reset keeps its place among the rows, with its explanation in the message column.
        if (line.IsTimeReset())
            table.Rows.push_back({line.DateTime(), TimeResetText(), TimeResetExplanation(), "", "", ""});
        else
            table.Rows.push_back({line.DateTime(), Text(line.Value("service")), Unquoted(line.Value("msg")),
                                  Text(line.Value("src")), Text(line.Value("dst")), Unquoted(line.Value("user"))});
    });
}

// The result text of an "error" value read as an integer; the value itself when it is not one.
std::string ResultText(std::string_view error, std::string (*text)(int))
{
    // ReadInteger is used rather than WholeNumber because 0 is a code like any other: a text that
    // is no number must show as itself, not as the result of code 0.
    int code = 0;
    return ReadInteger(error, code) ? text(code) : std::string(error);
}

void BuildVpn(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, true}, {2329, false}, {2355, false}, {2310, false}, {2314, false}, {2324, false},
                    {2318, false}, {2356, false}, {2357, false}, {2358, false}, {2359, false}, {2360, false},
                    {2361, false}, {2362, false}});
    // Columns 7 to 10, the two cookies and the two SPI values, are left out of the fitting.
    table.FittedColumns = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13};
    ForEachLine(lines, step, [&](const TLine& line) {
        // Starts with 14 empty texts, so a reset row that sets only the first three still has one
        // text per column.
        std::vector<std::string> row(14);
        row[0] = line.DateTime();
        if (line.IsTimeReset()) {
            row[1] = TimeResetText();
            row[2] = TimeResetExplanation();
        } else {
            // The list is complete before it replaces the row, so the time can be read from the
            // old row[0]. It must name all 14 values in column order.
            row = {row[0], ResultText(line.Value("error"), IpsecResultText), Text(line.Value("phase")),
                   Text(line.Either("srcname", "src")), Text(line.Either("dstname", "dst")),
                   Unquoted(line.Value("msg")), Unquoted(line.Value("user")), Text(line.Value("cookie_i")),
                   Text(line.Value("cookie_r")), Text(line.Value("spi_in")), Text(line.Value("spi_out")),
                   Text(line.Value("side")), Text(line.Value("localnet")), Text(line.Value("remotenet"))};
        }
        table.Rows.push_back(std::move(row));
    });
}

void BuildSslVpn(const std::vector<std::string>& lines, TStatisticsTable& table, const TStatisticsStep& step)
{
    Columns(table, {{2332, true}, {2329, false}, {2447, false}, {2310, false}, {2314, false}, {2324, false},
                    {2318, false}, {2330, false}});
    table.FittedColumns = {0, 1, 2, 3, 4, 5, 6, 7};
    ForEachLine(lines, step, [&](const TLine& line) {
        std::vector<std::string> row(8);
        row[0] = line.DateTime();
        if (line.IsTimeReset()) {
            row[1] = TimeResetText();
            row[2] = TimeResetExplanation();
        } else {
            // Follows the order of BuildVpn up to the user, except that column 2 holds the
            // destination port; the argument comes last.
            row = {row[0], ResultText(line.Value("error"), SslResultText), Text(line.Value("dstport")),
                   Text(line.Either("srcname", "src")), Unquoted(line.Either("dstname", "dst")),
                   Unquoted(line.Value("msg")), Unquoted(line.Value("user")), Unquoted(line.Value("arg"))};
        }
        table.Rows.push_back(std::move(row));
    });
}

} // namespace

void TStatisticsTotals::AddToTotals(const std::string& name, const std::string& value)
{
    // The size before the insertion is the position the new entry is about to get, so index_ and
    // entries_ must grow together. Names are told apart by case here, unlike in CounterKind.
    // Adding "5" and then "7" under one name leaves "12".
    const auto [found, added] = index_.try_emplace(name, entries_.size());
    if (added)
        entries_.emplace_back(name, value);
    else
        entries_[found->second].second = std::to_string(WholeNumber(entries_[found->second].second) + WholeNumber(value));
}

// Numbered rules such as "Rule7" are not in the list and get their plain format from the fallback.
int CounterKind(std::string_view counter)
{
    const TCounterDef* found = FindCounter(counter);
    return found ? found->Kind : 1;
}

// An empty result does not prove the name unknown, since some listed counters have an empty
// description. The text comes back untranslated.
std::string CounterDescription(std::string_view counter)
{
    const TCounterDef* found = FindCounter(counter);
    return found ? found->Description : std::string();
}

// Must name the same families as the switch in BuildStatistics.
bool HasStatisticsBuilder(TLog type)
{
    return type == tlServer || type == tlAuth || type == tlCount || type == tlFilterStat || type == tlSystem
           || type == tlVpn || type == tlX_Vpn;
}

bool BuildStatistics(TLog type, const std::vector<std::string>& lines, TStatisticsTable& table,
                     const TStatisticsStep& step, std::string& error)
{
    // Emptied before the family is checked, so an unsupported one leaves no rows of an earlier run
    // behind.
    table = TStatisticsTable();
    try {
        switch (type) {
        case tlServer: BuildServer(lines, table, step); break;
        case tlAuth: BuildAuth(lines, table, step); break;
        case tlCount: BuildCount(lines, table, step); break;
        case tlFilterStat: BuildFilterStat(lines, table, step); break;
        case tlSystem: BuildSystem(lines, table, step); break;
        case tlVpn: BuildVpn(lines, table, step); break;
        case tlX_Vpn: BuildSslVpn(lines, table, step); break;
        default: error = "No statistics for the log " + LogKey(type); return false;
        }
    } catch (const std::exception& failure) {
        // An exception thrown by the step ends here too; the rows added before it stay in the
        // table.
        error = failure.what();
        return false;
    }
    // A run stopped by the step also returns true, so the caller has to remember the stop itself.
    // The error text is left untouched on success.
    return true;
}

QColor StatisticsCellColour(TLog type, int column, const std::vector<std::string>& row, int rowIndex)
{
    // Tested before any column, so a time reset colours its whole row whatever the family.
    if (row.size() > 1 && row[1] == TimeResetText())
        return kWarning;
    // A column beyond the end of the row reads as an empty text.
    const std::string& text = size_t(column) < row.size() ? row[size_t(column)] : std::string();
    // Only these two results are coloured here; others keep the stripes. For tlX_Vpn below it is
    // the reverse: anything but "Success" is coloured.
    if (type == tlVpn && column == 1 && (text == "Error" || text == "Warning"))
        return text == "Error" ? kFailure : kWarning;
    if (type == tlX_Vpn && column == 1 && text != "Success")
        return text == "Authentication failed" ? kWarning : kFailure;
    // These are the columns where BuildServer and BuildAuth put the status text. A status that is
    // neither "ok" nor one of those named gets the warning colour.
    if (((type == tlServer && column == 5) || (type == tlAuth && column == 4)) && text != "ok")
        return text == "Failed" || text == "Auth failed" ? kFailure : text == "ReAuth" ? kReAuth : kWarning;
    return rowIndex % 2 ? kOddRow : QColor(Qt::white);
}

QString StatisticsCellText(TLog type, int column, const std::string& value)
{
    // The indexes are the message and user columns as the builders lay them out: for tlAuth, 1 is
    // the user and 5 the message.
    const bool decoded = (type == tlSystem && column == 2) || (type == tlAuth && (column == 1 || column == 5))
                         || (type == tlServer && (column == 2 || column == 6))
                         || ((type == tlX_Vpn || type == tlVpn) && (column == 5 || column == 6));
    return decoded ? DecodeUtf8Text(value) : AnsiToQString(value);
}
