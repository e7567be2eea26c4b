#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the interfaces table: the type by its full
// text, the rates by value, the others in natural order of their texts.
class InterfacesSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
