#pragma once

// The rule row operations that the firmware-5 rule windows share, over the
// rule list of each (a rules list of the model whose GetRule gives its own
// rule kind, with Clone and AssignRule).

#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace RuleRowsV5 {

// The rows of the selected rules of a grid, member rows left out, in row order.
inline std::vector<int> SelectedRules(const QTreeWidget& grid)
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : grid.selectedItems())
        if (!item->parent())
            rows.push_back(grid.indexOfTopLevelItem(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// rule after or before the one at focused (at the end without one); its index.
template <class Config, class Rule> int Insert(Config& rules, int focused, bool after, std::unique_ptr<Rule> rule)
{
    const int index = focused < 0 ? rules.Count() : (after ? focused + 1 : focused);
    rules.Insert(index, std::move(rule));
    return index;
}

// The rule at focused moved by step; the index it went to, -1 when it cannot move.
template <class Config> int Move(Config& rules, int focused, int step)
{
    const int target = focused + step;
    if (focused < 0 || target < 0 || target >= rules.Count())
        return -1;
    rules.Insert(target, rules.Extract(focused));
    return target;
}

// clipboard becomes copies of the rules at indexes.
template <class Config> void Copy(const Config& rules, const std::vector<int>& indexes, Config& clipboard)
{
    clipboard.Clear();
    for (int index : indexes)
        clipboard.Add(rules.GetRule(index)->Clone());
}

// The copies written over the rules from focused on, the rest appended;
// false (nothing done) without a focused rule or copies.
template <class Config> bool Paste(Config& rules, int focused, const Config& clipboard)
{
    if (focused < 0 || clipboard.Count() == 0)
        return false;
    for (int i = 0; i < clipboard.Count(); ++i) {
        const int at = focused + i;
        if (at < rules.Count())
            rules.GetRule(at)->AssignRule(*clipboard.GetRule(i));
        else
            rules.Add(clipboard.GetRule(i)->Clone());
    }
    return true;
}

} // namespace RuleRowsV5
