#pragma once

#include <QAbstractItemModel>

// Common base of the monitor's item models.
class GenericModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // An empty value for every index and role: derived models hand over the
    // roles they do not serve.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Brings the model up to date; the base resets it.
    virtual void refresh();
};
