#pragma once

#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataModel.h"

#include <QColor>
#include <QCoreApplication>

// The rows of a ranked log: row r is line r of the displayed list of the
// container of that row of the data kinds. A line that tells a change of
// the appliance's date is yellow.
template <typename Container, int Row>
class RankedLogModel : public ClientDataModel
{
public:
    using ClientDataModel::ClientDataModel;
    using Line = typename std::remove_reference_t<decltype(std::declval<Container>().lines())>::value_type;

    static QColor dateChangeColor() { return QColor(255, 255, 0); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        const Container* logs = logContainer();
        return parent.isValid() || !logs ? 0 : int(logs->lines().size());
    }
    // Null outside the rows.
    const Line* line(int row) const
    {
        const Container* logs = logContainer();
        return logs && row >= 0 && row < logs->lines().size() ? &logs->lines().at(row) : nullptr;
    }

protected:
    // The header of a table of titles: the title translated in the
    // context, and untranslated as the column's key (role Qt::UserRole + 1).
    QVariant titledHeader(const char* context, const char* const* titles, int count, int section,
                          Qt::Orientation orientation, int role) const
    {
        if (section < 0)
            return QString();
        if (section < count) {
            if (role == Qt::DisplayRole)
                return QCoreApplication::translate(context, titles[section]);
            if (role == Qt::UserRole + 1)
                return QString::fromLatin1(titles[section]);
        }
        return QAbstractItemModel::headerData(section, orientation, role);
    }
    ClientDataTemplate* publisher() const override { return templateOf<ClientDataTemplate>(container(), Row); }
    int incomingRowCount() const override { return -1; }

private:
    const Container* logContainer() const
    {
        return templateOf<const Container>(container(), Row);
    }
};

// The sorted and filtered lines of a ranked log: the date column sorts by
// time, and the date-change rows alternate two yellows by displayed row.
template <typename Model>
class RankedLogSortModel : public GenericSortModel
{
public:
    using GenericSortModel::GenericSortModel;

    static QColor dateChangeOddRowColor() { return QColor(255, 255, 159); }
    static QColor dateChangeEvenRowColor() { return QColor(255, 255, 79); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            const auto* line = lineAt(mapToSource(index));
            if (line && line->dateChanged)
                return index.row() % 2 ? dateChangeOddRowColor() : dateChangeEvenRowColor();
        }
        return GenericSortModel::data(index, role);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* source = qobject_cast<const Model*>(sourceModel());
        if (!source)
            return false;
        if (source->container() && left.column() == 0) {
            const auto* a = source->line(left.row());
            const auto* b = source->line(right.row());
            if (a && b)
                return a->time < b->time;
        }
        return GenericSortModel::lessThan(left, right);
    }

private:
    const typename Model::Line* lineAt(const QModelIndex& source) const
    {
        const auto* model = qobject_cast<const Model*>(sourceModel());
        return model ? model->line(source.row()) : nullptr;
    }
};
