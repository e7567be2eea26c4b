#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientFilteringContainer;
class MonFiltering;

// The rules in force on one appliance as a two-level tree: one row per
// rule group that has rules (internal id -1), its rule lines below
// (internal id: the rule index). One column. Every call reads the
// container's displayed rules; the model resets when they are published.
class FilteringModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr quintptr GroupId = quintptr(-1);

    using ClientDataModel::ClientDataModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of a group among those that have rules; -1 when it has none
    // or the number is outside 0 to 5.
    int groupRow(int group) const;
    QModelIndex groupIndex(int group) const;
    // The displayed rules; null without data container.
    const MonFiltering* filtering() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientFilteringContainer* filteringContainer() const;
};
