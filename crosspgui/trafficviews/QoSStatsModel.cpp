/*
 * Serves the throughput history of one queue in one direction as chart points. refresh() copies
 * the histories of the current time window into a snapshot, and rows holds the number of samples
 * the chosen queue has in it. Changing the queue only looks up the same snapshot again, and
 * changing the direction only selects another field of each sample.
 */
#include "crosspgui/trafficviews/QoSStatsModel.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QPen>

QoSStatsModel::QoSStatsModel(QObject* parent)
    : HistoryChartModel(parent)
{
}

int QoSStatsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

int QoSStatsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

void QoSStatsModel::setMode(int value)
{
    if (value == direction)
        return;
    beginResetModel();
    direction = value;
    endResetModel();
}

void QoSStatsModel::setQueueName(const QString& value)
{
    if (value.toUpper() == name.toUpper())
        return;
    beginResetModel();
    name = value;
    // Counted after the name is set, because samplesOfQueue looks up the current name, and inside
    // the reset, so views never see a row count of the old queue.
    rows = samplesOfQueue();
    endResetModel();
}

// Without a container the snapshot becomes empty and the row count drops to 0.
void QoSStatsModel::refresh()
{
    const auto* qos
        = templateOf<const ClientQoSContainer>(container(), TrafficViews::QoSRow);
    snapshot = qos ? qos->qos().statsBetween(windowStart(), windowEnd()) : MonQoS::Histories();
    rows = samplesOfQueue();
}

int QoSStatsModel::samplesOfQueue() const
{
    const auto found = snapshot.constFind(name);
    return found == snapshot.cend() ? 0 : int(found->size());
}

QVariant QoSStatsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows)
        return QString();
    switch (role) {
    case Qt::DisplayRole: {
        const MonQoS::History history = snapshot.value(name);
        if (index.row() >= history.size())
            return QVariant();
        const MonQoS::Sample& sample = history.at(index.row());
        // Column 0 is the sample's age and column 1 its throughput, so a sample forms one point of
        // the chart.
        if (index.column() % 2 == 0)
            return int(ageOf(sample.time));
        if (direction == Outgoing)
            return qint64(sample.values.throughputOut);
        if (direction == Incoming)
            return qint64(sample.values.throughputIn);
        return QVariant();
    }
    // The two directions are drawn differently so that both stay visible in one chart: incoming is
    // a blue line with no area, outgoing has no outline and shows through its brush.
    case ChartRoles::DatasetPenRole:
        if (direction == Incoming)
            return QPen(Qt::blue);
        return direction == Outgoing ? QPen(Qt::NoPen) : QPen();
    case ChartRoles::DatasetBrushRole:
        return seriesBrush();
    case ChartRoles::AreaRole:
        return direction == Outgoing ? QVariant() : QVariant(false);
    default:
        return QVariant();
    }
}
