#pragma once

#include "crosspgui/kinds/traffic/StatsWindowModel.h"

// One processor series of an appliance over a time window, for a line
// diagram: column 1 the series value; the series colour for the chart's pen
// and brush roles.
class CPUStatsModel : public StatsWindowModel<CpuSample>
{
    Q_OBJECT

public:
    // Series 0 interrupt (green), 1 interrupt + kernel (red), 2 the whole
    // load (blue).
    CPUStatsModel(QObject* parent, int series);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    const QList<CpuSample>& historyOf(const MonitorStats& stats) const override { return stats.cpuHistory; }

private:
    qint64 valueOf(const CpuSample& sample) const;

    int series;
};
