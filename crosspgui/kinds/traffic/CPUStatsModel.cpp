/*
 * Serves one processor load curve to a chart. Column 0 gives the sample's age, other columns the
 * value, and the series number fixed at construction selects both the sum and the colour.
 */
#include "crosspgui/kinds/traffic/CPUStatsModel.h"

#include "crosspgui/data/ChartRoles.h"

#include <QBrush>
#include <QColor>
#include <QPen>

namespace {

// Command set 8 counts the kernel's share inside the interrupt one.
constexpr int KernelInInterruptVersion = 8;

// Numbers other than 0 and 1 fall to the default, as they do in valueOf, so colour and value stay
// matched.
QColor seriesColor(int series)
{
    switch (series) {
    case 0:
        return Qt::green;
    case 1:
        return Qt::red;
    default:
        return Qt::blue;
    }
}

} // namespace

CPUStatsModel::CPUStatsModel(QObject* parent, int series)
    : StatsWindowModel(parent)
    , series(series)
{
}

qint64 CPUStatsModel::valueOf(const CpuSample& sample) const
{
    switch (series) {
    case 0:
        return sample.interrupt;
    case 1:
        // Widening the first operand makes the addition run in 64 bits.
        return qint64(sample.interrupt) + sample.kernel;
    default:
        // Adding the kernel share here would count it twice. With user 20, interrupt 10 and kernel
        // 5, set 8 gives 30 and any other set 35.
        if (commandVersion() == KernelInInterruptVersion)
            return qint64(sample.user) + sample.interrupt;
        return qint64(sample.user) + sample.interrupt + sample.kernel;
    }
}

QVariant CPUStatsModel::data(const QModelIndex& index, int role) const
{
    const CpuSample* sample = sampleAt(index);
    if (!sample)
        return QString();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return ageOf(*sample);
        return valueOf(*sample);
    case ChartRoles::DatasetPenRole:
        return QPen(seriesColor(series));
    case ChartRoles::DatasetBrushRole:
        return QBrush(seriesColor(series));
    default:
        return QVariant();
    }
}
