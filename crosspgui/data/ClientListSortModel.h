#pragma once

#include "crosspgui/common/GenericSortModel.h"

#include <optional>

// The sort and filter proxy of a list model (a ClientListModel): a column
// whose entry compares records sorts by it, the others in natural order of
// their texts. Nothing sorts over another source model.
template <typename Model>
class ClientListSortModel : public GenericSortModel
{
public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* model = qobject_cast<const Model*>(sourceModel());
        if (!model)
            return false;
        if (const std::optional<bool> less = model->less(left, right))
            return *less;
        return GenericSortModel::lessThan(left, right);
    }
};
