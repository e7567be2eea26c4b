#pragma once

// The topological view: the project's topologies as a tree with their
// clients, alarm counts and state gauges; topologies added, renamed, removed
// and moved by drag and drop. The diagram of the focused topology takes the
// right-hand panel.

#include "console/shell/FViewForm.h"
#include "console/shell/UContextSelection.h"

#include <QModelIndex>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;

class QSplitter;
class QTreeView;
class TTopoTreeModel;
class TTopology;
class TViewContext;
class TdmContextMenus;
class TfrmTopoToolbar;
class TfrmTopology;

class TforTopologicalView : public TforViewForm {
    Q_OBJECT
public:
    TforTopologicalView(TView* view, TViewContext& views, QWidget* parent = nullptr);

    void StoreState() override;
    void RefreshView() override;
    void BeginViewUpdate() override;
    void EndViewUpdate() override;
    void EntityRemoved(TEntity* entity) override;
    void ClientChanged(TClient* client) override;

    // The focused node's topology (a client node gives its parent's); none without focus.
    TTopology* FocusedTopology() const;
    void FocusTopology(const TTopology* topology);
    // Asks the name, refuses a name its siblings have; none when cancelled or refused.
    TTopology* AddTopology(TTopology* parent);
    // A client node takes the client out of its topology; a topology node, once confirmed, the topology.
    void RemoveNode(const QModelIndex& node);
    // The alarm columns the project's alarm indicator asks for.
    void ApplyAlarmColumns();

    QWidget* panMainTree;
    QSplitter* SplitterTree;
    QTreeView* tvMain;
    TTopoTreeModel* model;
    QPushButton *bAdd, *bRemove;
    QMenu *pmAdd, *pmObject;
    QAction *miAddRoot, *miAddOn, *miObjAddOnRoot, *miObjAddOn, *miObjRename;
    // The diagram of the focused topology, made on the first focused node and
    // freed when no topology is left; "<No topology>" stands there without it.
    QWidget* panTopology;
    QLabel* labNoTopology;
    TfrmTopology* Frame = nullptr;
    // The item selector whose chosen kind the diagram places; none: not offered.
    TfrmTopoToolbar* Toolbar = nullptr;
    // The user's answers; tests put their own in place.
    std::function<bool(std::string& name)> AskName;
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& message)> ShowError;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreState();
    void ApplyTreeWidth();
    void Rebuilt(const TTopology* focus);
    void FocusChanged();
    void Modified();
    void ShowFrame(TTopology* topology);
    void FreeFrame();
    void FrameNotify(TTopology* topology, TEntity* entity, int change);
    void ShowObjectMenu(const QPoint& at);
    TEntityVector ContextSelection() const;

    TViewContext& views_;
    TdmContextMenus* menus_;
    QModelIndex contextNode_;
    int treeUpdates_ = 0;
    bool treeChanged_ = false;
    // The tree's width as the user left it (or as the view data gave it): a
    // window too narrow for it squeezes the tree for a while, and it comes
    // back at that width once the window is wide enough.
    int treeWidth_ = 0;
};

// Lets the main window make topological views.
void RegisterTopologicalView();
