#pragma once

#include "crosspgui/data/HistoryChartModel.h"
#include "crosspgui/kinds/traffic/MonQoS.h"

// The throughput of one QoS queue in one direction as a chart series: a
// pair of columns (age, bits per second).
class QoSStatsModel : public HistoryChartModel
{
    Q_OBJECT

public:
    enum Direction { Outgoing = 0, Incoming = 1 };

    explicit QoSStatsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setMode(int direction);
    // Nothing for the same name in another letter case.
    void setQueueName(const QString& name);
    void refresh() override;

    int mode() const { return direction; }
    const QString& queueName() const { return name; }

private:
    int samplesOfQueue() const;

    MonQoS::Histories snapshot;
    int rows = 0;
    QString name;
    int direction = Incoming;
};
