#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/systemviews/AlarmsForm.h"
#include "crosspgui/kinds/system/MonLog.h"

#include <QModelIndex>
#include <QWidget>

class HelpPane;
class HostQuarantine;
class MonLogsAggregateModel;
class MonLogsAggregateSortModel;
class QAction;
class QMenu;
class TreeViewColumnsMenu;

// The content of the alarms and activity view: the alarms and log lines of
// one appliance or of all, newest first, with the predefined filters, the
// knowledge-base page of the current alarm, and the actions on an alarm's
// hosts (view them, quarantine the source) and packet.
class MonLogsWidget : public QWidget
{
    Q_OBJECT

public:
    // The table's columns the predefined filters and the dashboard use
    // (the data-source column first).
    enum Column {
        DateLog = 1,
        Log = 6,
        Priority = 8,
        Protocol = 13,
        Source = 16,
        AlarmClassification = 35,
        VirusMessage = 47
    };
    // The number of predefined filters; entry 0 clears them.
    static constexpr int PredefinedFilterCount = 14;

    MonLogsWidget(QWidget* parent, qint32 viewType);
    ~MonLogsWidget() override;

    void setClientId(const ClientSelection& newSelection);
    // 0: the minor alarms only, 1: the major ones; another value: no filter.
    void setPriorityFilter(int priority);
    // Makes the first row of that priority number current (1 or 4: newest
    // first); -1 does nothing.
    void selectFirstOfPriority(int priority);
    void rememberRowCount();
    // The alarm kind of one of the selection's appliances ended a refresh.
    void alarmsChanged(bool changed);

    AlarmsForm& form() { return ui; }
    MonLogsAggregateSortModel* sortModel() const { return proxy; }
    QMenu* predefinedFilterMenu() const { return filterMenu; }
    QMenu* quarantineMenu() const { return menuQuarantine; }
    const MonLog& currentAlarm() const { return alarm; }

public slots:
    void on_treeView_beforeContextMenuPopup(QPoint position);
    void currentAlarmChanged(const QModelIndex& current, const QModelIndex& previous);
    void alarmsToClipboard();
    void viewSourceHost();
    void viewDestinationHost();
    void emptyAlarms();
    void viewPacket();
    void sendHostToQuarantine(QAction* action);
    void applyActivityFilter(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void buildFilterMenu();
    void retranslateMenus();
    // The alarm of a table row and the appliance that logged it; false
    // outside the appliances' lists.
    bool alarmAt(const QModelIndex& index, MonLog* entry, ClientId* client) const;

    AlarmsForm ui;
    MonLogsAggregateModel* aggregate;
    MonLogsAggregateSortModel* proxy;
    QMenu* filterMenu = nullptr;
    ClientSelection selection = ClientSelection::none();
    TreeViewColumnsMenu* columnsMenu = nullptr;
    HelpPane* help;
    HostQuarantine* quarantine;
    MonLog alarm;
    ClientId alarmClient;
    QAction* actionViewSourceHost = nullptr;
    QAction* actionViewDestinationHost = nullptr;
    QAction* actionQuarantine = nullptr;
    QMenu* menuQuarantine = nullptr;
    QAction* actionViewPacket = nullptr;
    QAction* actionEmpty = nullptr;
    int rowsBeforeChange = 0;
    bool firstSelection = true;
    qint32 logKind;
};
