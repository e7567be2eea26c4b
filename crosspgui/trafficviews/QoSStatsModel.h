#pragma once

#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/kinds/traffic/MonQoS.h"

#include <QDateTime>

// The throughput of one QoS queue in one direction as a chart series: a
// pair of columns (seconds before the end of the time window, bits per
// second), one row per sample. It holds a snapshot of the window, taken when
// the window or the appliance changes.
class QoSStatsModel : public ClientDataModel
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
    // Takes a new snapshot of that window (nothing for the same window).
    void setTimeRange(const QDateTime& from, const QDateTime& to);
    void refresh() override;

    int mode() const { return direction; }
    const QString& queueName() const { return name; }

protected:
    void clientChanged() override;

private:
    int samplesOfQueue() const;

    MonQoS::Histories snapshot;
    int rows = 0;
    QDateTime windowFrom;
    QDateTime windowTo;
    QString name;
    int direction = Incoming;
};
