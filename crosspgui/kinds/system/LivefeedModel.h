#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/system/Livefeed.h"

class ClientLivefeedContainer;

// The update modules of one appliance: state, name, last update. Qt::UserRole
// of column 0 carries the state code.
class LivefeedModel : public ClientListModel<LivefeedModel, LivefeedList>
{
    Q_OBJECT

public:
    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();
    // The rows follow their container's publications alone.
    void refresh() override;

    // The state's display text and icon; empty for a code outside the table.
    static QString stateText(int state);
    static QString stateIcon(int state);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const LivefeedList* rows() const override;
    QVariant recordData(const QModelIndex& index, const Livefeed& module, int role) const override;

private:
    ClientLivefeedContainer* livefeedContainer() const;
};
