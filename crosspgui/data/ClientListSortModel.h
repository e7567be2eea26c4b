#pragma once

#include "crosspgui/common/CustomAggregateModel.h"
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

// The sort and filter proxy of an aggregate of list models of several
// appliances (a CustomAggregateModel of Model): a column whose entry
// compares records sorts by it across appliances, the others in natural
// order of their texts; the data-source column keeps the aggregate's order.
template <typename Model>
class ClientListAggregateSortModel : public GenericSortModel
{
public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* aggregate = qobject_cast<const CustomAggregateModel*>(sourceModel());
        if (!aggregate)
            return false;
        const QModelIndex mappedLeft = aggregate->mapToSource(left);
        const QModelIndex mappedRight = aggregate->mapToSource(right);
        if (!mappedLeft.isValid())
            return GenericSortModel::lessThan(left, right);
        const auto* leftModel = qobject_cast<const Model*>(mappedLeft.model());
        const auto* rightModel = qobject_cast<const Model*>(mappedRight.model());
        if (!leftModel || !rightModel)
            return false;
        if (const std::optional<bool> less =
                Model::less(mappedLeft.column(), leftModel->record(mappedLeft.row()), rightModel->record(mappedRight.row())))
            return *less;
        return GenericSortModel::lessThan(left, right);
    }
};
