#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientQoSContainer;
class MonQid;

// The QoS queues of one appliance with their counters, a flat table of
// nine columns read from the container's published queues.
class QoSModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    enum Column { Qid, ThroughputIn, ThroughputOut, PacketsIn, PacketsOut, DropsIn, DropsOut, BytesIn, BytesOut };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    ClientQoSContainer* qosContainer() const;
    // The queue of a row; null outside the rows.
    const MonQid* queueAt(int row) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
};
