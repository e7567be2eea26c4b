#pragma once

#include <Qt>

// The roles by which a chart model styles its series: each series is a pair
// of columns (x, y), and the y column answers these for every row.
namespace ChartRoles {

// A QPen: the series' line (Qt::NoPen: no line).
constexpr int DatasetPenRole = Qt::UserRole + 1200;
// A QBrush: the colour of the series' area.
constexpr int DatasetBrushRole = Qt::UserRole + 1201;
// A bool: whether the series shows its area; no value: the diagram's own
// choice (areas shown).
constexpr int AreaRole = Qt::UserRole + 1202;

} // namespace ChartRoles
