#pragma once

// What the log grid shows in a cell for the raw values of a row: the text
// (words for codes, units for byte counts and durations, the time in the
// chosen time zone, decoded UTF-8), an icon of the resource image lists, a
// background colour and a hint.

#include "logdesk/data/LogModel.h"

#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The time display modes of the grid.
enum TTimeDisplay { tdAppliance = 0, tdStation = 1, tdGmt = 2 };

struct TLogRowContext {
    TLog Type = tlNone;
    TTimeDisplay TimeMode = tdAppliance;
    int StationOffset = 0;       // minutes
    bool DatabaseSource = false; // "recorded at" is stored in GMT
    // Minutes from GMT of the lines without a "timezone" of their own: the
    // offset the appliance of the source told at connection; none: unknown.
    std::optional<int> ApplianceOffset;
    // The row's raw value of a field; empty when it has none.
    std::function<std::string(std::string_view field)> Value;
    // The appliance name for an empty "Firewall Name" (appliance source).
    std::string ApplianceName;
};

enum class TIconList { None, Common, Hot };

struct TLogCellLook {
    std::string Text;
    TIconList Icons = TIconList::None;
    int Icon = -1;
    bool Centred = false;  // the icon alone, in the middle of the cell (link columns)
    QColor Background;     // invalid: the grid's own
    std::string Hint;      // the balloon shown over the cell
};

// The row was written when the appliance's clock was reset ("pri" is 10).
bool IsTimeResetRow(const TLogRowContext& row);
TLogCellLook RenderLogCell(std::string_view field, const TLogRowContext& row);
