#pragma once

// The configuration areas of an appliance as the manager view's connected
// page shows them: a menu of one item per area, whose visibility and
// enablement follow the session's command version and rights and whose
// handlers call the module library that edits the area, and the tree that
// shows the menu, keeps its state across rebuilds and runs an item on a click
// of its label or on Enter.

#include <QFrame>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class TFirewallSession;
class TModuleBinding;

// Which boxes of the connected page a module's return refreshes.
enum TRefreshFlag : int {
    rfTree = 1,
    rfGeneral = 2,
    rfState = 4,
    rfPeer = 8,
    rfSlots = 16,
    rfAutoUpdate = 64,
};

class TdmManagerModules : public QObject {
    Q_OBJECT
public:
    TdmManagerModules(QObject* owner, bool globalMode);

    TFirewallSession* Session = nullptr;
    int RefreshFlags = 0;
    QMenu* ppmModules;
    // Says what went wrong ("Error loading module"); tests put their own in place.
    std::function<void(const std::string& text)> ShowError;

    // The item of a design name ("miObjects") or of a tag; none when absent.
    QAction* Item(const char* name) const;
    QAction* ItemByTag(int tag) const;
    // Every item, at every depth, in menu order.
    std::vector<QAction*> AllItems() const;
    void ResetItems();
    void AdaptToSession(TFirewallSession* session);
    // Runs the handler of a leaf item: the module's export with the kept session.
    void RunItem(QAction* item);

private:
    QAction* AddItem(QMenu* menu, int tag, const char* name, const char* caption, const char* hint, int image);
    bool globalMode_;
};

// Runs the module of the item tagged tag on session; the refresh flags the
// module's return asks for are added to refreshFlags. False when no item has
// the tag, its library cannot be loaded (said through showError) or the
// module answers false.
bool RunModuleOfItem(int tag, TFirewallSession* session, int& refreshFlags,
                     const std::function<void(const std::string& text)>& showError);

// The tags of the items a tree had expanded and selected, and the focused one.
class TModulesTreeContext {
public:
    std::vector<int> Expanded, Selected;
    int FocusedTag = -1;
    void Save(const QTreeView& tree);
    void Restore(QTreeView& tree) const;
};

class TfrmManagerModules : public QFrame {
    Q_OBJECT
public:
    explicit TfrmManagerModules(QWidget* parent);

    QTreeView* vtModules;
    QStandardItemModel* Nodes;
    TModulesTreeContext Context;
    std::function<void(QAction* item)> OnBeforeItem, OnAfterItem;
    // Runs the item's handler (set by the connected page).
    std::function<void(QAction* item)> OnRunItem;

    void Build(QMenu* menu, bool keepState);
    // The width the tree needs to show the captions of the menu's first level whole.
    int CaptionsWidth(const QMenu& menu) const;
    // The item a node holds.
    static QAction* NodeItem(const QStandardItem* node);
    QStandardItem* FindNode(int tag) const;
    // What a click or Enter does to a node, queued so that the tree finishes
    // its own handling first.
    void PostRun(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the item counts as enabled.
    bool AddMenuItemNode(QStandardItem* parent, QAction* item);
    void RunNode(QAction* item);
};
