#pragma once

// The menu data modules: designed popup menus created per owner (the main
// window, each view form) that ask their owner for the current selection,
// copy their entries into the owner's menus and hand clicks back to it.

#include "console/shell/UContextSelection.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class TView;

// Menu entries carry their tag in QAction::data().
int MenuTag(const QAction* entry);
void SetMenuTag(QAction* entry, int tag);

// Menu entries by tag: slot n holds the entry with tag n, or none.
class TMenuItemList {
public:
    QAction* Item(int tag) const;
    void Store(int tag, QAction* entry);
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<QAction*> items_;
};

using TTagFilter = std::function<bool(int tag)>;

// A copy of entry owned by parent: its visible properties, its sub-menu
// copied down to depth levels (-1: all), and a click that triggers the
// original entry. Accepted tags are stored in tags.
QAction* CloneMenuItem(QAction* entry, QObject* parent, TMenuItemList& tags, const TTagFilter& filter, int depth);
// Copies of all the popup's entries appended to target.
TMenuItemList& AppendPopupItems(QMenu& target, const QMenu& popup, TMenuItemList& tags, const TTagFilter& filter);
// Copies inserted at consecutive positions from position on.
void InsertPopupItems(QMenu& target, int position, const QMenu& popup, const TTagFilter& filter, TMenuItemList& tags);
// The index of the first entry of menu that is no separator and has the tag.
bool FindItemByTag(const QMenu& menu, int tag, int& index);

using TSelectedItemsProvider = std::function<void(TEntityVector& items)>;
using TSelectedItemProvider = std::function<TEntity*()>;

class TdmBasic : public QObject {
    Q_OBJECT
public:
    TdmBasic(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item);

    TView* OwnerView() const { return ownerView_; }
    bool GetSelectedItem(TEntity*& item) const;
    bool GetSelectedItems(TEntityVector& items) const;
    bool GetSelectedClient(TClient*& client) const;
    bool GetSelectedClients(TEntityVector& clients) const;

private:
    TSelectedItemsProvider items_;
    TSelectedItemProvider item_;
    TView* ownerView_ = nullptr;
};

// Answers true when the owner handled the clicked entry itself.
using TMenuExecuteHandler = std::function<bool(QAction& entry)>;

class TdmGenericMenus : public TdmBasic {
    Q_OBJECT
public:
    TdmGenericMenus(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item);

    TMenuExecuteHandler OnExecute;
    bool OwnerHandles(QAction& entry) const;
};
