#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/kinds/traffic/MonConnections.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class AbstractConnectionsModel;
class ConnectionsSortModel;
class FilterWidget;
class QAction;
class TreeView;
class TreeViewColumnsMenu;

// A connection list of a view (the connections of the selected interface,
// queue or rule): the tree over a sort proxy that leaves out the
// connections with an internal end, its search bar and column menu, and the
// context menu that opens the source or destination host in the hosts view.
//
// Before the menu shows, the hosts of the connection of the current row are
// copied from the list the container keeps for the selection: a refresh may
// free that list while the menu is open, and a child row is found by its
// connection id, not by its row within its parent.
class ConnectionPane : public QObject
{
    Q_OBJECT

public:
    // The list of the container for the view's selection; null when none.
    using ListOfSelection = std::function<std::shared_ptr<const MonConnections>()>;

    // context and sourceComment: the translation context of the host
    // actions and the comment of "View source host...".
    ConnectionPane(TreeView* tree, FilterWidget* filter, AbstractConnectionsModel* model, const QString& formName,
                   const QString& viewName, const char* context, const char* sourceComment,
                   ListOfSelection listOfSelection, QObject* parent);

    ConnectionsSortModel* proxy() const { return m_proxy; }
    AbstractConnectionsModel* model() const { return m_model; }
    QAction* sourceHostAction() const { return actionViewSourceHost; }
    QAction* destinationHostAction() const { return actionViewDestinationHost; }

    // The column layout the user saved, or the default one, and the sort
    // by throughput: once, for the view's first appliance.
    void restoreLayout();
    // The proxy's row count, taken when a refresh starts.
    void rememberRows();
    // Re-filters and re-sorts over a refreshed list.
    void resort();
    // Expands every connection of the top level; the first time there are
    // some, the columns also take the width of their contents (unless the
    // user's layout was restored).
    void expandTopLevel();
    void retranslate();

public slots:
    void beforeContextMenuPopup(QPoint position);
    void viewConnSrcHost();
    void viewConnDstHost();

private:
    TreeView* tree;
    AbstractConnectionsModel* m_model;
    ConnectionsSortModel* m_proxy;
    TreeViewColumnsMenu* columns;
    QAction* actionViewSourceHost;
    QAction* actionViewDestinationHost;
    ListOfSelection listOfSelection;
    const char* context;
    const char* sourceComment;
    int savedRows = 0;
    // The hosts of the connection under the last menu, and its appliance.
    QString contextSource;
    QString contextDestination;
    ClientId contextClient;
};
