#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/kinds/pvm/HostsByPvmId.h"
#include "crosspgui/kinds/pvm/HostsBySoftware.h"
#include "crosspgui/pvm/PvmListForm.h"

#include <QItemSelection>
#include <QString>
#include <QWidget>

class ClientDataModel;
class GenericSortModel;
class GroupAggregateModel;
class HelpPane;
class PvmListDialog;
class QAction;
class TreeView;
class TreeViewColumnsMenu;

// The content of the vulnerability manager's view: the vulnerabilities,
// software and information events of the appliances of a selection, each
// merged over the appliances, with the hosts of the selected item below and,
// for vulnerabilities and events, its knowledge-base page; the last
// quarter's counters; a message page while an appliance cannot show them.
class PvmListWidget : public QWidget
{
    Q_OBJECT

public:
    // Columns of the merged lists (the data-source column first).
    enum AggregateColumn {
        VulnSeverityColumn = 1,
        VulnExploitColumn = 6,
        VulnIdColumn = 9,
        SoftwareNameColumn = 1,
        InfoIdColumn = 4
    };

    explicit PvmListWidget(PvmListDialog* dialog);
    ~PvmListWidget() override;

    // Shows another selection (nothing for the one shown): the current items
    // are forgotten and the first row of each list selected.
    void setClientId(const ClientSelection& selection);
    const ClientSelection& clientId() const { return selection; }

    // The message page for the one appliance of the selection (several: the
    // data page; none: unchanged).
    void updateMessage();
    void showMessage(const QString& text);
    void setHelpVisible(bool visible);

    // The entries other views open this view with.
    void filterBySeverity(int level);
    void filterByExploit(int kind);
    void showVulnerability(int id);
    void showInformation(int id);
    void showSoftware(const QString& name);

    // The dialog's data-kind hooks: the findings (kind 25) and the host
    // lists (kind 26).
    void rememberRowCount(int kind);
    void listsChanged(bool changed);
    void vulnHostsChanged(bool changed);
    void infoHostsChanged(bool changed);
    void softwareHostsChanged(bool changed);
    // Asks the appliances for their findings and the current items' hosts again.
    void refreshData();

    PvmListForm& form() { return ui; }
    GenericSortModel* vulnSortModel() const { return vulns.proxy; }
    GenericSortModel* infoSortModel() const { return infos.proxy; }
    GenericSortModel* softwareSortModel() const { return softwares.proxy; }
    int currentVulnerability() const { return vulns.id; }
    int currentInformation() const { return infos.id; }
    const QString& currentSoftwareName() const { return softwareName; }

public slots:
    void on_vulnTreeView_beforeContextMenuPopup(QPoint position);
    void on_hostsByVulnTreeView_beforeContextMenuPopup(QPoint position);
    void on_infoTreeView_beforeContextMenuPopup(QPoint position);
    void on_hostsByInfoTreeView_beforeContextMenuPopup(QPoint position);
    void on_softwareTreeView_beforeContextMenuPopup(QPoint position);
    void on_hostsBySoftwareTreeView_beforeContextMenuPopup(QPoint position);
    void currentVulnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void vulnsLayoutChanged();
    void currentInfoSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void infoLayoutChanged();
    void currentSoftwareSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void softwareLayoutChanged();
    void vulnsToClipboard();
    void hostsByVulnToClipboard();
    void viewVulnHost();
    void infosToClipboard();
    void hostsByInfoToClipboard();
    void viewInfoHost();
    void softwaresToClipboard();
    void hostsBySoftwareToClipboard();
    void viewSoftwareHost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One list of the view with the hosts of its selected item.
    struct Pane {
        GroupAggregateModel* aggregate = nullptr;
        GenericSortModel* proxy = nullptr;
        ClientDataModel* hostsModel = nullptr;
        GenericSortModel* hostsProxy = nullptr;
        TreeView* list = nullptr;
        TreeView* hosts = nullptr;
        TreeViewColumnsMenu* listColumns = nullptr;
        TreeViewColumnsMenu* hostsColumns = nullptr;
        QAction* copyList = nullptr;
        QAction* viewHost = nullptr;
        QAction* copyHosts = nullptr;
        HelpPane* help = nullptr;   // none for the software
        ClientId client;            // the appliance of the current item
        int id = -1;                // the current finding; unused for the software
        bool pending = false;
        int rowsBefore = 0;
        int hostRowsBefore = 0;
    };

    void setUpPane(Pane& pane, TreeView* list, FilterWidget* listFilter, const char* listKey, TreeView* hosts,
                   FilterWidget* hostsFilter, const char* hostsKey);
    void createContextMenus();
    void retranslateMenus();
    // The row a selection change names: the current one for none or several.
    QModelIndex chosenRow(const Pane& pane, const QItemSelection& selected) const;
    void findingSelected(Pane& pane, const QItemSelection& selected, bool information);
    void hostsChanged(Pane& pane, bool changed);
    void showHostsNow(Pane& pane);
    void refilter(GenericSortModel* proxy, int rowsBefore);
    void emptyHelpWithoutFindings(Pane& pane, bool information);
    void listMenuOpening(Pane& pane);
    void hostsMenuOpening(Pane& pane);
    void filterOn(Pane& pane, int tab, int column, const QString& text);
    void selectFirstRow(Pane& pane);
    void copyList(Pane& pane);
    void copyHosts(Pane& pane);
    void setClipboardBody(const QString& body);
    void updateTabTitles();

    PvmListForm ui;
    Pane vulns;
    Pane infos;
    Pane softwares;
    QString softwareName;
    int softwareType = 0;
    ClientSelection selection = ClientSelection::none();
    HostByPvmId findingHost;
    HostBySoftware softwareHost;
    ClientId hostClient;
    bool firstSelection = true;
};
