#pragma once

#include <QString>

// The value axis of the dashboard's temperature chart.
namespace TemperatureAxis {
// "45°C"; a tick that is not a whole number reads 0.
QString customizedLabel(const QString& tick);
} // namespace TemperatureAxis
