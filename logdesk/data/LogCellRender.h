#pragma once

// What the log grid shows in a cell for the raw values of a row: the text
// (words for codes, units for byte counts and durations, the time in the
// chosen time zone, decoded UTF-8), an icon of the resource image lists, a
// background colour and a hint.

#include "logdesk/data/LogModel.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The row's raw values by field (LogFields index); the texts stay while
    // the row is rendered.
    const std::vector<std::string_view>* Values = nullptr;
    // The row's raw value of a field; empty when it has none.
    std::string_view Value(int field) const
    {
        return Values && static_cast<size_t>(field) < Values->size() ? (*Values)[static_cast<size_t>(field)]
                                                                     : std::string_view();
    }
    // The appliance name for an empty "Firewall Name" (appliance source).
    std::string ApplianceName;
};

// What the cells of one row have in common, read from the row once.
struct TLogRowFacts {
    // The row was written when the appliance's clock was reset ("pri" is 10).
    bool TimeReset = false;
    // The row's own "timezone" value (signed hhmm); none when it has none.
    std::optional<long long> Zone;
    // In station time and GMT, the row's date and time moved from the row's
    // offset to the one shown; invalid otherwise, or when the row's offset
    // is unknown or its time unreadable.
    QDateTime ShownTime;
    // ShownTime as LogTimeText writes it.
    std::string ShownTimeText;
    // What every cell of the row shows over its own look: the background
    // (invalid: the grid's own) and the hint of a time reset.
    QColor Background;
    std::string Hint;
};
TLogRowFacts LogRowFacts(const TLogRowContext& row);
// The same written over facts, whose strings' room serves again.
void LogRowFacts(const TLogRowContext& row, TLogRowFacts& facts);

enum class TIconList { None, Common, Hot };

struct TLogCellLook {
    // The shown text in the 8-bit code page, or in UTF-8 (Utf8) for a text
    // of the appliance decoded from UTF-8, which keeps every character.
    std::string Text;
    bool Utf8 = false;
    TIconList Icons = TIconList::None;
    int Icon = -1;
    bool Centred = false;  // the icon alone, in the middle of the cell (link columns)
    QColor Background;     // invalid: the grid's own
    std::string Hint;      // the balloon shown over the cell

    // The text as the grid shows it.
    QString ShownText() const;
};

// How the cells of a field (LogFields index) are made, the same in every row:
// the row's value trimmed (Plain), the same decoded when in UTF-8 (Utf8), or
// by the field's own rule (Special).
enum class TLogCellKind { Plain, Utf8, Special };
TLogCellKind LogCellKind(int field);
// The value without the blanks at its ends.
std::string_view TrimLogValueEnds(std::string_view value);
// The value trimmed of blanks at both ends, as a plain cell shows it.
inline std::string_view TrimmedLogValue(std::string_view value)
{
    // Most values have nothing to trim.
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; };
    return value.empty() || (plain(value.front()) && plain(value.back())) ? value : TrimLogValueEnds(value);
}

// The cell of the field (LogFields index) of the row; facts: those of the same row.
TLogCellLook RenderLogCell(int field, const TLogRowContext& row, const TLogRowFacts& facts);
// The same written over look, whose strings' room serves again.
void RenderLogCell(int field, const TLogRowContext& row, const TLogRowFacts& facts, TLogCellLook& look);
TLogCellLook RenderLogCell(int field, const TLogRowContext& row);
