/*
 * Lays a flat list of group, data and footer rows over the source table. Rebuild cuts the source
 * rows into groups_ and then lists in rows_ what is shown, a row pointing to a source row or to a
 * group; the Qt overrides answer from rows_. A change of source rows, grouped columns or footers
 * goes through Rebuild inside a model reset, while SetExpanded inserts or removes just the rows of
 * one group. Open groups are remembered by their path of values, since group numbers are given out
 * anew at each Rebuild.
 */
#include "logdesk/data/LogGroupModel.h"

#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogTableModel.h"

#include "commonlib/AnsiText.h"

#include <algorithm>

TLogGroupModel::TLogGroupModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

void TLogGroupModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    // Connections left to the former source would go on resetting this model on changes of a table
    // it no longer shows.
    for (const QMetaObject::Connection& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // These signals come after the source has changed, so the reset is opened and closed in
        // one go; a reset of the source itself is passed on in its two halves below.
        auto again = [this] {
            beginResetModel();
            Rebuild();
            endResetModel();
        };
        sourceConnections_ = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::modelReset, this,
                    [this] {
                        Rebuild();
                        endResetModel();
                    }),
            connect(source, &QAbstractItemModel::layoutChanged, this, again),
            connect(source, &QAbstractItemModel::rowsInserted, this, again),
            connect(source, &QAbstractItemModel::rowsRemoved, this, again),
            connect(source, &QAbstractItemModel::rowsMoved, this, again),
            // The cells show otherwise (another time mode): the groups stay.
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this] {
                        // Group rows quote a cell of their first source row, so their text may
                        // change too and the whole range is announced. With no rows there would be
                        // no valid index to name.
                        if (rowCount() > 0)
                            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                    }),
        };
    }
    Rebuild();
    endResetModel();
}

void TLogGroupModel::SetGroupColumns(std::vector<int> columns)
{
    if (columns == groupColumns_)
        return;
    beginResetModel();
    groupColumns_ = std::move(columns);
    Rebuild();
    endResetModel();
}

void TLogGroupModel::SetFooters(bool shown)
{
    if (shown == footers_)
        return;
    // Inserting footer rows would not be enough: BuildGroups sums the totals only while footers
    // are on, so they have to be worked out again.
    beginResetModel();
    footers_ = shown;
    Rebuild();
    endResetModel();
}

void TLogGroupModel::Rebuild()
{
    // expanded_ is left alone, so a group whose path turns up again is shown open as before.
    groups_.clear();
    rows_.clear();
    QAbstractItemModel* source = sourceModel();
    const int count = source ? source->rowCount() : 0;
    if (groupColumns_.empty()) {
        rows_.reserve(size_t(count));
        for (int row = 0; row < count; ++row)
            rows_.push_back({rkData, row});
        return;
    }
    for (int group : BuildGroups(0, 0, count, QString()))
        AppendGroup(group, rows_);
}

// A group is stored after its inner groups, so callers go by the returned numbers and not by the
// order of groups_. With two grouped columns and the rows (a,x), (a,y), (b,x), the groups are a/x
// 0, a/y 1, a 2, b/x 3 and b 4, and the outer call returns 2 and 4.
std::vector<int> TLogGroupModel::BuildGroups(int level, int first, int end, const QString& path)
{
    QAbstractItemModel* source = sourceModel();
    const int column = groupColumns_[size_t(level)];
    // Field indexes serve as column numbers here, so the source must keep its columns in the order
    // of LogFields().
    static const int sent = LogFieldIndex("sent"), received = LogFieldIndex("rcvd"),
                     duration = LogFieldIndex("duration");
    auto raw = [source](int row, int field) {
        return source->index(row, field).data(TLogTableModel::RawValueRole).toString();
    };
    std::vector<int> made;
    for (int row = first; row < end;) {
        const QString value = raw(row, column);
        int last = row + 1;
        while (last < end && raw(last, column) == value)
            ++last;
        TGroup group;
        group.Level = level;
        group.First = row;
        group.Count = last - row;
        // The separator keeps the values apart: without it "ab" then "c" and "a" then "bc" would
        // share a path and open together.
        group.Path = path + QChar(0x1f) + value;
        if (size_t(level) + 1 < groupColumns_.size()) {
            group.Children = BuildGroups(level + 1, row, last, group.Path);
            // Outer sums are added up from the inner ones, so the cells to sum are read at the
            // innermost level only.
            for (int child : group.Children)
                group.Totals += groups_[size_t(child)].Totals;
        } else if (footers_) {
            for (int member = row; member < last; ++member)
                AddToLogTotals(group.Totals, QStringToAnsi(raw(member, sent)), QStringToAnsi(raw(member, received)),
                               QStringToAnsi(raw(member, duration)));
        }
        // Stored last because the recursion above grows groups_: a reference into it held across
        // that call could dangle.
        groups_.push_back(std::move(group));
        made.push_back(int(groups_.size()) - 1);
        row = last;
    }
    return made;
}

void TLogGroupModel::AppendGroup(int group, std::vector<TRow>& rows) const
{
    rows.push_back({rkGroup, group});
    if (expanded_.count(groups_[size_t(group)].Path))
        AppendContents(group, rows);
}

// Does not ask whether the group itself is open, so SetExpanded can use it both ways; inner groups
// do go by expanded_.
void TLogGroupModel::AppendContents(int group, std::vector<TRow>& rows) const
{
    const TGroup& shown = groups_[size_t(group)];
    if (shown.Children.empty())
        for (int row = shown.First; row < shown.First + shown.Count; ++row)
            rows.push_back({rkData, row});
    for (int child : shown.Children)
        AppendGroup(child, rows);
    if (footers_)
        rows.push_back({rkFooter, group});
}

TLogGroupModel::TRowKind TLogGroupModel::RowKind(int row) const
{
    // A row out of range counts as rkData, which makes SetExpanded ignore it and GroupTotals
    // answer with empty totals; mapToSource has to test the bound itself.
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].Kind : rkData;
}

bool TLogGroupModel::IsExpanded(int row) const
{
    return RowKind(row) == rkGroup && expanded_.count(groups_[size_t(rows_[size_t(row)].Index)].Path);
}

void TLogGroupModel::SetExpanded(int row, bool expanded)
{
    if (RowKind(row) != rkGroup || IsExpanded(row) == expanded)
        return;
    const int group = rows_[size_t(row)].Index;
    const QString& path = groups_[size_t(group)].Path;
    std::vector<TRow> contents;
    if (expanded)
        expanded_.insert(path);
    // On closing, this counts the rows now shown, those of open inner groups included, so it must
    // run before rows_ changes. A group at row 4 with three data rows and a footer covers rows 5
    // to 8.
    AppendContents(group, contents);
    if (!contents.empty()) {
        const int first = row + 1, last = row + int(contents.size());
        if (expanded) {
            beginInsertRows({}, first, last);
            rows_.insert(rows_.begin() + first, contents.begin(), contents.end());
            endInsertRows();
        } else {
            beginRemoveRows({}, first, last);
            rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
            endRemoveRows();
        }
    }
    // The inner groups' paths stay in expanded_, so they are open again when this group is
    // reopened.
    if (!expanded)
        expanded_.erase(path);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

TLogTotals TLogGroupModel::GroupTotals(int row) const
{
    return RowKind(row) == rkData ? TLogTotals() : groups_[size_t(rows_[size_t(row)].Index)].Totals;
}

QModelIndex TLogGroupModel::mapToSource(const QModelIndex& proxy) const
{
    if (!proxy.isValid() || !sourceModel() || RowKind(proxy.row()) != rkData || size_t(proxy.row()) >= rows_.size())
        return {};
    return sourceModel()->index(rows_[size_t(proxy.row())].Index, proxy.column());
}

QModelIndex TLogGroupModel::mapFromSource(const QModelIndex& source) const
{
    if (!source.isValid())
        return {};
    // Searches the shown rows one by one; a source row inside a collapsed group is not among them
    // and gives an invalid index.
    const auto shown = std::find_if(rows_.begin(), rows_.end(), [&](const TRow& row) {
        return row.Kind == rkData && row.Index == source.row();
    });
    return shown == rows_.end() ? QModelIndex() : index(int(shown - rows_.begin()), source.column());
}

QModelIndex TLogGroupModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex TLogGroupModel::parent(const QModelIndex&) const
{
    return {};
}

int TLogGroupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TLogGroupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QVariant TLogGroupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const TRow& row = rows_[size_t(index.row())];
    // Answered before data rows are handed to the source, so that it holds for the three kinds of
    // row.
    if (role == RowKindRole)
        return int(row.Kind);
    if (row.Kind == rkData)
        return sourceModel()->data(mapToSource(index), role);
    const TGroup& group = groups_[size_t(row.Index)];
    if (role == GroupLevelRole)
        return group.Level;
    if (role == ExpandedRole)
        return row.Kind == rkGroup && expanded_.count(group.Path) > 0;
    if (row.Kind == rkGroup) {
        if (role != Qt::DisplayRole)
            return {};
        // The value as the cells of the group's rows show it.
        const int column = groupColumns_[size_t(group.Level)];
        // The same text whatever the column, for instance "Action : pass (12)" for a run of twelve
        // rows.
        return sourceModel()->headerData(column, Qt::Horizontal).toString() + " : "
               + sourceModel()->index(group.First, column).data().toString() + " (" + QString::number(group.Count)
               + ")";
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && size_t(index.column()) < LogFields().size())
        return AnsiToQString(LogFooterText(LogFields()[size_t(index.column())].Name, group.Totals));
    return {};
}

QVariant TLogGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The source's captions: a group row has no source column to map them from.
    return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags TLogGroupModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (RowKind(index.row()) == rkData)
        return sourceModel()->flags(mapToSource(index));
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
