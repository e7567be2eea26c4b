/*
 * Supplies the texts of the rule tree and decides which of its rows stay visible under a search. A
 * display request is mapped to the source row first; a rule row then gets the rule's text, and a
 * group row gets a title built from its visible and total child counts. Other roles go on to the
 * base proxy. Since the title is worked out on each request, it follows the filter without any
 * stored count.
 */
#include "crosspgui/trafficviews/FilteringSortModel.h"

#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/kinds/traffic/MonFiltering.h"

namespace {

// The two title forms of one group: filtered takes the shown and the total count, all takes the
// total alone.
struct GroupTitles {
    const char* filtered;
    const char* all;
};

// Indexed by group number, so the order of the entries must match the numbering in MonFiltering.
// The texts are only marked here; data() translates them when it builds a title.
const GroupTitles groupTitles[MonFiltering::GroupCount] = {
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Implicit filtering rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Implicit filtering rules (%1)")},
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Global filtering rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Global filtering rules (%1)")},
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Local filtering rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Local filtering rules (%1)")},
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Implicit nat rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Implicit nat rules (%1)")},
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Global nat rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Global nat rules (%1)")},
    {QT_TRANSLATE_NOOP("FilteringSortModel", "Local nat rules (%1/%2)"),
     QT_TRANSLATE_NOOP("FilteringSortModel", "Local nat rules (%1)")},
};

} // namespace

bool FilteringSortModel::showFilterIcons() const
{
    return false;
}

QVariant FilteringSortModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex inSource = index.isValid() ? mapToSource(index) : QModelIndex();
    if (!inSource.isValid())
        return QString();
    const auto* source = qobject_cast<const FilteringModel*>(sourceModel());
    const MonFiltering* rules = source ? source->filtering() : nullptr;
    if (role != Qt::DisplayRole || !rules)
        return QSortFilterProxyModel::data(index, role);
    // A rule row carries the rule's index as its internal id, while a group row carries GroupId.
    if (inSource.internalId() != FilteringModel::GroupId)
        return rules->ruleText(int(inSource.internalId()));
    const int group = rules->groupNumber(inSource.row(), true);
    // A group number that validPriority answers with a negative value takes the LocalNat titles,
    // which keeps the array index in range.
    const GroupTitles& titles = groupTitles[MonFiltering::validPriority(group) < 0 ? MonFiltering::LocalNat : group];
    // The proxy's row count holds the children that passed the filter, the source's holds them
    // all. With 3 of 12 rules shown the title ends in "(3/12)"; with all 12 shown it ends in
    // "(12)".
    const int shown = rowCount(index);
    const int total = source->rowCount(inSource);
    if (shown != total)
        return tr(titles.filtered).arg(shown).arg(total);
    return tr(titles.all).arg(total);
}

bool FilteringSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A row without a parent is a group and is accepted before the search is consulted.
    return !sourceParent.isValid() || GenericSortModel::filterAcceptsRow(sourceRow, sourceParent);
}
