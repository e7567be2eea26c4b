/*
 * Serves the samples of a time window as chart columns, from a snapshot. refresh() copies the
 * histories and colours out of the container, and data() reads just the copy, so the samples do
 * not change between refreshes. Chosen and highlighted interfaces are kept as asked for;
 * chooseDisplayed() narrows the choice to those the snapshot has. The copied samples are whole, so
 * a change of kind needs a reset but no new snapshot.
 */
#include "crosspgui/kinds/traffic/IfStatsModel.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QPen>

#include <algorithm>

IfStatsModel::IfStatsModel(int kind, QObject* parent)
    : HistoryChartModel(parent)
    , m_kind(kind)
{
}

int IfStatsModel::rowCount(const QModelIndex& parent) const
{
    // As long as the longest history in the snapshot, whether that interface is drawn or not.
    return parent.isValid() ? 0 : maxRows;
}

int IfStatsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2 * int(displayed.size());
}

void IfStatsModel::setInterfaces(const QStringList& keys)
{
    beginResetModel();
    requestedKeys = keys;
    chooseDisplayed();
    endResetModel();
}

void IfStatsModel::setHighlighted(const QStringList& keys)
{
    beginResetModel();
    highlightedKeys = keys;
    endResetModel();
}

void IfStatsModel::setKind(int kind)
{
    if (kind == m_kind)
        return;
    beginResetModel();
    m_kind = kind;
    endResetModel();
}

void IfStatsModel::refresh()
{
    const auto* interfaces = templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
    statsCopy = interfaces ? interfaces->interfaces().statsBetween(windowStart(), windowEnd()) : MonInterfaces::Histories();
    colours.clear();
    availableKeys = statsCopy.keys();
    std::sort(availableKeys.begin(), availableKeys.end());
    maxRows = 0;
    for (const QString& key : std::as_const(availableKeys)) {
        maxRows = std::max(maxRows, int(statsCopy.value(key).size()));
        // The loop runs only when there are keys, and so only when interfaces is not null.
        colours.insert(key, interfaces->interfaces().findBySystemName(key).color);
    }
    chooseDisplayed();
}

void IfStatsModel::chooseDisplayed()
{
    // An interface missing now stays requested and is drawn again once a refresh finds it; the
    // order is the requested one.
    displayed.clear();
    for (const QString& key : std::as_const(requestedKeys)) {
        if (availableKeys.contains(key))
            displayed.append(key);
    }
}

QVariant IfStatsModel::value(const MonInterfaces::Sample& sample) const
{
    const MonInterface::VariableData& values = sample.values;
    switch (m_kind) {
    case BandwidthPercent:
        return qint64(values.bandwidthPercent());
    case Connections:
        return quint64(values.tcpConnCount + values.udpConnCount);
    case ThroughputOut:
        return qint64(values.throughputOut[1]);
    case ThroughputIn:
        return qint64(values.throughput[1]);
    default:
        return QVariant();
    }
}

QVariant IfStatsModel::pen(const QString& key) const
{
    if (m_kind == ThroughputOut)
        return QPen(Qt::NoPen);
    QPen line(m_kind == ThroughputIn ? QColor(Qt::blue) : colours.value(key));
    // With no highlighted key these lines are all wide; incoming throughput keeps a blue line of
    // default width in any case.
    if (m_kind != ThroughputIn && (highlightedKeys.isEmpty() || highlightedKeys.contains(key)))
        line.setWidth(2);
    return line;
}

QVariant IfStatsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() / 2 >= displayed.size())
        return QString();
    // Each key owns two columns, ages then values: column 5 is the value column of the third key.
    const QString& key = displayed.at(index.column() / 2);
    switch (role) {
    case Qt::DisplayRole: {
        const MonInterfaces::History history = statsCopy.value(key);
        // Shorter histories leave their last rows empty: 4 samples beside a longest of 10 leave
        // rows 4 to 9.
        if (index.row() >= history.size())
            return QVariant();
        const MonInterfaces::Sample& sample = history.at(index.row());
        if (index.column() % 2 == 0)
            return ageOf(sample.time);
        return value(sample);
    }
    case ChartRoles::DatasetPenRole:
        return pen(key);
    case ChartRoles::DatasetBrushRole:
        return seriesBrush();
    case ChartRoles::AreaRole:
        return m_kind == ThroughputOut ? QVariant() : QVariant(false);
    default:
        return QVariant();
    }
}
