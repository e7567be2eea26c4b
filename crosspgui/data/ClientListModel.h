#pragma once

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/data/ClientDataModel.h"

#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>

// One column of a list model whose rows are records of type Record: its
// title, its text, its alignment and, where the text does not sort, how two
// records compare in it.
template <typename Model, typename Record>
struct ListColumn {
    ColumnTitle title;
    QVariant (*display)(const Model& model, const Record& record);
    int alignment = 0;                                  // Qt::TextAlignmentRole; 0: none
    bool (*less)(const Record& left, const Record& right) = nullptr; // null: the text's natural order
};

// Base of the per-appliance list models: a row is a record of a list that
// the appliance's data container holds, a column an entry of the model's
// column table.
//
// Model, the derived class, gives its column table as the public
//   static std::span<const ListColumn<Model, Record>> columns();
// (titles translated in the model's class name) and the list shown
// (rows()), of a type whose count() and at() give the rows; it answers its
// own roles in recordData(). Base is ClientDataModel or a model of a family
// between the two.
template <typename Model, typename List, typename Base = ClientDataModel>
class ClientListModel : public Base
{
    static_assert(std::is_base_of_v<ClientDataModel, Base>);

public:
    using Record = typename List::value_type;
    using ColumnEntry = ListColumn<Model, Record>;
    using Base::Base;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        const List* list = rows();
        return parent.isValid() || !list ? 0 : int(list->count());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(Model::columns().size()); }

    // The record of a row; null outside the rows.
    const Record* record(int row) const
    {
        const List* list = rows();
        return list && row >= 0 && row < int(list->count()) ? &list->at(row) : nullptr;
    }

    // An empty text for the invalid index.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return QString();
        const Record* row = record(index.row());
        if (!row || index.column() >= columnCount())
            return Base::data(index, role);
        const ColumnEntry& column = Model::columns()[std::size_t(index.column())];
        if (role == Qt::DisplayRole)
            return column.display(static_cast<const Model&>(*this), *row);
        if (role == Qt::TextAlignmentRole && column.alignment)
            return column.alignment;
        return recordData(index, *row, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        const std::span<const ColumnEntry> table = Model::columns();
        const ColumnTitle* title =
            section >= 0 && std::size_t(section) < table.size() ? &table[std::size_t(section)].title : nullptr;
        if (const std::optional<QVariant> shown = columnTitle(Model::staticMetaObject.className(), title, section, role))
            return *shown;
        return Base::headerData(section, orientation, role);
    }

    // Of two records in a column: whether the left one sorts first; nothing
    // when the column sorts by its text or either is no record.
    static std::optional<bool> less(int column, const Record* left, const Record* right)
    {
        const std::span<const ColumnEntry> table = Model::columns();
        if (!left || !right || column < 0 || std::size_t(column) >= table.size())
            return std::nullopt;
        const ColumnEntry& entry = table[std::size_t(column)];
        return entry.less ? std::optional<bool>(entry.less(*left, *right)) : std::nullopt;
    }
    // The same for two indexes of this model.
    std::optional<bool> less(const QModelIndex& left, const QModelIndex& right) const
    {
        return less(left.column(), record(left.row()), record(right.row()));
    }

protected:
    // The list shown; null while the appliance has none.
    virtual const List* rows() const = 0;
    // A role other than the text and the alignment of a record's cell; the
    // base hands it over to Base.
    virtual QVariant recordData(const QModelIndex& index, const Record&, int role) const
    {
        return Base::data(index, role);
    }
};
