/*
 * Maps the grouped rules to tree indexes and back. index() puts a rule's global index into the
 * internal id, and parent() and data() find the group and the text from that number alone, with no
 * pointer kept into the rules. A group's row counts just the groups that have rules, so groupRow()
 * and groupNumber(row, true) have to stay inverse to each other. Without a container filtering()
 * is null and the tree is empty.
 */
#include "crosspgui/kinds/traffic/FilteringModel.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

ClientFilteringContainer* FilteringModel::filteringContainer() const
{
    return templateOf<ClientFilteringContainer>(container(), TrafficViews::FilteringRow);
}

const MonFiltering* FilteringModel::filtering() const
{
    const ClientFilteringContainer* source = filteringContainer();
    return source ? &source->filtering() : nullptr;
}

ClientDataTemplate* FilteringModel::publisher() const
{
    return filteringContainer();
}

int FilteringModel::incomingRowCount() const
{
    return -1;
}

QModelIndex FilteringModel::index(int row, int column, const QModelIndex& parent) const
{
    const MonFiltering* rules = filtering();
    // The range check through rowCount() also refuses children of a rule line, which has 0 rows.
    if (!rules || row < 0 || column != 0 || row >= rowCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, 0, GroupId);
    const int group = rules->groupNumber(parent.row(), true);
    return createIndex(row, 0, quintptr(rules->globalIndex(group, row)));
}

QModelIndex FilteringModel::parent(const QModelIndex& child) const
{
    const MonFiltering* rules = filtering();
    if (!rules || !child.isValid() || child.internalId() == GroupId)
        return QModelIndex();
    // The group's row is computed anew, since the child's id holds its rule index and no group.
    return createIndex(groupRow(rules->groupOfIndex(int(child.internalId()))), 0, GroupId);
}

int FilteringModel::rowCount(const QModelIndex& parent) const
{
    const MonFiltering* rules = filtering();
    if (!rules)
        return 0;
    if (!parent.isValid())
        return rules->groupCount();
    return parent.internalId() == GroupId ? rules->groupRuleCount(parent.row(), true) : 0;
}

int FilteringModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FilteringModel::data(const QModelIndex& index, int role) const
{
    const MonFiltering* rules = filtering();
    if (!index.isValid())
        return QString();
    if (rules && role == Qt::DisplayRole && index.internalId() != GroupId)
        return rules->ruleText(int(index.internalId()));
    return ClientDataModel::data(index, role);
}

QVariant FilteringModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return tr("Rules");
    return ClientDataModel::headerData(section, orientation, role);
}

int FilteringModel::groupRow(int group) const
{
    const MonFiltering* rules = filtering();
    if (!rules || MonFiltering::validPriority(group) < 0 || rules->rules(group).isEmpty())
        return -1;
    int row = 0;
    // Groups without rules take no row: with rules in groups 0, 2 and 5, group 5 is at row 2,
    // while group 1 has already given -1 above.
    for (int g = 0; g < group; ++g)
        row += rules->rules(g).isEmpty() ? 0 : 1;
    return row;
}

QModelIndex FilteringModel::groupIndex(int group) const
{
    const int row = groupRow(group);
    return row < 0 ? QModelIndex() : index(row, 0);
}
