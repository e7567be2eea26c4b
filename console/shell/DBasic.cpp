#include "console/shell/DBasic.h"

#include "console/shell/FViewForm.h"

#include "console/project/OObjects.h"

#include <QMenu>

#include <cstdio>

int MenuTag(const QAction* entry)
{
    return entry->data().isValid() ? entry->data().toInt() : 0;
}

void SetMenuTag(QAction* entry, int tag)
{
    entry->setData(tag);
}

QAction* TMenuItemList::Item(int tag) const
{
    return tag >= 0 && tag < Count() ? items_[static_cast<size_t>(tag)] : nullptr;
}

void TMenuItemList::Store(int tag, QAction* entry)
{
    if (tag < 0)
        return;
    if (tag >= Count())
        items_.resize(static_cast<size_t>(tag) + 1, nullptr);
    items_[static_cast<size_t>(tag)] = entry;
}

QAction* CloneMenuItem(QAction* entry, QObject* parent, TMenuItemList& tags, const TTagFilter& filter, int depth)
{
    auto* copy = new QAction(entry->icon(), entry->text(), parent);
    copy->setSeparator(entry->isSeparator());
    copy->setShortcut(entry->shortcut());
    copy->setCheckable(entry->isCheckable());
    copy->setChecked(entry->isChecked());
    copy->setEnabled(entry->isEnabled());
    copy->setVisible(entry->isVisible());
    copy->setToolTip(entry->toolTip());
    copy->setFont(entry->font());
    copy->setData(entry->data());
    QObject::connect(copy, &QAction::triggered, entry, &QAction::trigger);
    if (filter && filter(MenuTag(entry)))
        tags.Store(MenuTag(entry), copy);
    if (QMenu* sub = entry->menu(); sub != nullptr && depth != 0) {
        auto* subCopy = new QMenu(sub->title());
        QObject::connect(copy, &QObject::destroyed, subCopy, &QObject::deleteLater);
        for (QAction* child : sub->actions())
            subCopy->addAction(CloneMenuItem(child, subCopy, tags, filter, depth < 0 ? -1 : depth - 1));
        copy->setMenu(subCopy);
    }
    return copy;
}

TMenuItemList& AppendPopupItems(QMenu& target, const QMenu& popup, TMenuItemList& tags, const TTagFilter& filter)
{
    for (QAction* entry : popup.actions())
        target.addAction(CloneMenuItem(entry, &target, tags, filter, -1));
    return tags;
}

void InsertPopupItems(QMenu& target, int position, const QMenu& popup, const TTagFilter& filter, TMenuItemList& tags)
{
    for (QAction* entry : popup.actions()) {
        const QList<QAction*> present = target.actions();
        QAction* before = position >= 0 && position < present.size() ? present[position] : nullptr;
        target.insertAction(before, CloneMenuItem(entry, &target, tags, filter, -1));
        ++position;
    }
}

bool FindItemByTag(const QMenu& menu, int tag, int& index)
{
    const QList<QAction*> entries = menu.actions();
    for (int i = 0; i < entries.size(); ++i)
        if (!entries[i]->isSeparator() && MenuTag(entries[i]) == tag) {
            index = i;
            return true;
        }
    return false;
}

TdmBasic::TdmBasic(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item)
    : QObject(owner)
    , items_(std::move(items))
    , item_(std::move(item))
{
    char name[48];
    std::snprintf(name, sizeof name, "%s%llx", "DataModule_",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
    setObjectName(name);
    if (auto* form = qobject_cast<TforViewForm*>(owner))
        ownerView_ = form->View;
}

bool TdmBasic::GetSelectedItem(TEntity*& item) const
{
    if (!item_)
        return false;
    item = item_();
    return item != nullptr;
}

bool TdmBasic::GetSelectedItems(TEntityVector& items) const
{
    if (!items_)
        return false;
    items_(items);
    return !items.empty();
}

bool TdmBasic::GetSelectedClient(TClient*& client) const
{
    TEntity* item = nullptr;
    client = GetSelectedItem(item) ? dynamic_cast<TClient*>(item) : nullptr;
    return client != nullptr;
}

bool TdmBasic::GetSelectedClients(TEntityVector& clients) const
{
    GetSelectedItems(clients);
    KeepMatching(clients, IsClientEntity);
    return !clients.empty();
}

TdmGenericMenus::TdmGenericMenus(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item)
    : TdmBasic(owner, std::move(items), std::move(item))
{
}

bool TdmGenericMenus::OwnerHandles(QAction& entry) const
{
    return OnExecute ? OnExecute(entry) : false;
}
