#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientRaidContainer;
class RaidItem;

// The RAID tree of one appliance in three columns: type, position, status.
// Every publication of the tree resets the model: the items are new.
class RaidModel : public ClientDataModel
{
    Q_OBJECT

public:
    using ClientDataModel::ClientDataModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The tree follows its container's publications alone.
    void refresh() override;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientRaidContainer* raidContainer() const;
    const RaidItem* itemOf(const QModelIndex& index) const;
};
