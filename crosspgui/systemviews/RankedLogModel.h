#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/data/ClientListSortModel.h"

#include <QColor>

#include <type_traits>

// The rows of a ranked log: row r is line r of the displayed list of the
// container of that row of the data kinds. A line that tells a change of
// the appliance's date is yellow. Model, the derived class, gives the
// column table (its date column sorts by time).
template <typename Model, typename Container, int Row>
class RankedLogModel
    : public ClientListModel<Model, std::remove_cvref_t<decltype(std::declval<const Container&>().lines())>>
{
    using Lines = std::remove_cvref_t<decltype(std::declval<const Container&>().lines())>;
    using ListBase = ClientListModel<Model, Lines>;

public:
    using ListBase::ListBase;
    using Line = typename Lines::value_type;

    static QColor dateChangeColor() { return QColor(255, 255, 0); }
    // The date column's order.
    static bool earlier(const Line& a, const Line& b) { return a.time < b.time; }

protected:
    ClientDataTemplate* publisher() const override { return templateOf<ClientDataTemplate>(this->container(), Row); }
    int incomingRowCount() const override { return -1; }
    const Lines* rows() const override
    {
        const Container* logs = templateOf<const Container>(this->container(), Row);
        return logs ? &logs->lines() : nullptr;
    }
    QVariant recordData(const QModelIndex& index, const Line& line, int role) const override
    {
        if (role == Qt::BackgroundRole && line.dateChanged)
            return dateChangeColor();
        return ListBase::recordData(index, line, role);
    }
};

// The sorted and filtered lines of a ranked log: the date column sorts by
// time, and the date-change rows alternate two yellows by displayed row.
template <typename Model>
class RankedLogSortModel : public ClientListSortModel<Model>
{
public:
    using ClientListSortModel<Model>::ClientListSortModel;

    static QColor dateChangeOddRowColor() { return QColor(255, 255, 159); }
    static QColor dateChangeEvenRowColor() { return QColor(255, 255, 79); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            const auto* model = qobject_cast<const Model*>(this->sourceModel());
            const auto* line = model ? model->record(this->mapToSource(index).row()) : nullptr;
            if (line && line->dateChanged)
                return index.row() % 2 ? dateChangeOddRowColor() : dateChangeEvenRowColor();
        }
        return ClientListSortModel<Model>::data(index, role);
    }
};
