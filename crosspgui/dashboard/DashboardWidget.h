#pragma once

#include "crosspgui/dashboard/DashboardForm.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientId.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <initializer_list>

class CPUStatsModel;
class DashboardDialog;
class LinkLabel;
class QChartView;
class QGroupBox;
class TempStatsModel;

// The content of the dashboard of one appliance: its state and problems on
// one page, each link opening the detailed view behind it.
class DashboardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardWidget(DashboardDialog* dialog);

    // Shows another appliance and redraws every panel.
    void setClientId(const ClientId& newClient);
    const ClientId& clientId() const { return client; }

    // The status line: shown in red while a panel shows a problem.
    void updateGlobalStatus();
    // A warning picture for the interface panel's rows.
    QLabel* createWarningIcon();
    void addLogWidget(QWidget* widget, int row, int column);
    void addInterfaceWidget(QWidget* widget, int row, int column);

    // The panels; each rewrites every label it owns.
    void updateSystemPanel();
    void updateAlarmPanel();
    void updateVulnerabilityPanel();
    void updateVpnPanel();
    void updateHardwarePanel();
    void updateServicePanel();
    void updateLogPanel();
    void updateStatistics();
    void updateHostPanel();
    void updateLivefeedPanel();
    void updateInterfacePanel();
    // A panel shows data that a failed refresh did not renew.
    bool showsRefreshFailure() const { return !staleBoxes.isEmpty(); }

    // The charts of the last hour: the processor's three cumulative bands
    // (models by series) and the temperature.
    QChartView* cpuChartView() const { return cpuChart; }
    const QMap<int, CPUStatsModel*>& cpuModels() const { return cpuStats; }
    QChartView* tempChartView() const { return tempChart; }
    TempStatsModel* tempModel() const { return tempStats; }

public slots:
    void callAlarmForm(QWidget* sender);
    void callInterfaceForm(QWidget* sender);
    void callServiceForm();
    void callHardwareForm();
    void callHostForm(QWidget* sender);
    void callLivefeedForm();
    void callLogForm(QWidget* sender);
    void callVPNForm();
    void callVulnListForm(QWidget* sender);

private:
    void buildCpuChart();
    void buildTempChart();
    // Every chart model's window becomes the hour that ends now.
    void setLastHourWindows(bool cpu, bool temperature);
    LinkLabel* link(const char* name, QWidget* parent);
    void openView(qint32 code) const;
    const ClientDataContainer* container() const;
    bool fed(int kind) const;
    // The panel of these boxes keeps what it shows when a kind of these
    // table rows failed its last refresh, and its titles say so.
    void markRefresh(std::initializer_list<QGroupBox*> boxes, std::initializer_list<int> rows);
    // The appliance's kind of that table row when of that class.
    template <typename Container>
    const Container* kindAt(int row) const
    {
        return templateOf<const Container>(container(), row);
    }
    // Values need "log_read" from command set 8 on.
    bool mayReadLogs() const;
    // The high-availability row; true when it was shown.
    bool updateHaRow();
    bool updateHaRowBeforeV8();
    void setHardwareRow(QLabel* image, QLabel* text, const QString& message, bool warn);

    DashboardForm form;
    DashboardDialog* dialog;
    ClientId client;

    QChartView* cpuChart = nullptr;
    QMap<int, CPUStatsModel*> cpuStats;
    QList<CPUStatsModel*> cpuBands;   // in drawing order: series 2, 1, 0
    QChartView* tempChart = nullptr;
    TempStatsModel* tempStats = nullptr;

    bool livefeedProblem = false;
    bool logProblem = false;
    bool serviceProblem = false;
    bool interfaceProblem = false;
    bool hardwareProblem = false;
    bool vulnerabilityProblem = false;

    LinkLabel* m_llMajorAlarm = nullptr;
    LinkLabel* m_llMinorAlarm = nullptr;
    LinkLabel* m_llLog = nullptr;
    LinkLabel* m_llService = nullptr;
    LinkLabel* m_llInterface = nullptr;
    QLabel* interfaceWarning = nullptr;
    LinkLabel* m_llT5IntfIn[DashboardForm::TopCount] = {};
    LinkLabel* m_llT5IntfOut[DashboardForm::TopCount] = {};
    LinkLabel* m_llT5HostIn[DashboardForm::TopCount] = {};
    LinkLabel* m_llT5HostOut[DashboardForm::TopCount] = {};
    LinkLabel* m_vpnCount = nullptr;
    QLabel* m_labHaImg = nullptr;
    LinkLabel* m_labHa = nullptr;
    QLabel* m_labRaidImg = nullptr;
    LinkLabel* m_labRaid = nullptr;
    QLabel* m_labCryptoCardImg = nullptr;
    LinkLabel* m_labCryptoCard = nullptr;
    QLabel* m_labGprsImg = nullptr;
    LinkLabel* m_labGprs = nullptr;
    LinkLabel* m_labLevel4Count = nullptr;
    LinkLabel* m_labLevel3Count = nullptr;
    LinkLabel* m_labLevel2Count = nullptr;
    LinkLabel* m_labLevel1Count = nullptr;

    QHash<QGroupBox*, QString> boxTitles;
    QSet<QGroupBox*> staleBoxes;

    QList<QWidget*> logWidgets;
    QList<QWidget*> serviceWidgets;
    QList<QWidget*> interfaceWidgets;
    QGridLayout* logGrid = nullptr;
    QGridLayout* serviceGrid = nullptr;
    QGridLayout* interfaceGrid = nullptr;
    QGridLayout* hardwareGrid = nullptr;
};
