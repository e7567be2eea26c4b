#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/traffic/MonQoS.h"

class ClientQoSContainer;

// The QoS queues of one appliance with their counters, a flat table of
// nine columns read from the container's published queues.
class QoSModel : public ClientListModel<QoSModel, MonQoS>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    enum Column { Qid, ThroughputIn, ThroughputOut, PacketsIn, PacketsOut, DropsIn, DropsOut, BytesIn, BytesOut };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    ClientQoSContainer* qosContainer() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
    const MonQoS* rows() const override;
    QVariant recordData(const QModelIndex& index, const MonQid& queue, int role) const override;
};
