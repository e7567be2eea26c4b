#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/data/DataSource.h"

#include <QList>
#include <QModelIndex>
#include <QTimer>
#include <QWidget>

class ClientDataContainer;
class ClientDataTemplate;
class FilterWidget;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QTextBrowser;
class TreeView;
class TreeViewColumnsMenu;

// The list of data sources with its filter bar, column menu, the commands
// to add, connect, disconnect and remove sources, to take them from and put
// them into the address book and to reach the appliances' other programs,
// and the connection log pane. The log pane's text goes back to the model
// when the widget is destroyed, so that the next window shows it again.
class DataSourceWidget : public QWidget {
    Q_OBJECT

public:
    explicit DataSourceWidget(QWidget* parent = nullptr);
    ~DataSourceWidget() override;

    TreeView* sourcesView() const { return tvDataSources; }
    QTextBrowser* logsView() const { return tbLogs; }
    // The sources of the selected rows, in row order.
    QList<DataSourcePtr> selectedSources() const;
    // The appliances registered on the connections of the selected sources.
    QList<ClientId> selectedClients() const;

    // What the direct connection dialog gave: the connected source of that
    // address and login, a source made from its single address-book entry,
    // or the source the model connects; null when refused or declined.
    DataSourcePtr addAndConnect(const QString& address, const QString& login, const QString& password, bool readOnly);
    // Opens a connection for the source with its password, the password of
    // its address-book entry or one the user types.
    void connectDataSource(const DataSourcePtr& source);

public slots:
    void newConnLog(const QString& logline);
    void on_actionAdd_triggered();
    void on_actionConnect_triggered();
    void on_actionDisconnect_triggered();
    void on_actionRemove_triggered();
    void on_actionExport_triggered();
    void on_actionAddSourcesInAddBook_triggered();
    void on_actionEditAddressBook_triggered();
    void on_actionShowDashboard_triggered();
    // The synthesis report of every selected appliance; the failures are
    // listed in one message.
    void on_actionReport_triggered();
    void on_actionLaunchAdminApp_triggered();
    void on_tvDataSources_beforeContextMenuPopup(const QPoint& pos);
    void on_tvDataSources_doubleClicked(const QModelIndex& index);
    void enterActivated();
    void connStateChanged(const ClientId& client, bool connected);
    // The up-since time of the sending statistics' appliance.
    void statsDataChanged(bool newData);
    void updateDSUptime();
    void clientDataManagerFed();
    // A kind of an appliance published: its row shows it at once.
    void clientDataManagerChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
        bool newData);
    // The commands on the selected appliances are enabled while there are
    // some; the report once one of them has refreshed (or tried to refresh)
    // every kind a report needs.
    void updateApplianceActions();
    // The vulnerability view of every appliance, on all, the critical and the
    // remotely exploitable vulnerabilities.
    void on_labVulnCount_released();
    void on_labCriticVulnCount_released();
    void on_labRemoteVulnCount_released();
    // Totals the vulnerabilities of the appliances whose manager is active.
    void recountVulnerabilities();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* makeAction(const char* name, const QString& text, const char* icon);
    void buildToolBar(QWidget* frame);
    void buildButtons(QFrame* frame);
    void on_tbLogs_customContextMenuRequested(const QPoint& pos);
    QLabel* addCounter(QLayout* row, const char* name, const char* icon);
    void widenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // Keeps the appliance's uptime current from its statistics.
    void watchStatistics(const ClientId& client);

    QGroupBox* gbVeyrac = nullptr;
    QLabel* labVulnCount = nullptr;
    QLabel* labCriticVulnCount = nullptr;
    QLabel* labRemoteVulnCount = nullptr;
    TreeView* tvDataSources = nullptr;
    FilterWidget* filter = nullptr;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    QTextBrowser* tbLogs = nullptr;
    QTimer refreshTimer;
    QAction* actionAddSourcesInAddBook = nullptr;
    QAction* actionConnect = nullptr;
    QAction* actionDisconnect = nullptr;
    QAction* actionRemove = nullptr;
    QAction* actionExport = nullptr;
    QAction* actionEditAddressBook = nullptr;
    QAction* actionAdd = nullptr;
    QAction* actionReport = nullptr;
    QAction* actionShowDashboard = nullptr;
    QAction* actionLaunchAdminApp = nullptr;
};
