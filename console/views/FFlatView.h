#pragma once

// The flat view: the project's clients in a grid, one row per client, with
// their switches, state pictures, addresses, versions and administrative
// details; rows sorted and grouped, columns moved, hidden and resized, the
// column arrangement kept in the project.

#include "console/shell/FViewForm.h"
#include "console/shell/UContextSelection.h"

#include "console/views/OGridFilter.h"

#include "console/project/OObjects.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QTreeView;
class TClientDataSource;
class TFlatGridModel;
class TViewContext;
class TdmContextMenus;

// The client commands the views run; set by the part of the program that has
// them. A command left unset leaves its buttons and menu entries disabled.
struct TClientCommands {
    // Each returns true when it changed the project.
    std::function<bool(TViewContext& views, const TEntityVector& clients)> Configure, Remove, FetchInfos, Ping;
    // A new client of the kind, edited by the user and added to the project; none when cancelled.
    std::function<TClient*(TViewContext& views, uint8_t kind)> Add;
};
TClientCommands& ClientCommands();

class TfrmTopoToolbar;

class TforFlatView : public TforViewForm {
    Q_OBJECT
public:
    TforFlatView(TView* view, TViewContext& views, QWidget* parent = nullptr);
    ~TforFlatView() override;

    void RefreshView() override;
    void BeginViewUpdate() override;
    void EndViewUpdate() override;
    void ClientAdded(TClient* client) override;
    void EntityRemoved(TEntity* entity) override;
    void ClientChanged(TClient* client) override;

    // Every client of the selected rows (a group row gives those below it), each once.
    TEntityVector SelectedClients() const;
    // The client of the only selected data row.
    TEntity* FocusedEntity() const;
    // The clients of every row.
    TEntityVector AllClients() const;
    // Groups the rows by a data source column (-1: none) and keeps it in the project.
    void GroupBy(int field);
    // The stored column settings applied to the grid.
    void ApplyColumnSettings();
    // Runs what a double click on the cell does.
    void CellDoubleClicked(const QModelIndex& index);
    // Shows only the rows the filter lets through (an empty filter: every row).
    void ApplyFilter(TGridFilter filter);
    // The builder, started from the grid's filter; its result applied on OK.
    void EditFilter();

    QTreeView* grid;
    TFlatGridModel* model;
    QPushButton *bAdd, *bRemove, *bUpdateInfos, *bColumns, *btnShowLegend, *bCheckDisponibility, *bFilter;
    QMenu* pmColumns;
    QMenu* pmObject;
    QLabel* sbInfo;
    // The reset question; tests put their own in place.
    std::function<bool(const std::string& question)> Ask;
    // The item selector of the main window: while it holds an appliance kind,
    // a button released on the grid, or its item dropped there, adds a client
    // of that kind.
    TfrmTopoToolbar* Toolbar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillClients();
    void Changed(bool notifyAll);
    void UpdateInfo();
    void UpdateButtons();
    void StoreColumnPositions();
    void StoreColumnWidths();
    void CustomizeColumns();
    void ResetColumns();
    void ShowHeaderMenu(const QPoint& at);
    void ShowObjectMenu(const QPoint& at);
    void RunCommand(const std::function<bool(TViewContext&, const TEntityVector&)>& command,
                    const TEntityVector& clients);
    void AddClient(uint8_t kind);
    // A client of the kind the item selector holds (or of the dropped item's
    // kind), the selector back to no kind; later, outside the grid's event.
    void AddToolbarKind(int kind);
    void RemoveSelected();

    TViewContext& views_;
    TClientList clients_;
    std::unique_ptr<TClientDataSource> source_;
    TdmContextMenus* menus_;
    bool applying_ = false;
};

// The pictures of the views' states, and the window that explains them.
enum TStatePicture : uint8_t {
    spConnectionOk, spConnectionFailed, spConnectionWorking, spNeverFetched, spHAActive, spHAProblem,
    spSuperviseChanged, spSuperviseUnknown, spSuperviseValid, spSessionConnected, spSessionNone,
    spPasswordSet, spPasswordNone,
};
constexpr int kStatePictureSize = 14;
void DrawStatePicture(class QPainter& painter, const class QRect& box, TStatePicture picture);

// The columns a filter may test (every one but the password) with their captions.
TFilterColumns FlatFilterColumns();
std::vector<QString> FlatFilterCaptions();

class TforLegend : public QDialog {
    Q_OBJECT
public:
    explicit TforLegend(QWidget* parent = nullptr);
    QPushButton* bClose;
};
void ShowLegend(QWidget* parent);

// Lets the main window make flat views.
void RegisterFlatView();
