#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientUsersContainer;
class MonUser;

// The users authenticated on one appliance as a table of seven columns, read
// from the published list of its users container.
class UsersModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;
    enum Column { Name, Group, Address, Timeout, Authentication, MultiUser, Administrator };

    explicit UsersModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The users container of the appliance; null while it has none.
    ClientUsersContainer* usersContainer() const;
    // The record of a row; null outside the rows.
    const MonUser* user(int row) const;
    // Of two indexes of users models: the left record's timeout is the
    // shorter (false when either is no record).
    static bool timeoutLess(const QModelIndex& left, const QModelIndex& right);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
};
