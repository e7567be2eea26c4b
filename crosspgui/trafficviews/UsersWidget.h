#pragma once

#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/kinds/traffic/MonUser.h"

#include <QWidget>

#include <memory>

namespace Ui {
class UsersForm;
}

class GenericSortModel;
class QAction;
class SessionListAggregateModel;
class SessionListSortAggregateModel;
class TreeViewColumnsMenu;
class UsersAggregateModel;
class UsersAggregateSortModel;

// The content of the users view: the users authenticated on the appliances
// of the selection above, the administrators' sessions below, and the
// removal of a user from its appliance.
class UsersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UsersWidget(QWidget* parent = nullptr);
    ~UsersWidget() override;

    // Shows the appliances of selection (nothing for the one shown).
    void setClientId(const ClientSelection& selection);
    void recordUsersRowCount();
    void recordSessionsRowCount();
    // A refresh of the users, or of the sessions, ended with new data.
    void usersChanged();
    void sessionsChanged();

    UsersAggregateSortModel* usersSortModel() const { return usersProxy; }
    SessionListSortAggregateModel* sessionsSortModel() const { return sessionsProxy; }

public slots:
    void on_tvUsers_beforeContextMenuPopup(QPoint position);
    // Removes the user of the last context menu from its appliance.
    void userFlush();

protected:
    void changeEvent(QEvent* event) override;

private:

    std::unique_ptr<Ui::UsersForm> ui;
    UsersAggregateModel* usersModel;
    UsersAggregateSortModel* usersProxy;
    SessionListAggregateModel* sessionsModel;
    SessionListSortAggregateModel* sessionsProxy;
    TreeViewColumnsMenu* usersColumnsMenu;
    TreeViewColumnsMenu* sessionsColumnsMenu;
    QAction* actionUserFlush;
    ClientSelection selection = ClientSelection::none();
    bool filterAttachPending = true;
    bool columnsRestorePending = true;
    MonUser selectedUser;
    ClientId selectedUserClient;
    int usersRowsBefore = 0;
    int sessionsRowsBefore = 0;
};
