#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

struct MemoryLimits;
struct MonitoringPeriods;
class QGridLayout;
class QSpinBox;
class QTabWidget;

// The refresh periods, memory limits and read time-out that the data-source
// model keeps for every appliance: read from the model when built, written
// back and saved to monitor.cfg on OK. Periods of minutes are stored in
// seconds.
class MonitoringParamsWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    MonitoringParamsWidget();

    void load();
    bool validate() override;
    void apply() override;

public slots:
    void on_pbRestoreDefaultUpdateValue_clicked(bool checked = false);
    void on_pbRestoreMemoryValue_clicked(bool checked = false);
    void on_pbRestoreMiscValue_clicked(bool checked = false);

private:
    void buildForm();
    QSpinBox* addRow(QWidget* tab, QGridLayout* grid, const QString& label, const QString& toolTip,
                     const char* name, int minimum, int maximum, const QString& unit);
    void showPeriods(const MonitoringPeriods& periods);
    void showLimits(const MemoryLimits& limits);
    bool askRestore();

    QTabWidget* tabWidget = nullptr;
    QSpinBox* sbMonLogPeriod = nullptr;
    QSpinBox* sbGraphPeriod = nullptr;
    QSpinBox* sbActivityPeriod = nullptr;
    QSpinBox* sbSystemPeriod = nullptr;
    QSpinBox* sbLogPeriod = nullptr;
    QSpinBox* sbConfigPeriod = nullptr;
    QSpinBox* sbLogLineNumber = nullptr;
    QSpinBox* sbGraphDuration = nullptr;
    QSpinBox* sbMaxMonLog = nullptr;
    QSpinBox* sbMaxMonConn = nullptr;
    QSpinBox* sbConnReadTimeOut = nullptr;
};
