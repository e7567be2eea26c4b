#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The proxy of the rule tree: the group rows, titled with their rule
// counts ("(shown/total)" while the search hides some), always stay; the
// rule rows pass the search bar and the column criteria.
class FilteringSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool showFilterIcons() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
