// The log grid's sorting and grouping: the header's clicks sort the rows (by
// the log database's ORDER BY, else in memory), the grouped columns sort them
// first, and a column dragged onto the group panel groups them.

#include "logdesk/views/FGridFiles.h"

#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/GroupPanel.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include <QDrag>

#include <algorithm>
#include <utility>

// Marks the header without moving a row, for rows that are in this order already. The ascending
// flag is turned round, as TSortColumn stores descending.
void TforSimpleFiles::SortShown(const char* field, bool ascending)
{
    ShowSorting({{field, !ascending}});
}

// Keeps sorting_ and the header's marks in step. An empty list removes the marks.
void TforSimpleFiles::ShowSorting(std::vector<TSortColumn> sorting)
{
    sorting_ = std::move(sorting);
    std::vector<std::pair<int, Qt::SortOrder>> marks;
    for (const TSortColumn& column : sorting_)
        marks.emplace_back(LogFieldIndex(column.Field), column.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    hdrAnalyse->SetSorting(std::move(marks));
}

void TforSimpleFiles::SortInMemory(const std::vector<TSortColumn>& sorting)
{
    // Each sort keeps the order of equal rows: sorting by the last column
    // first leaves the rows in the order of all of them.
    TdmCustomBddFwLogs& database = source_.Database();
    // For {a, b} the rows are sorted by b and then by a, which leaves them by a with b deciding
    // among equal values.
    for (auto column = sorting.rbegin(); column != sorting.rend(); ++column)
        database.SortMySimpleDataSet(LogFieldIndex(column->Field), !column->Descending);
}

// Works on a copy of sorting_, so a sort that fails leaves the order and its marks as they were.
// The direction comes from one flag shared by all columns: after an ascending sort by one column,
// a click on another sorts descending.
void TforSimpleFiles::ColumnClick(int column)
{
    const std::string field = LogFields()[size_t(column)].Name;
    std::vector<TSortColumn> sorting = sorting_;
    const auto clicked = std::find_if(sorting.begin(), sorting.end(),
                                      [&](const TSortColumn& sorted) { return sorted.Field == field; });
    TdmCustomBddFwLogs& database = source_.Database();
    const TSimpleDataSet* rows = database.DataSource();
    // Nothing can be sorted here: the column holds no data, the page has changed, or there are
    // fewer than two rows. The click then just takes the column's mark away, if it had one.
    if (!LogFields()[size_t(column)].Data || source_.PageChanged || !rows || rows->RowCount() <= 1) {
        if (clicked != sorting.end())
            sorting.erase(clicked);
        ShowSorting(std::move(sorting));
        return;
    }
    const bool ascending = !lastSortAscending_;
    const std::vector<std::string>& grouped = layout_.Grouped;
    // Without Shift only the grouped columns keep their sort.
    if (!(hdrAnalyse->PressModifiers() & Qt::ShiftModifier))
        sorting.erase(std::remove_if(sorting.begin(), sorting.end(),
                                     [&](const TSortColumn& sorted) {
                                         return sorted.Field != field
                                                && std::find(grouped.begin(), grouped.end(), sorted.Field)
                                                       == grouped.end();
                                     }),
                      sorting.end());
    // Searched again because the erase above may have invalidated the first iterator. A column
    // already in the list keeps its place and changes direction; a new one goes last and so
    // decides among rows that are equal in the others.
    const auto same = std::find_if(sorting.begin(), sorting.end(),
                                   [&](const TSortColumn& sorted) { return sorted.Field == field; });
    if (same != sorting.end())
        same->Descending = !ascending;
    else
        sorting.push_back({field, !ascending});
    // The direction flips for the next click only when this sort was carried out.
    if (ApplySorting(GroupsFirst(sorting)))
        lastSortAscending_ = ascending;
}

// Puts the grouped columns in front, in the order of their levels, because a group's rows must
// stand together. A grouped column keeps its direction or starts ascending: with groups {a, b} and
// sorting {c descending, b descending}, the result is a ascending, b descending, c descending.
std::vector<TSortColumn> TforSimpleFiles::GroupsFirst(const std::vector<TSortColumn>& sorting) const
{
    std::vector<TSortColumn> ordered;
    auto isGrouped = [this](const std::string& field) {
        return std::find(layout_.Grouped.begin(), layout_.Grouped.end(), field) != layout_.Grouped.end();
    };
    for (const std::string& field : layout_.Grouped) {
        const auto sorted = std::find_if(sorting.begin(), sorting.end(),
                                         [&](const TSortColumn& column) { return column.Field == field; });
        ordered.push_back(sorted != sorting.end() ? *sorted : TSortColumn{field, false});
    }
    for (const TSortColumn& column : sorting)
        if (!isGrouped(column.Field))
            ordered.push_back(column);
    return ordered;
}

// Sorts the rows, then records the order. It returns false only when the database refuses the
// ORDER BY; sorting_ and the marks then still describe the old order. With fewer than two rows it
// sets the marks alone and succeeds.
bool TforSimpleFiles::ApplySorting(std::vector<TSortColumn> sorting)
{
    TdmCustomBddFwLogs& database = source_.Database();
    const TSimpleDataSet* rows = database.DataSource();
    if (rows && rows->RowCount() > 1) {
        ShowWait(TdmLogdeskTraduction::Message("Sorting data..."));
        if (source_.Kind == skDatabase) {
            if (database.ApplyOrderBy(sorting) < 0) {
                Status("ApplyOrderBy: " + database.LastError());
                HideWait();
                return false;
            }
        } else {
            SortInMemory(sorting);
        }
        HideWait();
    }
    ShowSorting(std::move(sorting));
    return true;
}

void TforSimpleFiles::GroupByColumn(const std::string& field, int level)
{
    if (!CanGroupBy(field))
        return;
    std::vector<std::string> fields = layout_.Grouped;
    // Removed before it is inserted, so that a column already grouped moves instead of appearing
    // twice. The level counts in the shortened list: in {a, b, c}, moving a to level 1 gives {b,
    // a, c}, and a level past the end means last.
    fields.erase(std::remove(fields.begin(), fields.end(), field), fields.end());
    fields.insert(fields.begin() + std::clamp<ptrdiff_t>(level, 0, ptrdiff_t(fields.size())), field);
    SetGrouping(std::move(fields));
}

// A column can be grouped if it holds data and, with the database, if the log can be sorted by it.
// The second refusal also writes a status text, so a call is not without effect.
bool TforSimpleFiles::CanGroupBy(const std::string& field)
{
    const int column = LogFieldIndex(field);
    if (column < 0 || !LogFields()[size_t(column)].Data)
        return false;
    if (source_.Kind == skDatabase && !IsDatabaseSortable(logType_, field)) {
        Status("GroupByColumn: the log database does not sort this log by "
               + std::string(LogFields()[size_t(column)].Caption));
        return false;
    }
    return true;
}

// A stored layout may group by a column the database can't sort for this log. Such groups are
// dropped and the shorter list is saved, so they don't come back at the next load.
void TforSimpleFiles::DropUnsortedGroups()
{
    if (source_.Kind != skDatabase)
        return;
    const size_t before = layout_.Grouped.size();
    std::erase_if(layout_.Grouped, [this](const std::string& field) { return !CanGroupBy(field); });
    if (layout_.Grouped.size() == before)
        return;
    SaveGridConfiguration(logType_);
    ShowGrouping();
}

void TforSimpleFiles::UngroupColumn(const std::string& field)
{
    std::vector<std::string> fields = layout_.Grouped;
    fields.erase(std::remove(fields.begin(), fields.end(), field), fields.end());
    SetGrouping(std::move(fields));
}

void TforSimpleFiles::SetGrouping(std::vector<std::string> fields)
{
    if (fields == layout_.Grouped)
        return;
    // The new grouping has to be in place before GroupsFirst, which reads it from layout_. The old
    // one is kept to be put back if the sort fails.
    std::vector<std::string> before = std::exchange(layout_.Grouped, std::move(fields));
    const std::vector<TSortColumn> sorting = GroupsFirst(sorting_);
    // The rows are sorted again only if the order really changes. Ungrouping a from groups {a}
    // with sorting {a, b} leaves {a, b}, so the rows can stay.
    const bool reordered = !std::equal(sorting.begin(), sorting.end(), sorting_.begin(), sorting_.end(),
                                       [](const TSortColumn& a, const TSortColumn& b) {
                                           return a.Field == b.Field && a.Descending == b.Descending;
                                       });
    if (reordered && !ApplySorting(sorting)) {
        layout_.Grouped = std::move(before);
        return;
    }
    SaveGridConfiguration(logType_);
    ShowGrouping();
}

// Passes layout_.Grouped to the group model and the panel, level by level. Each field must be a
// known one, as its index goes straight into LogFields().
void TforSimpleFiles::ShowGrouping()
{
    std::vector<int> columns;
    std::vector<std::pair<QString, QString>> levels;
    for (const std::string& field : layout_.Grouped) {
        const int column = LogFieldIndex(field);
        columns.push_back(column);
        levels.emplace_back(QString::fromStdString(field), QString::fromLatin1(LogFields()[size_t(column)].Caption));
    }
    groupModel_->SetGroupColumns(std::move(columns));
    panGroup->SetLevels(levels);
}

void TforSimpleFiles::DragColumn(int logical)
{
    const QString field = QString::fromLatin1(LogFields()[size_t(logical)].Name);
    auto* drag = new QDrag(hdrAnalyse);
    drag->setMimeData(TGroupPanel::ColumnMimeData(field));
    // The drag picture is the caption below the band row, taken in viewport coordinates so that it
    // is right in a scrolled grid too.
    const QRect caption(hdrAnalyse->sectionViewportPosition(logical), hdrAnalyse->BandRowHeight(),
                        hdrAnalyse->sectionSize(logical), hdrAnalyse->height() - hdrAnalyse->BandRowHeight());
    drag->setPixmap(hdrAnalyse->viewport()->grab(caption));
    drag->exec(Qt::MoveAction);
}
