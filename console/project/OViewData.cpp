/*
 * Holds the window placement of a view and, for the flat view, its columns with their current and
 * default layout. Edges are stored, but SetBound and GetBound exchange left, top, width and height
 * under the numbers 0 to 3. The flat view's constructor builds the column set once; the setters
 * then change current values by column name, and Reset brings back default bounds and columns.
 */
#include "console/project/OViewData.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <array>

std::string WindowStateToStr(TViewWindowState state)
{
    static constexpr std::array<std::string_view, 3> names{"wsNormal", "wsMinimized", "wsMaximized"};
    // The names stand in the order of the enum values, and at() throws for a state beyond the
    // third.
    return std::string(names.at(state));
}

TViewWindowState StrToWindowState(std::string_view text)
{
    // Tries the states through WindowStateToStr, so both directions share one table; unknown or
    // empty text ends as wsNormal.
    for (uint8_t state = wsNormal; state <= wsMaximized; ++state)
        if (SameText(text, WindowStateToStr(static_cast<TViewWindowState>(state))))
            return static_cast<TViewWindowState>(state);
    return wsNormal;
}

TViewData::TViewData(TViewType kind)
    : kind_(kind)
{
    // Sets the bounds alone: a derived class's columns do not exist yet while the base is being
    // constructed.
    TViewData::Reset();
}

void TViewData::Reset()
{
    const TViewBounds bounds = DefaultViewBounds(kind_);
    Left = bounds.Left;
    Top = bounds.Top;
    Right = bounds.Right;
    Bottom = bounds.Bottom;
    WindowState = bounds.State;
}

void TViewData::SetBound(int which, int32_t value)
{
    switch (which) {
    case 0:
        Left = value;
        break;
    case 1:
        Top = value;
        break;
    case 2:
        // Turns a width into a right edge, so Left must be set first. With Left 10, a width of 300
        // gives Right 310; with Left -1 the edge is 300 itself. Height and Top work the same way
        // below.
        Right = Left < 0 ? value : Left + value;
        break;
    case 3:
        Bottom = Top < 0 ? value : Top + value;
        break;
    default:
        break;
    }
}

int32_t TViewData::GetBound(int which) const
{
    switch (which) {
    case 0:
        return Left;
    case 1:
        return Top;
    case 2:
        // Reverses SetBound: 310 - 10 gives 300, and for a negative Left 300 - 0 gives 300 again.
        // Changing Left alone afterwards changes the width reported here.
        return Right - std::max(0, Left);
    case 3:
        return Bottom - std::max(0, Top);
    default:
        return 0;
    }
}

TFlatViewData::TFlatViewData()
    : TViewData(vtFlat)
{
    struct Column {
        const char* name;
        int32_t message;
        bool visible;
        int32_t width;
    };
    static constexpr Column columns[] = {
        {"Enabled", 1434, true, 50},    {"Status", 1830, true, 48},     {"Name", 909, true, 100},
        {"Address", 1435, true, 100},   {"Model", 1436, true, 60},      {"CurrentVersion", 1437, true, 95},
        {"BackupVersion", 1474, true, 97}, {"Serial", 871, true, 120},  {"Login", 1438, true, 70},
        {"Password", 1442, true, 60},   {"Comment", 1443, true, 200},   {"Company", 1444, false, 70},
        {"Location", 1445, false, 100}, {"Zipcode", 1446, false, 50},   {"City", 1447, false, 70},
        {"Country", 1448, false, 70},   {"Firstname", 1449, false, 70}, {"Lastname", 1450, false, 70},
        {"Email", 1451, false, 70},
    };
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    int32_t index = 0;
    // The running index follows the table order, so moving a row changes the default position of
    // the columns after it. The 19 rows take 0 to 18.
    for (const Column& c : columns)
        AddColumn(c.name, messages.GetMessage(c.message), c.visible, index++, c.width, -1);
    // Continues the same index, giving the three custom columns 19 to 21; just the first is
    // visible by default.
    for (int custom = 1; custom <= 3; ++custom)
        AddColumn("Custom" + std::to_string(custom), messages.GetMessage(1066) + " " + std::to_string(custom),
                  custom == 1, index++, 84, -1);
}

void TFlatViewData::Reset()
{
    TViewData::Reset();
    ResetColumns();
}

void TFlatViewData::AddColumn(const std::string& name, const std::string& caption, bool visible, int32_t index,
                              int32_t width, int32_t groupIndex)
{
    // Stores the four layout values twice, as current and as default, so a new column starts in
    // its reset state. A name already present keeps its column unchanged.
    if (!FindColumn(name))
        columns_.push_back({name, caption, visible, width, index, groupIndex, visible, width, index, groupIndex});
}

TColumnData* TFlatViewData::FindColumn(std::string_view name)
{
    for (TColumnData& column : columns_)
        if (SameText(column.Name, name))
            return &column;
    return nullptr;
}

void TFlatViewData::SetColumnVisible(std::string_view name, bool value)
{
    // A name without a column is ignored, here and in the three setters that follow.
    if (TColumnData* column = FindColumn(name))
        column->ColVisible = value;
}

void TFlatViewData::SetColumnWidth(std::string_view name, int32_t value)
{
    if (TColumnData* column = FindColumn(name))
        column->ColWidth = value;
}

void TFlatViewData::SetColumnIndex(std::string_view name, int32_t value)
{
    if (TColumnData* column = FindColumn(name))
        column->ColIndex = value;
}

void TFlatViewData::SetColumnGroupIndex(std::string_view name, int32_t value)
{
    if (TColumnData* column = FindColumn(name))
        column->ColGroupIndex = value;
}

void TFlatViewData::ResetColumns()
{
    // Restores layout values in place; no column is added or removed, and names and captions stay.
    for (TColumnData& column : columns_) {
        column.ColVisible = column.DefaultVisible;
        column.ColWidth = column.DefaultWidth;
        column.ColIndex = column.DefaultIndex;
        column.ColGroupIndex = column.DefaultGroupIndex;
    }
}
