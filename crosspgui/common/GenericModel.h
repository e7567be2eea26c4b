#pragma once

#include <QAbstractItemModel>

// Common base of the monitor's item models.
class GenericModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // A flat table: an index is valid inside the row and column counts, and
    // the parent of every index is the invalid index.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;

    // An empty value for every index and role: derived models hand over the
    // roles they do not serve.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Brings the model up to date; the base resets it.
    virtual void refresh();
};
