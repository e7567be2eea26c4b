/*
 * Joins the rows of several models into one flat table by translating row numbers through a cached
 * table of start offsets. Reads go from an aggregate row to its source number, then to the
 * source's own row and column. Changes travel the other way: each source's signals arrive in slots
 * that add the source's offset and repeat the change as the aggregate's own. The cached offsets
 * must be dropped whenever the source list or a row count changes, and every begin call needs its
 * matching end call.
 */
#include "crosspgui/common/CustomAggregateModel.h"

#include <algorithm>

namespace {

// The untranslated column title that the column menus identify columns by.
constexpr int columnIdRole = Qt::UserRole + 1;
// Marked for translation but stored as it is, so that headerData can return both the translated
// title and the fixed one.
const char dataSourceTitle[] = QT_TRANSLATE_NOOP("CustomAggregateModel", "Data source");

} // namespace

CustomAggregateModel::CustomAggregateModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

CustomAggregateModel::~CustomAggregateModel()
{
    deleteSources();
}

// A valid parent has no rows, so the range check also refuses children. The index carries no
// internal pointer; row and column say everything.
QModelIndex CustomAggregateModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex CustomAggregateModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CustomAggregateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : starts().constLast();
}

// The first source alone decides the column count, so every source added later has to have the
// same columns.
int CustomAggregateModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_sources.isEmpty())
        return 0;
    return m_sources.first()->columnCount() + 1;
}

bool CustomAggregateModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant CustomAggregateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int number = sourceNumberForRow(index.row());
    if (number < 0)
        return QVariant();
    const QAbstractItemModel *source = m_sources.at(number);
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(m_names.value(source)) : QVariant();
    // With sources of 3, 0 and 2 rows, aggregate row 4, column 1 reads row 1, column 0 of the
    // third source.
    return source->data(source->index(index.row() - rowOffset(number), index.column() - 1), role);
}

QVariant CustomAggregateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_sources.isEmpty() || orientation != Qt::Horizontal || section < 0)
        return QVariant();
    if (role != Qt::DisplayRole && role != columnIdRole)
        return QVariant();
    if (section == 0)
        return role == Qt::DisplayRole ? tr(dataSourceTitle) : QString::fromLatin1(dataSourceTitle);
    return m_sources.first()->headerData(section - 1, orientation, role);
}

void CustomAggregateModel::addSource(QAbstractItemModel *model, const QString &name)
{
    if (!model || m_sources.contains(model))
        return;
    if (m_sources.isEmpty()) {
        // The first source brings the columns.
        beginResetModel();
        m_names.insert(model, name);
        m_sources.append(model);
        forgetStarts();
        endResetModel();
    } else {
        // The count before the append is the first new row. With 5 rows present and 2 added, the
        // inserted range is 5 to 6. An empty source is added without row signals, as its range
        // would end before it starts.
        const int rows = model->rowCount();
        const int first = rowCount();
        if (rows > 0)
            beginInsertRows(QModelIndex(), first, first + rows - 1);
        m_names.insert(model, name);
        m_sources.append(model);
        // The offsets are dropped before endInsertRows, because views ask for the new row count as
        // soon as it signals.
        forgetStarts();
        if (rows > 0)
            endInsertRows();
    }
    connectSource(model);
}

void CustomAggregateModel::removeSource(QAbstractItemModel *model)
{
    const int number = m_sources.indexOf(model);
    if (number < 0)
        return;
    // Disconnected first, so later changes in the source no longer reach the aggregate. The source
    // stays alive and is the caller's to delete from here on.
    disconnect(model, nullptr, this, nullptr);
    if (m_sources.size() == 1) {
        // The last source takes the columns with it.
        beginResetModel();
        m_sources.clear();
        m_names.remove(model);
        forgetStarts();
        endResetModel();
        return;
    }
    // Row count and offset have to be read while the source is still in the list, since the offset
    // is found by its number.
    const int rows = model->rowCount();
    const int first = rowOffset(number);
    if (rows > 0)
        beginRemoveRows(QModelIndex(), first, first + rows - 1);
    m_sources.removeAt(number);
    m_names.remove(model);
    forgetStarts();
    if (rows > 0)
        endRemoveRows();
}

void CustomAggregateModel::clearSources()
{
    beginResetModel();
    deleteSources();
    endResetModel();
}

// Sends no model signals itself: clearSources wraps it in a reset, and the destructor needs none.
// Each source leaves the list and is disconnected before it is deleted, so no slot here runs on
// behalf of a half-destroyed model.
void CustomAggregateModel::deleteSources()
{
    while (!m_sources.isEmpty()) {
        QAbstractItemModel *source = m_sources.takeLast();
        disconnect(source, nullptr, this, nullptr);
        m_names.remove(source);
        delete source;
    }
    forgetStarts();
}

void CustomAggregateModel::connectSource(QAbstractItemModel *model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &CustomAggregateModel::on_dataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CustomAggregateModel::on_modelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &CustomAggregateModel::on_modelReset);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &CustomAggregateModel::on_rowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CustomAggregateModel::on_rowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CustomAggregateModel::on_rowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CustomAggregateModel::on_rowsRemoved);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &CustomAggregateModel::on_layoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CustomAggregateModel::on_layoutChanged);
    // Moves and column changes of a source rebuild the aggregate.
    const auto aboutToChange = [this] {
        forgetStarts();
        beginResetModel();
    };
    const auto changed = [this] {
        forgetStarts();
        endResetModel();
    };
    // These signals come in pairs, and both halves must stay connected, or a reset would begin
    // without ending. Passing this as the context lets the disconnect calls of removeSource and
    // deleteSources remove the lambdas too.
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, aboutToChange);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, aboutToChange);
    connect(model, &QAbstractItemModel::columnsInserted, this, changed);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, aboutToChange);
    connect(model, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, aboutToChange);
    connect(model, &QAbstractItemModel::columnsMoved, this, changed);
}

QModelIndex CustomAggregateModel::mapToSource(const QModelIndex &index) const
{
    const int number = sourceNumberForRow(index.row());
    if (!index.isValid() || number < 0)
        return QModelIndex();
    // The returned index still belongs to the aggregate, so callers that expect a source index
    // have to look at its model.
    if (index.column() == 0)
        return index;
    const QAbstractItemModel *source = m_sources.at(number);
    return source->index(index.row() - rowOffset(number), index.column() - 1);
}

// Sources of 3, 0 and 2 rows give 0, 3, 3, 5. A built table holds at least the total, even without
// sources, so an empty list can only mean "not built yet". The reference should not be kept across
// forgetStarts, which empties the list behind it.
const QList<int> &CustomAggregateModel::starts() const
{
    if (m_starts.isEmpty()) {
        m_starts.reserve(m_sources.size() + 1);
        int offset = 0;
        for (const QAbstractItemModel *source : m_sources) {
            m_starts.append(offset);
            offset += source->rowCount();
        }
        m_starts.append(offset);
    }
    return m_starts;
}

// A number past the last source gives the total row count, a negative one gives 0.
int CustomAggregateModel::rowOffset(int sourceNumber) const
{
    const QList<int> &table = starts();
    return table.at(std::clamp(sourceNumber, 0, int(table.size()) - 1));
}

// In the table 0, 3, 3, 5, row 3 finds 5 as the first greater start, at position 3, and so belongs
// to source 2; the empty source 1 is never chosen. Rows outside the table give -1.
int CustomAggregateModel::sourceNumberForRow(int row) const
{
    const QList<int> &table = starts();
    if (row < 0 || row >= table.constLast())
        return -1;
    // The last source starting at or before the row: empty sources start
    // where the next one does and are passed over.
    return int(std::upper_bound(table.cbegin(), table.cend(), row) - table.cbegin()) - 1;
}

QAbstractItemModel *CustomAggregateModel::sourceModelForRow(int row) const
{
    const int number = sourceNumberForRow(row);
    return number < 0 ? nullptr : m_sources.at(number);
}

int CustomAggregateModel::sourceRow(int row) const
{
    const int number = sourceNumberForRow(row);
    return number < 0 ? -1 : row - rowOffset(number);
}

// Takes a plain QObject so that slots can pass sender() without a cast. Anything that is not a
// source, null included, gives -1.
int CustomAggregateModel::rowOffsetOf(const QObject *model) const
{
    for (int i = 0; i < m_sources.size(); ++i) {
        if (m_sources.at(i) == model)
            return rowOffset(i);
    }
    return -1;
}

// The source is taken from the indexes themselves, not from sender(), so invalid indexes, which
// have no model, are dropped first. Changes below the top level are ignored because the aggregate
// is flat.
void CustomAggregateModel::on_dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    const int topOffset = rowOffsetOf(topLeft.model());
    const int bottomOffset = rowOffsetOf(bottomRight.model());
    if (topOffset < 0 || bottomOffset < 0)
        return;
    emit dataChanged(index(topLeft.row() + topOffset, topLeft.column() + 1),
                     index(bottomRight.row() + bottomOffset, bottomRight.column() + 1), roles);
}

void CustomAggregateModel::on_modelAboutToBeReset()
{
    forgetStarts();
    beginResetModel();
}

void CustomAggregateModel::on_modelReset()
{
    // Dropped a second time because a read between the two signals may have rebuilt the table with
    // the old row counts.
    forgetStarts();
    endResetModel();
}

// The source still has its old rows here. Only the sources before it count towards the offset, so
// with an offset of 3, new source rows 0 to 1 are announced as rows 3 to 4.
void CustomAggregateModel::on_rowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    forgetStarts();
    const int offset = rowOffsetOf(sender());
    if (parent.isValid() || offset < 0)
        return;
    beginInsertRows(QModelIndex(), first + offset, last + offset);
}

void CustomAggregateModel::on_rowsInserted(const QModelIndex &parent, int, int)
{
    // The table may still hold the old total, so it must go before endInsertRows makes views read
    // the model. The test below matches the one in on_rowsAboutToBeInserted; if they differed,
    // begin and end would no longer pair up.
    forgetStarts();
    if (parent.isValid() || rowOffsetOf(sender()) < 0)
        return;
    endInsertRows();
}

void CustomAggregateModel::on_rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    forgetStarts();
    const int offset = rowOffsetOf(sender());
    if (parent.isValid() || offset < 0)
        return;
    beginRemoveRows(QModelIndex(), first + offset, last + offset);
}

void CustomAggregateModel::on_rowsRemoved(const QModelIndex &parent, int, int)
{
    // As with insertion, offsets built before the removal still count the removed rows and must
    // not survive into endRemoveRows.
    forgetStarts();
    if (parent.isValid() || rowOffsetOf(sender()) < 0)
        return;
    endRemoveRows();
}

// A re-ordering of a source keeps its row count, so the other sources' rows
// stay where they are: the aggregate's persistent indexes of that source
// follow the source's own.
void CustomAggregateModel::on_layoutAboutToBeChanged()
{
    const QAbstractItemModel *source = qobject_cast<const QAbstractItemModel *>(sender());
    const int offset = rowOffsetOf(source);
    if (!source || offset < 0)
        return;
    // Sent before the persistent indexes are collected, so that those which listeners create in
    // answer to this signal are included.
    emit layoutAboutToBeChanged();
    const int rows = source->rowCount();
    m_layoutSource = source;
    m_layoutKept.clear();
    for (const QModelIndex &kept : persistentIndexList()) {
        if (kept.row() < offset || kept.row() >= offset + rows)
            continue;
        // Column 0 exists only in the aggregate, so its indexes are tied to the source's first
        // column just to follow the row.
        const QModelIndex inSource = source->index(kept.row() - offset, qMax(kept.column() - 1, 0));
        m_layoutKept.append({ kept, QPersistentModelIndex(inSource) });
    }
}

void CustomAggregateModel::on_layoutChanged()
{
    // Acts only for the source whose change was announced; otherwise there would be no kept
    // indexes to move.
    if (sender() != m_layoutSource || !m_layoutSource)
        return;
    const int offset = rowOffsetOf(m_layoutSource);
    QModelIndexList from;
    QModelIndexList to;
    for (const KeptIndex &kept : std::as_const(m_layoutKept)) {
        from.append(kept.aggregate);
        // Only the row comes from the source; the aggregate column is kept. With an offset of 3, a
        // source row that moved from 1 to 0 takes its index from row 4 to row 3. An index whose
        // source row is gone becomes invalid.
        to.append(kept.source.isValid() && offset >= 0 ? index(kept.source.row() + offset, kept.aggregate.column())
                                                       : QModelIndex());
    }
    m_layoutKept.clear();
    m_layoutSource = nullptr;
    // The indexes must be moved before layoutChanged is sent, because listeners look up their
    // persistent indexes on that signal.
    changePersistentIndexList(from, to);
    emit layoutChanged();
}
