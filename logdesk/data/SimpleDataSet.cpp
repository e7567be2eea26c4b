/*
 * Turns log lines or database values into rows whose fields are spans, an offset and a length into
 * the row's own text, so that looking up a value copies nothing. FastLoad parses lines through
 * ParseRow and appends the rows, AddRow builds a row from field values, and TakeRows moves in the
 * rows of a set filled elsewhere. Value and RowValues read the spans back, and Sort reorders the
 * rows. The views handed out point into the rows and hold only until the rows change; Restamp
 * marks such a change for readers that keep results.
 */
#include "logdesk/data/SimpleDataSet.h"

#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <unordered_map>
#include <strings.h>

namespace {

constexpr int kProgressStep = 500;

int FieldOfKey(std::string_view key)
{
    // The keys as the appliance writes them, found without a copy; others
    // without regard to case. The line's time-zone key is "tz".
    static const std::unordered_map<std::string_view, int> exact = [] {
        // The map's views point into the names in LogFields, so that list must outlive the map.
        std::unordered_map<std::string_view, int> made;
        const auto& fields = LogFields();
        for (size_t i = 0; i < fields.size(); ++i)
            made.emplace(fields[i].Name, static_cast<int>(i));
        made.emplace("tz", LogFieldIndex("timezone"));
        return made;
    }();
    const auto it = exact.find(key);
    const int field = it != exact.end() ? it->second
                      : key.size() == 2 && strncasecmp(key.data(), "tz", 2) == 0 ? LogFieldIndex("timezone")
                                                                                 : LogFieldIndex(key);
    // A link column takes no value of a line.
    return field >= 0 && LogFields()[static_cast<size_t>(field)].Data ? field : -1;
}

} // namespace

void TSimpleDataSet::Restamp()
{
    // One counter serves all data sets, so no two share a stamp; counting up first makes the
    // lowest stamp 1.
    static std::atomic<uint64_t> stamps{0};
    stamp_ = ++stamps;
}

TSimpleDataSet::TRow TSimpleDataSet::ParseRow(std::string line, int64_t number)
{
    static const int dateField = LogFieldIndex("date");
    static const int timeField = LogFieldIndex("time");
    static const int stampField = LogFieldIndex("Log_Time");
    static const int lineField = LogFieldIndex("line");
    TRow row;
    row.Line = number;
    // The text is moved in before it is split, because add turns the address of a value into an
    // offset from row.Text. Offsets stay right when the row itself is moved later; pointers into a
    // short string would not.
    row.Text = std::move(line);
    // Indexed without a bounds check, so field indices must stay below 256.
    std::bitset<256> seen;
    auto add = [&](int field, std::string_view value) {
        row.Spans.push_back({static_cast<uint16_t>(field), static_cast<uint32_t>(value.data() - row.Text.data()),
                             static_cast<uint32_t>(value.size())});
    };
    for (const TLogItem& item : SplitLogLine(row.Text)) {
        // A time item fills three fields: from "YYYY-MM-DD hh:mm:ss" Log_Time gets the whole text,
        // date the first 10 characters and time the 8 from position 11. A value of 11 characters
        // or fewer gives no time span.
        if (item.Key.size() == 4 && strncasecmp(item.Key.data(), "time", 4) == 0) {
            if (seen[static_cast<size_t>(stampField)])
                continue;
            // Marking all three as seen drops a date item that comes later in the line.
            seen[static_cast<size_t>(stampField)] = seen[static_cast<size_t>(dateField)] =
                seen[static_cast<size_t>(timeField)] = true;
            add(stampField, item.Value);
            add(dateField, item.Value.substr(0, std::min<size_t>(10, item.Value.size())));
            if (item.Value.size() > 11)
                add(timeField, item.Value.substr(11, 8));
            continue;
        }
        const int field = FieldOfKey(item.Key);
        // The line number is the row's own.
        if (field < 0 || seen[static_cast<size_t>(field)] || field == lineField)
            continue;
        seen[static_cast<size_t>(field)] = true;
        add(field, item.Value);
    }
    return row;
}

int TSimpleDataSet::FastLoad(const std::vector<std::string>& lines, QDateTime& resumeTime, const TProgress& progress,
                             int64_t firstLine)
{
    // Rows are built aside, so a stop by progress leaves the rows, the stamp and resumeTime
    // untouched and sends no signal.
    std::vector<TRow> loaded;
    loaded.reserve(lines.size());
    static const int stampField = LogFieldIndex("Log_Time");
    const int64_t total = static_cast<int64_t>(lines.size());
    for (int64_t i = 0; i < total; ++i) {
        if (progress && i % kProgressStep == 0 && progress(i, total))
            return -1;
        // Numbering counts on from the rows already held: with 200 rows and firstLine 1, the first
        // new row is 201.
        loaded.push_back(ParseRow(lines[static_cast<size_t>(i)], static_cast<int64_t>(rows_.size()) + i + firstLine));
    }
    // The last line that has a readable time.
    resumeTime = QDateTime();
    // Walks back from the end until a stamp can be read, passing over rows with no stamp or an
    // unreadable one.
    for (auto row = loaded.rbegin(); row != loaded.rend() && !resumeTime.isValid(); ++row)
        for (const TSpan& span : row->Spans)
            if (span.Field == stampField) {
                const QDateTime time = ParseLogTime(std::string_view(row->Text).substr(span.Offset, span.Length));
                if (time.isValid())
                    resumeTime = time.addSecs(1);
                break;
            }
    emit AboutToChange();
    rows_.insert(rows_.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
    // Stamped before Changed is sent, so a receiver that compares stamps already sees the new one.
    Restamp();
    emit Changed();
    return static_cast<int>(loaded.size());
}

void TSimpleDataSet::Clear()
{
    emit AboutToChange();
    rows_.clear();
    Restamp();
    emit Changed();
}

void TSimpleDataSet::TakeRows(TSimpleDataSet& loaded)
{
    emit AboutToChange();
    rows_ = std::move(loaded.rows_);
    // A moved-from vector has no promised content, so it is emptied explicitly. Both sets get a
    // new stamp, but only the receiving one signals.
    loaded.rows_.clear();
    loaded.Restamp();
    Restamp();
    emit Changed();
}

void TSimpleDataSet::AddRow(const std::vector<std::pair<int, std::string>>& values)
{
    TRow row;
    row.Line = static_cast<int64_t>(rows_.size()) + 1;
    size_t length = 0;
    for (const auto& [field, value] : values)
        length += value.size() + 1;
    row.Text.reserve(length);
    for (const auto& [field, value] : values) {
        if (field < 0 || field >= static_cast<int>(LogFields().size()))
            continue;
        if (!row.Text.empty())
            row.Text += ' ';
        // The offset is taken after the space and before the value: "abc" and "de" give the text
        // "abc de" with spans at 0 (length 3) and 4 (length 2).
        row.Spans.push_back({static_cast<uint16_t>(field), static_cast<uint32_t>(row.Text.size()),
                             static_cast<uint32_t>(value.size())});
        row.Text += value;
    }
    rows_.push_back(std::move(row));
    Restamp();
}

// The row is not checked and must lie within RowCount(); a field without a span gives an empty
// view.
std::string_view TSimpleDataSet::Value(int row, int field) const
{
    const TRow& r = rows_[static_cast<size_t>(row)];
    for (const TSpan& span : r.Spans)
        if (span.Field == field)
            return std::string_view(r.Text).substr(span.Offset, span.Length);
    return {};
}

void TSimpleDataSet::RowValues(int row, std::vector<std::string_view>& values) const
{
    static const size_t fields = LogFields().size();
    values.assign(fields, std::string_view());
    const TRow& r = rows_[static_cast<size_t>(row)];
    // The first span of a field holds, as Value finds it; spans lie within the row's text.
    for (auto span = r.Spans.rbegin(); span != r.Spans.rend(); ++span)
        if (span->Field < fields)
            values[span->Field] = std::string_view(r.Text.data() + span->Offset, span->Length);
}

// Rows read from lines have no line span, since ParseRow skips that key, so their own number is
// shown. A database row shows the line value it came with, unless that is empty.
std::string TSimpleDataSet::ValueText(int row, int field) const
{
    static const int lineField = LogFieldIndex("line");
    const std::string_view value = Value(row, field);
    if (field == lineField && value.empty())
        return std::to_string(rows_[static_cast<size_t>(row)].Line);
    return std::string(value);
}

// Compares texts row by row, so a row numbered 7 is found by "7" but not by "07"; among duplicates
// the first row wins.
int TSimpleDataSet::RowOfLine(std::string_view line) const
{
    static const int lineField = LogFieldIndex("line");
    for (int row = 0; row < RowCount(); ++row)
        if (ValueText(row, lineField) == line)
            return row;
    return -1;
}

void TSimpleDataSet::Sort(int field, bool ascending)
{
    if (field < 0 || field >= static_cast<int>(LogFields().size()))
        return;
    static const int lineField = LogFieldIndex("line");
    const bool number = LogFields()[static_cast<size_t>(field)].Kind == TFieldKind::Number;
    // The sort moves indices, with the keys read once beforehand; the rows themselves are moved
    // once, at the end.
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (number) {
        std::vector<double> keys(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i) {
            const std::string_view value = Value(static_cast<int>(i), field);
            keys[i] = field == lineField && value.empty() ? static_cast<double>(rows_[i].Line) : LogNumber(value);
        }
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Descending swaps the operands rather than negating the test, so equal keys stay
            // equal and keep their order: of the keys 2, 1, 2 the first 2 still precedes the
            // other.
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        // These keys are views into the rows' texts, so no row may be moved until the sort is
        // done.
        std::vector<std::string_view> keys(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i)
            keys[i] = Value(static_cast<int>(i), field);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    }
    std::vector<TRow> sorted;
    sorted.reserve(rows_.size());
    for (size_t index : order)
        sorted.push_back(std::move(rows_[index]));
    emit AboutToChange();
    rows_ = std::move(sorted);
    Restamp();
    emit Changed();
}

// Types below zero or above tlNone share the tlNone table. Tables are held by pointer and never
// replaced, so a returned reference stays good as long as this list lives.
TSimpleDataSet& TListOfMemTable::Of(TLog type)
{
    const size_t index = static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type);
    if (!tables_[index])
        tables_[index] = std::make_unique<TSimpleDataSet>(static_cast<TLog>(index));
    return *tables_[index];
}
