#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/kinds/traffic/DhcpLeaseItem.h"
#include "crosspgui/trafficviews/HostsForm.h"
#include "crosspgui/kinds/traffic/MonHost.h"

#include <QHash>
#include <QModelIndex>
#include <QUrl>
#include <QWidget>

class ConnectionsSortModel;
class DhcpLeaseModel;
class DhcpLeaseSortModel;
class GenericSortModel;
class HelpPane;
class HostConnectionsModel;
class HostQuarantine;
class HostsDialog;
class HostsModel;
class HostsSortModel;
class InfoByHostModel;
class InfoByHostSortModel;
class MonLogsByHostModel;
class MonLogsByHostSortModel;
class MonLogsModel;
class MonitorCmdMgr;
class QAction;
class QMenu;
class SoftwareByHostModel;
struct PvmHostSoftware;
class TavrikResponse;
class TreeView;
class TreeViewColumnsMenu;
class VulnByHostModel;
class VulnByHostSortModel;

// The content of the hosts view: the hosts of one appliance with, for the
// selected one, its connections and its activity in the alarms and logs,
// the DHCP leases on a tab of their own, a help pane, and the actions on
// the selected hosts (forget their connections or the vulnerability
// manager's data, quarantine them).
class HostsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HostsWidget(HostsDialog* dialog);

    // Shows another appliance (nothing for the one shown).
    void setClient(const ClientId& client);
    const ClientId& client() const { return m_client; }

    // The dialog's data-kind hooks, for the appliance shown.
    void dataKindChanging(int kind);
    void dataKindChanged(int kind, bool changed);
    // The Refresh button.
    void refreshData();

    // Selects the host of that address (an IPv4 text) or name in the list.
    void showHost(const QString& text);
    // Shows the hosts behind that interface.
    void showInterfaceHosts(const QString& name);
    // Shows the knowledge-base page of a vulnerability or an event.
    void showHelp(int id);

    // Copies of the host and the lease at the current rows; empty ones when none.
    MonHost currentHost() const;
    DhcpLeaseItem currentLease() const;
    // The software at the current row of the software pane; an empty one
    // (no name) when none.
    PvmHostSoftware currentSoftware() const;
    // Asks the vulnerability manager about the current host again; the panes
    // follow its answer.
    void refreshVulnerabilityPanes();

    HostsForm& form() { return ui; }
    HostsSortModel* hostsSortModel() const { return hostsProxy; }
    DhcpLeaseSortModel* dhcpSortModel() const { return dhcpProxy; }
    QMenu* quarantineMenu() const { return menuQuarantine; }

public slots:
    void currentHostChanged(const QModelIndex& current, const QModelIndex& previous);
    void currentVulnChanged(const QModelIndex& current, const QModelIndex& previous);
    void currentInfoChanged(const QModelIndex& current, const QModelIndex& previous);
    void interfacesDataChanged(bool changed);
    void on_treeViewHosts_beforeContextMenuPopup(QPoint position);
    void on_treeViewSoftwares_beforeContextMenuPopup(QPoint position);
    void on_treeViewVulns_beforeContextMenuPopup(QPoint position);
    void on_treeViewInfos_beforeContextMenuPopup(QPoint position);
    void on_treeViewMonLogs_beforeContextMenuPopup(QPoint position);
    void on_treeViewDhcpHosts_beforeContextMenuPopup(QPoint position);
    void flushHostZelData();
    void flushHostPvmData();
    void sendHostToQuarantine(QAction* action);
    void forceHostOs();
    void forceHostSoftwareServer();
    void viewVuln();
    void viewHostsByInfo();
    void viewHostsBySoftware();
    void viewSoftwareVulns();
    void viewMonLogPacket();
    void showDhcpHost();
    void copyToClipboard();
    void copyVulnsToClipboard();
    void copyInfosToClipboard();
    void copySoftwaresToClipboard();
    void copyConnectionsToClipboard();
    void copyMonLogsToClipboard();
    void copyDhcpLeaseToClipboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The rights the view's actions need.
    static constexpr quint32 LogRight = 16;
    static constexpr quint32 FilterRight = 32;
    static constexpr quint32 PvmRight = 524288;
    // Above this version the appliance has the vulnerability manager.
    static constexpr int PvmAfterVersion = 5;
    // Above this one it names the software of a host.
    static constexpr int SoftwareAfterVersion = 6;

    enum class Flush { State, Pvm };

    void setUpTree(TreeView* tree, FilterWidget* filter, GenericSortModel* proxy, const char* settingsName,
                   TreeViewColumnsMenu*& columns);
    void buildMenus();
    void retranslateMenus();
    void updateVulnerabilityTabs();
    void updateConnectionsPane();
    void updateActivityPane();
    void updatePvmPanes(bool changed);
    void updateTabText(int tab, TreeView* tree);
    void fitFilledTrees();
    // Sends a flush of every selected host, after asking.
    void flushSelectedHosts(Flush flush);
    void setClipboardBody(const QString& body);
    QString section(const QString& title) const;
    QString hostSelectionWith(TreeView* pane, const QString& title) const;
    void setPageOnLevel();
    QMetaObject::Connection interfacesConnection;

    HostsForm ui;
    HostsModel* hostsModel;
    HostsSortModel* hostsProxy;
    HostConnectionsModel* connectionsModel;
    ConnectionsSortModel* connectionsProxy;
    MonLogsModel* logsModel;
    MonLogsByHostModel* logsByHost;
    MonLogsByHostSortModel* logsProxy;
    DhcpLeaseModel* dhcpModel;
    DhcpLeaseSortModel* dhcpProxy;
    VulnByHostModel* vulnsModel;
    VulnByHostSortModel* vulnsProxy;
    InfoByHostModel* infosModel;
    InfoByHostSortModel* infosProxy;
    SoftwareByHostModel* softwaresModel;
    GenericSortModel* softwaresProxy;
    TreeViewColumnsMenu* vulnsColumns = nullptr;
    TreeViewColumnsMenu* infosColumns = nullptr;
    TreeViewColumnsMenu* softwaresColumns = nullptr;
    TreeViewColumnsMenu* hostsColumns = nullptr;
    TreeViewColumnsMenu* connectionsColumns = nullptr;
    TreeViewColumnsMenu* logsColumns = nullptr;
    TreeViewColumnsMenu* dhcpColumns = nullptr;
    HelpPane* help;
    HostQuarantine* quarantine;

    QAction* actionFlushHostZelData = nullptr;
    QAction* actionFlushHostPvmData = nullptr;
    QAction* actionQuarantine = nullptr;
    QAction* actionForceHostOs = nullptr;
    QAction* actionViewHostsBySoftware = nullptr;
    QAction* actionViewSoftwareVulns = nullptr;
    QAction* actionForceHostSoftwareServer = nullptr;
    QAction* actionViewVuln = nullptr;
    QAction* actionViewHostsByInfo = nullptr;
    QMenu* menuQuarantine = nullptr;
    QAction* actionViewPacket = nullptr;
    QAction* actionShowDhcpHost = nullptr;

    ClientId m_client;
    QString currentHostAddress;
    // The current host as the vulnerability manager knows it.
    QString currentPvmHostId;
    bool hostChanged = false;
    bool firstClient = true;
    int hostsRowsBefore = 0;
    int connectionsRowsBefore = 0;
    int logsRowsBefore = 0;
    int dhcpRowsBefore = 0;
    int vulnsRowsBefore = 0;
    int infosRowsBefore = 0;
    int softwaresRowsBefore = 0;
    MonLog selectedLogEntry;
    int selectedItemId = -1;
    QString selectedSoftwareName;
    QString selectedSoftwareKey;
};
