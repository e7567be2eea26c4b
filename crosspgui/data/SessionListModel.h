#pragma once

#include "crosspgui/common/GenericModel.h"

struct AdminSessionList;
class ClientSessionsContainer;

// The administrator sessions of one appliance as a table of five columns
// over a list it does not own.
class SessionListModel : public GenericModel
{
    Q_OBJECT

public:
    explicit SessionListModel(const AdminSessionList* sessionList, QObject* parent = nullptr);
    // Over the container's list (none when null), reset around each of its
    // publications.
    explicit SessionListModel(const ClientSessionsContainer* sessions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const AdminSessionList* sessionList;
};
