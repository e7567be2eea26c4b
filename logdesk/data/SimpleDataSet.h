#pragma once

// The in-memory data set of a log grid: one row per log line, the values of
// the row's fields kept as ranges of the row's own text, sortable by any
// field; TListOfMemTable holds one per log family. Whoever shows the rows
// follows AboutToChange and Changed, which surround every change of rows
// (Clear, FastLoad, TakeRows, Sort).

#include "logdesk/data/LogModel.h"

#include <QDateTime>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSimpleDataSet : public QObject {
    Q_OBJECT
public:
    // Called every few hundred rows while lines load; true stops the load.
    using TProgress = std::function<bool(int64_t position, int64_t maximum)>;

    explicit TSimpleDataSet(TLog type = tlNone) : type_(type) { Restamp(); }

    TLog Type() const { return type_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Empties the data set (InitSimpleDataSet).
    void Clear();
    // Another number after every change of the rows, never given to another
    // data set: what was read from the rows still holds while it stays.
    uint64_t Stamp() const { return stamp_; }

    // Adds the lines as rows numbered from firstLine in their order; the
    // number of rows added, or -1 when progress stopped the load (the data
    // set is then left as it was). resumeTime: one second after the time of
    // the last line (where the next page starts); invalid when no line has a time.
    int FastLoad(const std::vector<std::string>& lines, QDateTime& resumeTime, const TProgress& progress = {},
                 int64_t firstLine = 1);
    // A row of field values (a database row); values of fields the model
    // does not know are dropped. For a data set being built: no signal.
    void AddRow(const std::vector<std::pair<int, std::string>>& values);
    // The rows of a data set built aside replace the rows (loaded is left empty).
    void TakeRows(TSimpleDataSet& loaded);

    // The value of a field (LogFields index) of a row; empty when absent.
    std::string_view Value(int row, int field) const;
    std::string ValueText(int row, int field) const;
    // Every value of a row at once, by field: values[field] (empty when
    // absent); values is sized to the fields of the log model.
    void RowValues(int row, std::vector<std::string_view>& values) const;
    // The line a row was read from (for database rows, the values joined).
    const std::string& RowText(int row) const { return rows_[static_cast<size_t>(row)].Text; }
    // The row whose "Line" value is the text; -1 when none.
    int RowOfLine(std::string_view line) const;

    // Sorts the rows by the field (numbers by value, dates and texts as
    // text); equal rows keep their order (SortMySimpleDataSet).
    void Sort(int field, bool ascending);

signals:
    void AboutToChange();
    void Changed();

private:
    struct TSpan {
        uint16_t Field;
        uint32_t Offset;
        uint32_t Length;
    };
    struct TRow {
        std::string Text;
        std::vector<TSpan> Spans;
        int64_t Line = 0;
    };
    static TRow ParseRow(std::string line, int64_t number);
    void Restamp();

    TLog type_;
    uint64_t stamp_ = 0;
    std::vector<TRow> rows_;
};

// One in-memory data set per log family, made on first use.
class TListOfMemTable {
public:
    TSimpleDataSet& Of(TLog type);

private:
    std::array<std::unique_ptr<TSimpleDataSet>, kLogTypeCount> tables_;
};
