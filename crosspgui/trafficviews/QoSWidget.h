#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/kinds/traffic/MonQid.h"
#include "crosspgui/trafficviews/QoSForm.h"

#include <QMap>
#include <QModelIndex>
#include <QWidget>

class ConnectionPane;
class QChartView;
class QoSModel;
class QoSSortModel;
class QoSStatsModel;
class QosConnectionsModel;
class TreeViewColumnsMenu;

// The content of the QoS view: the queues of one appliance and, for the
// selected one, its throughput chart (in: a blue line, out: a green area)
// and the connections through it.
class QoSWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QoSWidget(QWidget* parent = nullptr);

    void setClientId(const ClientId& client);
    const ClientId& client() const { return m_client; }
    void showMessage(const QString& text);

    // The dialog's data-kind hooks and Refresh button.
    void rememberQueueRows();
    void rememberConnectionRows();
    void refreshQueues(bool changed);
    void refreshConnections(bool changed);
    void refreshData();

    QoSForm& form() { return ui; }
    QoSSortModel* sortModel() const { return m_sortModel; }
    QoSStatsModel* statsModel(int direction) const { return statsModels.value(direction); }
    QChartView* chart() const { return m_chart; }
    ConnectionPane* connectionPane() const { return pane; }
    const MonQid& selectedQueue() const { return queue; }

public slots:
    void qidFocusChanged(const QModelIndex& current, const QModelIndex& previous);

protected:
    void changeEvent(QEvent* event) override;

private:
    // From this command-set version the appliance has QoS queues.
    static constexpr int QoSFromVersion = 3;

    void buildChart();
    void setTimeRangeToNow();
    void updateConnectionsTabTitle();
    // Gives the selected queue to the connection container; reloads the
    // list at once when no refresh starts.
    void bindConnections();

    QoSForm ui;
    QoSModel* model;
    QoSSortModel* m_sortModel;
    QosConnectionsModel* connectionsModel;
    ConnectionPane* pane;
    QMap<int, QoSStatsModel*> statsModels;
    QChartView* m_chart = nullptr;
    TreeViewColumnsMenu* queueColumns;
    ClientId m_client;
    MonQid queue;
    QString messageText;
    int savedQueueRows = 0;
    bool firstClient = true;
    bool reloadConnections = false;
};
