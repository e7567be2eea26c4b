#pragma once

#include "crosspgui/common/GenericModel.h"
#include "crosspgui/data/ClientSelection.h"

// The appliances of the registry as a flat list of one column, with an
// optional first row "<All>". Follows the registry's changes.
class ClientIdModel : public GenericModel
{
    Q_OBJECT

public:
    explicit ClientIdModel(QObject* parent = nullptr);

    bool showAll() const { return m_showAll; }
    void setShowAll(bool showAll);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int rowOf(const ClientSelection& selection) const;
    ClientSelection selectionAt(int row) const;

private:
    void clientStateChanged(const ClientId& client);

    bool m_showAll = false;
};
