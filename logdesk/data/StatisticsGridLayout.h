#pragma once

// The grid of the statistics and service logs of the log database: the
// built-in column layout of each kind, the layouts kept in the settings,
// the captions every load applies, the ORDER BY of the sorted columns, what
// a cell shows and the WELF text of a row.

#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogOrderBy.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TStatColumn {
    std::string Name;  // the column's own name ("ColMsg", "error", ...)
    std::string Field; // the database column
    std::string Caption;
    int Band = 0;
    bool Shown = true;
    bool Memo = false; // a long text
    int Width = 0;     // 0: fitted to the content
};

struct TStatGridLayout {
    std::string Name;                // "dxDBGridLayoutCount", ...
    TLog Kind = tlNone;              // none for the translation statistics
    std::vector<std::string> Bands;  // one band without caption when the kind has none
    std::vector<TStatColumn> Columns; // in display order
    const TStatColumn* Column(std::string_view name) const;
};

// The eight built-in layouts (count, filter statistics, authentication,
// server, system, IPsec VPN, SSL VPN, translation statistics).
const std::vector<TStatGridLayout>& BuiltInStatLayouts();
// The built-in layout of a kind; none for kinds without one.
std::optional<TStatGridLayout> BuiltInStatLayout(TLog kind);

// The caption of the caption table for a column name (the name, or "Col"
// followed by it, without regard to case); none when the table has no entry.
std::optional<std::string> StatCaptionOf(std::string_view name);
void ApplyStatCaptions(TStatGridLayout& layout);

// The layout of a kind with what the settings keep of it (order, widths,
// visibility of the built-in columns); the built-in layout when nothing is
// kept or what is kept cannot be read. Captions are applied.
std::optional<TStatGridLayout> LoadStatLayout(TLog kind);
void SaveStatLayout(const TStatGridLayout& layout);
// The built-in layouts of the server, count, filter statistics and
// authentication kinds, with the appliance column hidden, saved in that
// order; the kind saved last (authentication).
TLog ResetStatLayouts();

// " ORDER BY ..." for the sorted columns in order: each field the open
// selection holds (known), written as the kind's column expression, then
// " DESC" when descending; empty when none takes part.
std::string BuildStatOrderBy(TLog kind, const std::vector<TSortColumn>& sorted,
                             const std::function<bool(std::string_view field)>& known);

// A cell as the grid shows it.
struct TStatRowContext {
    TLog Kind = tlNone;
    TTimeDisplay TimeMode = tdAppliance;
    int StationOffset = 0;       // minutes
    bool DatabaseSource = true;  // "Log_Time" is stored in GMT
    // The row's value of a field; none when null.
    std::function<std::optional<std::string>(std::string_view field)> Value;
};
struct TStatCellLook {
    QString Text; // the user and message texts decoded from UTF-8
    QColor Background; // invalid: the grid's own
};
TStatCellLook RenderStatCell(const TStatColumn& column, const TStatRowContext& row);
