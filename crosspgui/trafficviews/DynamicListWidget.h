#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/trafficviews/DynamicListForm.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

class DynamicListItem;
class DynamicListModel;
class DynamicListSortModel;
class GenericSortModel;
class TreeViewColumnsMenu;

// The content of the dynamic address lists view: the black list and the
// white list of one appliance; an administrator who may write removes the
// temporary black-list entries of single addresses, one by one or all.
class DynamicListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DynamicListWidget(QWidget* parent = nullptr);

    void setClientId(const ClientId& client);
    const ClientId& client() const { return m_client; }

    // The dialog's hooks.
    void rememberRows();
    void refreshProxies();
    // Forces a refresh of the appliance's lists.
    void refreshLists();

    DynamicListForm& form() { return ui; }
    DynamicListSortModel* blackProxy() const { return blackSortModel; }

    // A single source address to any destination that expires.
    static bool isRemovable(const DynamicListItem& entry);

public slots:
    void on_tvBlackList_beforeContextMenuPopup(QPoint position);
    void on_actionBlackListRemove_triggered(bool checked);
    void on_actionBlackListRemoveAll_triggered(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // From this command-set version the appliance has dynamic lists.
    static constexpr int ListsFromVersion = 2;

    void showMessage(const QString& text);
    void setUpList(TreeView* tree, FilterWidget* filter, DynamicListModel* model, DynamicListSortModel* proxy,
                   const char* key, TreeViewColumnsMenu*& columns);
    // The entry of a row of the black list's view; null outside.
    const DynamicListItem* blackEntryAt(int proxyRow) const;
    bool deleteKeyPressed();
    // Sends a removal per entry (an empty text: every temporary entry),
    // tells the refusals and refreshes the lists.
    void remove(const QStringList& texts);

    DynamicListForm ui;
    DynamicListModel* blackModel;
    DynamicListSortModel* blackSortModel;
    DynamicListModel* whiteModel;
    DynamicListSortModel* whiteSortModel;
    TreeViewColumnsMenu* blackColumns = nullptr;
    TreeViewColumnsMenu* whiteColumns = nullptr;
    ClientId m_client;
    bool firstClient = true;
    int blackRowsBefore = 0;
    int whiteRowsBefore = 0;
};
