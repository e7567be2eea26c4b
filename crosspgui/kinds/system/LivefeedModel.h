#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientLivefeedContainer;

// The update modules of one appliance: state, name, last update. Qt::UserRole
// of column 0 carries the state code.
class LivefeedModel : public ClientDataModel
{
    Q_OBJECT

public:
    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The rows follow their container's publications alone.
    void refresh() override;

    // The state's display text and icon; empty for a code outside the table.
    static QString stateText(int state);
    static QString stateIcon(int state);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientLivefeedContainer* livefeedContainer() const;
};
