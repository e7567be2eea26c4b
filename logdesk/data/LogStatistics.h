#pragma once

// The statistics of fetched log lines: for each statistics family one
// builder that turns the lines into the rows of a table of up to 14 columns
// (one row per line, per counter or per rule), with totals for the counting
// families, and the colours of its cells.

#include "logdesk/data/LogModel.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TStatisticsColumn {
    std::string Caption;
    bool DateTime = false; // the values are date-times ("yyyy-MM-dd hh:mm:ss"), else texts
};

struct TStatisticsTable {
    std::vector<TStatisticsColumn> Columns;
    std::vector<std::vector<std::string>> Rows; // one text per column
    // The rows are grouped by the first column, which is hidden and stays first.
    bool GroupedByFirst = false;
    // The columns sized to their content (indexes from 0).
    std::vector<int> FittedColumns;
};

// Called after each line with the number of lines done and of all lines;
// true stops the builder after that line (the wait window's Cancel).
using TStatisticsStep = std::function<bool(int64_t done, int64_t total)>;

// The families that have a builder: tlServer, tlAuth, tlCount, tlFilterStat,
// tlSystem, tlVpn and tlX_Vpn.
bool HasStatisticsBuilder(TLog type);
// The family's builder on the lines; the table is filled anew. A stopped or
// failed builder keeps the rows built so far (the totals of a counting family
// then cover the lines done); false when it failed, with the reason.
bool BuildStatistics(TLog type, const std::vector<std::string>& lines, TStatisticsTable& table,
                     const TStatisticsStep& step, std::string& error);

// Name=value sums in the order each name came first. A value is added as a
// 64-bit whole number (a text that is not one counts as 0); the first value
// of a name is kept as it is.
class TStatisticsTotals {
public:
    void AddToTotals(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t> index_; // the entry of each name
};

// The display kind of a filter-statistics counter (compared without regard
// to case): 0 a byte quantity, 1 a plain number (also for an unknown name), 2 a percentage.
int CounterKind(std::string_view counter);
// Its description; empty for an unknown name.
std::string CounterDescription(std::string_view counter);

// The background of a cell of the family's table (column from 0; the row
// index decides the stripes): the status and result colours and the
// clock-reset rows; white or RGB(240, 240, 240) otherwise.
QColor StatisticsCellColour(TLog type, int column, const std::vector<std::string>& row, int rowIndex);
// The text shown: decoded from UTF-8 in the message and user columns, from
// the code page in the others.
QString StatisticsCellText(TLog type, int column, const std::string& value);
