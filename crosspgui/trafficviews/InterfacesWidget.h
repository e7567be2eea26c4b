#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/trafficviews/InterfacesForm.h"
#include "crosspgui/kinds/traffic/MonInterface.h"

#include <QMap>
#include <QModelIndex>
#include <QWidget>

class ConnectionPane;
class IfStatsModel;
class InterfacesModel;
class InterfacesSortModel;
class IntfIncomingConnectionsModel;
class IntfOutgoingConnectionsModel;
class QAction;
class QChartView;
class TreeViewColumnsMenu;

// The content of the interfaces view: the interfaces of one appliance,
// the counters of the selected one, the charts of the ticked interfaces
// (bandwidth use, connections) and of the selected one (throughput), and
// the connections coming in and going out through the selected one.
class InterfacesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit InterfacesWidget(QWidget* parent = nullptr);

    void setClient(const ClientId& client);
    const ClientId& client() const { return m_client; }
    // Makes the first row whose name is exactly that current.
    void selectInterface(const QString& name);
    void showInterfaceCounters(const MonInterface& itf);
    void showInterfaceStats(const MonInterface& itf);
    void updateStatsSelection();

    // The dialog's data-kind hooks and Refresh button.
    void rememberInterfaceRows();
    void interfacesChanged(bool changed);
    void rememberIncomingRows();
    void rememberOutgoingRows();
    void updateIncoming(bool changed);
    void updateOutgoing(bool changed);
    void refreshData();

    InterfacesForm& form() { return ui; }
    InterfacesSortModel* sortModel() const { return m_sortModel; }
    IfStatsModel* statsModel(int kind) const { return statsModels.value(kind); }
    QChartView* chartOfTab(int tab) const;
    ConnectionPane* incomingPane() const { return incoming; }
    ConnectionPane* outgoingPane() const { return outgoing; }
    const MonInterface& current() const { return currentInterface; }

public slots:
    void on_toolButtonFrame_clicked();
    void on_treeView_beforeContextMenuPopup(QPoint position);
    void interfaceFocusChanged(const QModelIndex& current, const QModelIndex& previous);
    void statsIfStateChanged(int state);
    void treeDataChanged();
    void displayHosts();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupCharts();
    void setupConnectionPanes();
    void setPeriodToNow();
    void relayoutThroughput();
    void updateIncomingTitle();
    void updateOutgoingTitle();
    void updatePane(ConnectionPane* pane, bool changed);
    // Binds a pane to the current interface; updates it at once when no refresh starts.
    void bindPane(ConnectionPane* pane, int row);
    const MonInterface* interfaceOfProxyRow(const QModelIndex& index) const;

    InterfacesForm ui;
    InterfacesModel* model;
    InterfacesSortModel* m_sortModel;
    QMap<int, IfStatsModel*> statsModels;
    QChartView* throughputChart = nullptr;
    TreeViewColumnsMenu* treeColumnsMenu;
    QAction* actionDisplayHosts;
    IntfIncomingConnectionsModel* incomingModel = nullptr;
    IntfOutgoingConnectionsModel* outgoingModel = nullptr;
    ConnectionPane* incoming = nullptr;
    ConnectionPane* outgoing = nullptr;
    MonInterface contextInterface{QString()};
    MonInterface currentInterface{QString()};
    ClientId m_client;
    bool firstClient = true;
    bool panesBound = false;
    int savedInterfaceRows = 0;
};
