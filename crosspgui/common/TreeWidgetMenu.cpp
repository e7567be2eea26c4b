/*
 * Mirrors a tree of MenuItem entries, held in arrays that end with id 0, into a QTreeWidget. The
 * link between both sides is entry->item: build fills it, hiding clears it, and a null one means
 * that the entry is not shown. Lookups by id or item walk the entries, not the widget, so hidden
 * entries can still be found by id. Each new item is announced through setResources once it is
 * linked to its entry.
 */
#include "crosspgui/common/TreeWidgetMenu.h"

#include "crosspgui/common/MenuItem.h"

#include <QTreeWidget>

namespace {

// The first entry, depth first from level, for which test holds.
template <typename Test>
MenuItem* findEntry(MenuItem* level, const Test& test)
{
    // An entry is tested before its children, and a null level, as under a leaf, finds nothing.
    for (MenuItem* entry = level; entry && entry->id != 0; ++entry) {
        if (test(entry))
            return entry;
        if (MenuItem* found = findEntry(entry->children, test))
            return found;
    }
    return nullptr;
}

} // namespace

TreeWidgetMenu::TreeWidgetMenu(QTreeWidget* tree, MenuItem* root)
    : tree(tree)
    , root(root)
{
    Q_ASSERT(tree && root);
}

void TreeWidgetMenu::build()
{
    tree->clear();
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    QTreeWidgetItem* previous = nullptr;
    for (MenuItem* entry = root; entry->id != 0; ++entry) {
        // With a null previous the item goes first in its level; later ones follow their sibling,
        // which keeps the array's order.
        entry->item = new QTreeWidgetItem(tree, previous);
        previous = entry->item;
        emit setResources(entry);
        if (entry->children) {
            buildChildren(entry);
            entry->item->setExpanded(true);
        }
    }
}

void TreeWidgetMenu::buildChildren(MenuItem* parent)
{
    QTreeWidgetItem* previous = nullptr;
    for (MenuItem* entry = parent->children; entry->id != 0; ++entry) {
        entry->item = new QTreeWidgetItem(parent->item, previous);
        previous = entry->item;
        emit setResources(entry);
        if (entry->children) {
            buildChildren(entry);
            entry->item->setExpanded(true);
        }
    }
}

qint32 TreeWidgetMenu::idOf(const QTreeWidgetItem* item) const
{
    const MenuItem* entry = findEntry(root, [item](const MenuItem* e) { return e->item == item; });
    // 0 can stand for "not found" because it ends a level and so is no entry's id.
    return entry ? entry->id : 0;
}

QTreeWidgetItem* TreeWidgetMenu::itemOf(qint32 id) const
{
    const MenuItem* entry = entryOf(id);
    return entry ? entry->item : nullptr;
}

MenuItem* TreeWidgetMenu::entryOf(qint32 id) const
{
    return findEntry(root, [id](const MenuItem* e) { return e->id == id; });
}

MenuItem* TreeWidgetMenu::parentEntryOf(qint32 id) const
{
    // Matches direct children only; a top-level or unknown id gives null.
    return findEntry(root, [id](const MenuItem* e) {
        for (const MenuItem* child = e->children; child && child->id != 0; ++child) {
            if (child->id == id)
                return true;
        }
        return false;
    });
}

void TreeWidgetMenu::select(qint32 id)
{
    if (QTreeWidgetItem* item = itemOf(id))
        tree->setCurrentItem(item);
}

void TreeWidgetMenu::setEntryVisible(bool show, qint32 id)
{
    MenuItem* entry = entryOf(id);
    if (!entry)
        return;
    if (!show) {
        hide(entry);
        return;
    }
    // An entry that already has an item is left alone, so showing it twice adds no duplicate.
    if (entry->item)
        return;
    MenuItem* parent = parentEntryOf(id);
    if (parent) {
        // The new item needs its parent's item, so hidden ancestors are shown first. Showing 11
        // under a hidden 10 creates the item of 10, then that of 11.
        setEntryVisible(true, parent->id);
        entry->item = new QTreeWidgetItem(parent->item);
    } else {
        entry->item = new QTreeWidgetItem(tree);
    }
    emit setResources(entry);
}

void TreeWidgetMenu::hide(MenuItem* entry)
{
    if (!entry->item)
        return;
    // Children go first: deleting a tree item also deletes the items below it, which would leave
    // the children's entries with dangling pointers.
    for (MenuItem* child = entry->children; child && child->id != 0; ++child)
        hide(child);
    delete entry->item;
    entry->item = nullptr;
}

void TreeWidgetMenu::setItemDisabled(bool disabled, QTreeWidgetItem* item)
{
    if (!item)
        return;
    const bool enabled = item->flags().testFlag(Qt::ItemIsEnabled);
    // Flags are written only on a real change, so repeated calls do not notify the tree.
    if (enabled == !disabled)
        return;
    item->setFlags(item->flags().setFlag(Qt::ItemIsEnabled, !disabled));
}

void TreeWidgetMenu::setEntryDisabled(bool disabled, qint32 id)
{
    QTreeWidgetItem* item = itemOf(id);
    if (!item)
        return;
    setItemDisabled(disabled, item);
    // Qt keeps items below a disabled one disabled, so enabling an entry enables its direct parent
    // too.
    if (!disabled)
        setItemDisabled(false, item->parent());
}

void TreeWidgetMenu::setEntriesDisabled(bool disabled, MenuItem* level)
{
    for (MenuItem* entry = level; entry && entry->id != 0; ++entry) {
        // A hidden entry has no item and is passed over, but the walk still goes on to its
        // children.
        setEntryDisabled(disabled, entry->id);
        setEntriesDisabled(disabled, entry->children);
    }
}

void TreeWidgetMenu::setAllDisabled(bool disabled)
{
    setEntriesDisabled(disabled, root);
    if (!disabled) {
        tree->setRootIsDecorated(true);
        tree->setRootIsDecorated(false);
    }
}
