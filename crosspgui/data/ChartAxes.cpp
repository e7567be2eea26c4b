/*
 * Places the ticks of chart axes and writes their labels. Both rebuild and labels draw on
 * labelledTicks, so equal arguments give the same ticks and texts. Each tick reaches its label
 * function as C-locale text, which the functions here parse back into a number. The result of
 * fittingStep can be passed to either as the step.
 */
#include "crosspgui/data/ChartAxes.h"

#include "crosspgui/common/Formatters.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Ticks for about this many intervals.
constexpr double TickIntervals = 6.0;

// 1, 2 or 5 times a power of ten, the smallest not below span / intervals.
double roundStep(double span, double intervals = TickIntervals)
{
    const double raw = span / intervals;
    // Also catches an empty span before the logarithm; a step below 1 would repeat labels, as
    // tickText writes no decimals.
    if (raw <= 1.0)
        return 1.0;
    // A span of 300 over 6 intervals gives raw 50, magnitude 10 and step 50; raw 60 exceeds all
    // three factors and gives 100.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw)
            return factor * magnitude;
    }
    return 10.0 * magnitude;
}

QString tickText(double tick)
{
    return QLocale::c().toString(tick, 'f', 0);
}

// The ticks over min to max, step apart (0: a round step), each with its label.
std::vector<std::pair<double, QString>> labelledTicks(double min, double max, AxisLabel label, double givenStep)
{
    std::vector<std::pair<double, QString>> ticks;
    const double step = givenStep > 0 ? givenStep : roundStep(max - min);
    // Starts at the first multiple of step not below min: -130 with step 60 starts at -120. The
    // tolerance keeps a last tick that rounding pushed just past max.
    for (double tick = std::ceil(min / step) * step; tick <= max + step * 1e-9; tick += step) {
        const QString text = tickText(tick);
        ticks.emplace_back(tick, label ? label(text) : text);
    }
    return ticks;
}

} // namespace

QString TimeAxis::customizedLabel(const QString& tick)
{
    const int seconds = std::abs(tick.toInt());
    if (seconds >= 60)
        return QCoreApplication::translate("QObject", "%1m%2s", "Axis label").arg(seconds / 60).arg(seconds % 60);
    return QCoreApplication::translate("QObject", "%1s", "Axis labels").arg(seconds);
}

QString BitAxis::customizedLabel(const QString& tick)
{
    bool ok = false;
    const quint64 bits = tick.toULongLong(&ok, 10);
    if (ok)
        return formatBits(bits);
    // Text that is no unsigned whole number, such as "1500.7", is read as a double and cut to
    // 1500.
    return formatBits(quint64(qint64(QLocale::c().toDouble(tick))));
}

QString PercentAxis::customizedLabel(const QString& tick)
{
    return QCoreApplication::translate("QObject", "%1 %", "Axis labels").arg(tick.toInt());
}


void ChartAxes::rebuild(QCategoryAxis* axis, double min, double max, AxisLabel label, double givenStep)
{
    // Old categories must go first, because QCategoryAxis accepts only unique labels with rising
    // end values.
    for (const QString& old : axis->categoriesLabels())
        axis->remove(old);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(min);
    axis->setRange(min, max);
    for (const auto& [tick, text] : labelledTicks(min, max, label, givenStep))
        axis->append(text, tick);
}

QStringList ChartAxes::labels(double min, double max, AxisLabel label, double givenStep)
{
    QStringList texts;
    for (const auto& tick : labelledTicks(min, max, label, givenStep))
        texts.append(tick.second);
    return texts;
}

double ChartAxes::fittingStep(double min, double max, double givenStep, int maxIntervals)
{
    const double span = max - min;
    double step = givenStep > 0 ? givenStep : roundStep(span);
    if (maxIntervals <= 0 || span <= 0)
        return step;
    // A span of 3600 has a round step of 1000; a limit of 3 intervals raises it to 2000.
    if (givenStep <= 0)
        return std::max(step, roundStep(span, maxIntervals));
    // Doubling keeps every tick a multiple of the given step: 60 over a span of 3600 with at most
    // 10 intervals becomes 120, 240, then 480.
    while (span / step > maxIntervals + 1e-9)
        step *= 2;
    return step;
}
