#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/traffic/MonUsers.h"

class ClientUsersContainer;

// The users authenticated on one appliance as a table of seven columns, read
// from the published list of its users container.
class UsersModel : public ClientListModel<UsersModel, MonUsers>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;
    enum Column { Name, Group, Address, Timeout, Authentication, MultiUser, Administrator };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    // The users container of the appliance; null while it has none.
    ClientUsersContainer* usersContainer() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
    const MonUsers* rows() const override;
};
