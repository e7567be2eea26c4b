#pragma once

#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/trafficviews/MonitorStats.h"

#include <QDateTime>
#include <QList>

// One processor series of an appliance over a time range, for a line
// diagram: column 0 the sample's age at the range end (0 or negative
// seconds), column 1 the series value; the series colour for the chart's
// pen and brush roles. Holds a copy of the samples of its range.
class CPUStatsModel : public ClientDataModel
{
    Q_OBJECT

public:
    // Series 0 interrupt (green), 1 interrupt + kernel (red), 2 the whole
    // load (blue).
    CPUStatsModel(QObject* parent, int series);

    // A new range reloads the samples.
    void setTimeRange(const QDateTime& start, const QDateTime& end);
    // The samples of the range from the published statistics.
    void refresh() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    void clientChanged() override;

private:
    void loadSamples();
    qint64 valueOf(const CpuSample& sample) const;

    int series;
    QDateTime start;
    QDateTime end;
    QList<CpuSample> samples;
};
