#pragma once

// What the log grid shows of each log family: its bands and, in order, its
// columns with their band, width and whether they are shown. The base
// layout, the default layouts of eight families, and the layout of a family
// kept in the settings ("\Software\Tavrik\Logdesk\Grille\Log" followed by
// the family's key) in a form of our own.

#include "logdesk/data/LogModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kLogBandCount = 13;

struct TLogColumnLayout {
    std::string Field;
    int Band = 0;
    bool Shown = true;
    int Width = 0; // 0: fitted to the content
};

struct TLogGridLayout {
    std::vector<bool> BandShown = std::vector<bool>(kLogBandCount, true);
    std::vector<TLogColumnLayout> Columns; // in display order
    std::vector<std::string> Grouped; // the fields the rows are grouped by, outer level first
    // The column of the field; none.
    const TLogColumnLayout* Column(std::string_view field) const;
    TLogColumnLayout* Column(std::string_view field);
    // Shown, and its band shown.
    bool IsVisible(std::string_view field) const;
};

// "Lines - date", "Interface", ... "Content policy".
const std::vector<std::string>& LogBandCaptions();
// Every column in its design band, shown unless hidden before any layout.
TLogGridLayout DesignLayout();
TLogGridLayout BaseLayout();
// The families with a default layout: SMTP, Pop3, FTP, SSL, Connection, Alarm, Filter, Veyrac.
const std::vector<TLog>& FamiliesWithDefaultLayout();
// The base layout with the family's changes (the base layout for the others).
TLogGridLayout DefaultLayout(TLog type);

// "\Software\Tavrik\Logdesk\Grille\Log" followed by the family's key.
std::string LogLayoutKey(TLog type);
bool LogLayoutExists(TLog type);
void SaveLogLayout(TLog type, const TLogGridLayout& layout);
// None when the family has no saved layout or it cannot be read; columns the
// saved form does not name keep their design state, at the end.
std::optional<TLogGridLayout> LoadLogLayout(TLog type);
// The default layout of each of the eight families that has none saved (all
// eight with force).
void ApplyDefaultLayouts(bool force);
