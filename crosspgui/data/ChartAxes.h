#pragma once

#include <QString>
#include <QStringList>

class QCategoryAxis;

// How the axes of the history charts write their ticks. Each function is
// given the tick's value as text (a whole number without fraction) and
// returns the label drawn there.
using AxisLabel = QString (*)(const QString& tick);

namespace TimeAxis {
// Elapsed time of a tick (0 or a negative age in seconds): "2m5s", "45s";
// a tick that is not a whole number reads 0.
QString customizedLabel(const QString& tick);
} // namespace TimeAxis

namespace BitAxis {
// A number of bits in decimal units ("1,5 Kb"); a fraction is cut off.
QString customizedLabel(const QString& tick);
} // namespace BitAxis

namespace PercentAxis {
// "40 %"; a tick that is not a whole number reads 0.
QString customizedLabel(const QString& tick);
} // namespace PercentAxis

namespace ChartAxes {
// Puts labels on axis over min to max at a round step (at least 1), or at
// the step given, each the label function's text of its tick (the tick
// itself without one).
void rebuild(QCategoryAxis* axis, double min, double max, AxisLabel label, double step = 0);
// The labels rebuild puts on an axis over min to max at the step given (0: a
// round one), in order.
QStringList labels(double min, double max, AxisLabel label, double step = 0);
// The step of ticks over min to max: the given one (0: a round one), made
// wider (twice, or the next round step) until at most maxIntervals
// intervals remain; maxIntervals 0 or less leaves it as it is.
double fittingStep(double min, double max, double givenStep, int maxIntervals);
} // namespace ChartAxes
