/*
 * Turns an appliance's processor history into the points of one line of a diagram. loadSamples()
 * copies the published samples that lie between start and end, and data() computes each point from
 * that copy, which stays unchanged until a new range, refresh() or clientChanged() reloads it.
 */
#include "crosspgui/trafficviews/CPUStatsModel.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/trafficviews/ChartRoles.h"
#include "crosspgui/trafficviews/ClientStatsContainer.h"
#include "crosspgui/trafficviews/TrafficViews.h"

#include <QBrush>
#include <QColor>
#include <QPen>

namespace {

// Command set 8 counts the kernel's share inside the interrupt one.
constexpr int KernelInInterruptVersion = 8;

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
    : ClientDataModel(parent)
    , series(series)
{
}

void CPUStatsModel::setTimeRange(const QDateTime& newStart, const QDateTime& newEnd)
{
    if (newStart == start && newEnd == end)
        return;
    start = newStart;
    end = newEnd;
    refresh();
}

void CPUStatsModel::refresh()
{
    beginResetModel();
    loadSamples();
    endResetModel();
}

void CPUStatsModel::clientChanged()
{
    loadSamples();
}

void CPUStatsModel::loadSamples()
{
    samples.clear();
    const auto* stats = container() ? qobject_cast<ClientStatsContainer*>(container()->templateAt(TrafficViews::StatsRow))
                                    : nullptr;
    if (!stats)
        return;
    for (const CpuSample& sample : stats->stats().cpuHistory) {
        // Both ends of the range are included.
        if (start <= sample.time && sample.time <= end)
            samples.append(sample);
    }
}

// The series are running sums, so the lines stack: with interrupt 10, kernel 5 and user 20 they
// give 10, 15 and 35. The cast makes the addition 64-bit.
qint64 CPUStatsModel::valueOf(const CpuSample& sample) const
{
    switch (series) {
    case 0:
        return sample.interrupt;
    case 1:
        return qint64(sample.interrupt) + sample.kernel;
    default:
        // Here the kernel's share is already in the interrupt value, so the same sample gives 20 +
        // 10 = 30.
        if (commandVersion() == KernelInInterruptVersion)
            return qint64(sample.user) + sample.interrupt;
        return qint64(sample.user) + sample.interrupt + sample.kernel;
    }
}

int CPUStatsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(samples.size());
}

int CPUStatsModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant CPUStatsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= samples.size())
        return QString();
    const CpuSample& sample = samples.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Earlier samples get negative numbers: one taken 60 seconds before end is at -60, and one
        // taken at end is at 0.
        if (index.column() == 0)
            return int(-sample.time.secsTo(end));
        return valueOf(sample);
    case ChartRoles::DatasetPenRole:
        return QPen(seriesColor(series));
    case ChartRoles::DatasetBrushRole:
        return QBrush(seriesColor(series));
    default:
        return QVariant();
    }
}
