#pragma once

#include "crosspgui/kinds/traffic/StatsWindowModel.h"

// The temperature of an appliance over a time window, for a line diagram:
// column 1 the highest sensor reading of each answer in degrees Celsius
// (none for an answer without reading), drawn in blue.
class TempStatsModel : public StatsWindowModel<TemperatureSample>
{
    Q_OBJECT

public:
    explicit TempStatsModel(QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    const QList<TemperatureSample>& historyOf(const MonitorStats& stats) const override
    {
        return stats.temperatureHistory;
    }
};
