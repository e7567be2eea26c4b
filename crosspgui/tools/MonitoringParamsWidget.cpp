/*
 * Edits the refresh periods, display limits and read time-out kept by the shared DataSourceModel,
 * on three tabs of spin boxes. The constructor builds the tabs, connects the Default buttons by
 * object name and then loads the model's values. From then on the boxes hold the edits: a Default
 * button refills the boxes of its own tab from a freshly built settings struct, and the model
 * stays as it was until apply() writes the three tabs back and saves them.
 */
#include "crosspgui/tools/MonitoringParamsWidget.h"

#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/datasource/DataSourceModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int SecondsPerMinute = 60;

// Places the button below the rows added so far, so it must be called after the last addRow(). One
// spacer takes the spare height above it and one the spare width to its left, which keeps the
// button in the lower right corner. The name has to match a clicked slot of the widget, or the
// button does nothing.
QPushButton* defaultButton(QWidget* tab, QGridLayout* grid, const char* name)
{
    auto* button = new QPushButton(MonitoringParamsWidget::tr("Default"), tab);
    button->setObjectName(QLatin1String(name));
    const int row = grid->rowCount();
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row + 1, 0, 1, 2);
    grid->addWidget(button, row + 1, 2);
    return button;
}

} // namespace

// buildForm() has to come first, since load() writes through the spin box pointers it sets.
MonitoringParamsWidget::MonitoringParamsWidget()
{
    buildForm();
    tabWidget->setCurrentIndex(0);
    load();
}

// Appends one line of label, spin box and unit, and returns the box for the caller to keep. An
// empty QGridLayout already reports one row, so the first line lands in row 1: on the update tab
// the six lines take rows 1 to 6, the spacer row 7 and the button row 8.
QSpinBox* MonitoringParamsWidget::addRow(QWidget* tab, QGridLayout* grid, const QString& label,
                                         const QString& toolTip, const char* name, int minimum, int maximum,
                                         const QString& unit)
{
    const int row = grid->rowCount();
    auto* title = new QLabel(label, tab);
    title->setToolTip(toolTip);
    auto* box = new QSpinBox(tab);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setRange(minimum, maximum);
    box->setToolTip(toolTip);
    title->setBuddy(box);
    grid->addWidget(title, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(unit, tab), row, 2);
    return box;
}

void MonitoringParamsWidget::buildForm()
{
    setObjectName(QStringLiteral("MonitoringParams"));
    setWindowTitle(tr("Monitoring parameters"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);

    auto* tabUpdate = new QWidget;
    tabUpdate->setObjectName(QStringLiteral("tabUpdate"));
    auto* updateGrid = new QGridLayout(tabUpdate);
    const QString seconds = tr("seconds");
    const QString minutes = tr("minutes");
    sbMonLogPeriod = addRow(tabUpdate, updateGrid, tr("Logs update period:"),
                            tr("Alarms, plugins, connections, web, SMTP, FTP, POP3, filter"), "sbMonLogPeriod", 1,
                            3600, seconds);
    // Zero is accepted here, unlike the other periods, which start at 1.
    sbGraphPeriod = addRow(tabUpdate, updateGrid, tr("Graph data update period:"),
                           tr("Stats, interface QOS and VPN SA"), "sbGraphPeriod", 0, 3600, seconds);
    sbActivityPeriod = addRow(tabUpdate, updateGrid, tr("Activity data update period:"),
                              tr("Host, authenticated user and Veyrac"), "sbActivityPeriod", 1, 60, minutes);
    sbSystemPeriod = addRow(tabUpdate, updateGrid, tr("System data update period:"),
                            tr("Session data, High availability, raid, cryptographic card, black list, services "
                               "and livefeed data"),
                            "sbSystemPeriod", 1, 60, minutes);
    sbLogPeriod = addRow(tabUpdate, updateGrid, tr("Log data update period:"),
                         tr("Log space, filter, vpn, system, traffic and filtering log"), "sbLogPeriod", 1, 60,
                         minutes);
    sbConfigPeriod = addRow(tabUpdate, updateGrid, tr("Configuration data update period:"),
                            tr("Antispam, antivirus, proxies, SPD and system properties"), "sbConfigPeriod", 1, 60,
                            minutes);
    defaultButton(tabUpdate, updateGrid, "pbRestoreDefaultUpdateValue");
    tabWidget->addTab(tabUpdate, tr("Updates"));

    auto* tabMemory = new QWidget;
    tabMemory->setObjectName(QStringLiteral("tabMemory"));
    auto* memoryGrid = new QGridLayout(tabMemory);
    sbLogLineNumber = addRow(tabMemory, memoryGrid, tr("Number of last log line to download:"), QString(),
                             "sbLogLineNumber", 0, 500, tr("lines"));
    sbGraphDuration = addRow(tabMemory, memoryGrid, tr("Graphic duration:"), QString(), "sbGraphDuration", 0, 60,
                             minutes);
    sbMaxMonLog = addRow(tabMemory, memoryGrid, tr("Maximum displayed alarms:"), QString(), "sbMaxMonLog", 0,
                         2000000, tr("alarms"));
    sbMaxMonConn = addRow(tabMemory, memoryGrid, tr("Maximum displayed connections:"), QString(), "sbMaxMonConn",
                          0, 2000000, tr("connections"));
    defaultButton(tabMemory, memoryGrid, "pbRestoreMemoryValue");
    tabWidget->addTab(tabMemory, tr("Memory"));

    auto* tabMisc = new QWidget;
    tabMisc->setObjectName(QStringLiteral("tabMisc"));
    auto* miscGrid = new QGridLayout(tabMisc);
    sbConnReadTimeOut = addRow(tabMisc, miscGrid, tr("Connection timeout:"), QString(), "sbConnReadTimeOut", 10,
                               900, seconds);
    defaultButton(tabMisc, miscGrid, "pbRestoreMiscValue");
    tabWidget->addTab(tabMisc, tr("Miscellaneous"));

    // Runs last because it searches the named children of this widget: the buttons must exist, and
    // addTab() must have made their pages descendants of it.
    QMetaObject::connectSlotsByName(this);
}

void MonitoringParamsWidget::load()
{
    const DataSourceModel* model = DataSourceModel::instance();
    showPeriods(model->monitoringPeriods());
    showLimits(model->memoryLimits());
    sbConnReadTimeOut->setValue(model->connLimits().readTimeout);
}

// QSpinBox::setValue bounds a value outside the range to its nearest end.
void MonitoringParamsWidget::showPeriods(const MonitoringPeriods& periods)
{
    sbMonLogPeriod->setValue(periods.monLog);
    sbGraphPeriod->setValue(periods.graph);
    // The division drops the remainder: 150 seconds show as 2 minutes, and apply() writes back
    // 120. Less than 60 gives 0, which the box raises to its minimum of 1.
    sbActivityPeriod->setValue(periods.activity / SecondsPerMinute);
    sbSystemPeriod->setValue(periods.system / SecondsPerMinute);
    sbLogPeriod->setValue(periods.log / SecondsPerMinute);
    sbConfigPeriod->setValue(periods.config / SecondsPerMinute);
}

void MonitoringParamsWidget::showLimits(const MemoryLimits& limits)
{
    sbLogLineNumber->setValue(limits.maxLogLineNumber);
    sbGraphDuration->setValue(limits.graphicDuration / SecondsPerMinute);
    sbMaxMonLog->setValue(limits.maxDisplayedMonLog);
    sbMaxMonConn->setValue(limits.maxDisplayedMonConn);
}

bool MonitoringParamsWidget::validate()
{
    // Nothing is left to check, because a QSpinBox holds its value within the range given in
    // addRow().
    return true;
}

// Each struct is filled from the boxes, not from the model's current values, so a field added to
// one of them needs an assignment here to keep what the user had. The factor of 60 must mirror the
// division in showPeriods() and showLimits(): 5 minutes are stored as 300.
void MonitoringParamsWidget::apply()
{
    DataSourceModel* model = DataSourceModel::instance();
    MonitoringPeriods periods;
    periods.monLog = sbMonLogPeriod->value();
    periods.graph = sbGraphPeriod->value();
    periods.log = sbLogPeriod->value() * SecondsPerMinute;
    periods.system = sbSystemPeriod->value() * SecondsPerMinute;
    periods.activity = sbActivityPeriod->value() * SecondsPerMinute;
    periods.config = sbConfigPeriod->value() * SecondsPerMinute;
    model->setMonitoringPeriods(periods);

    MemoryLimits limits;
    limits.maxLogLineNumber = sbLogLineNumber->value();
    limits.graphicDuration = sbGraphDuration->value() * SecondsPerMinute;
    limits.maxDisplayedMonLog = sbMaxMonLog->value();
    limits.maxDisplayedMonConn = sbMaxMonConn->value();
    model->setMemoryLimits(limits);

    ConnLimits connLimits;
    connLimits.readTimeout = sbConnReadTimeOut->value();
    model->setConnLimits(connLimits);
    // Saved once, after the three setters, so that the new values are written together.
    model->saveDataSources();
}

bool MonitoringParamsWidget::askRestore()
{
    return MessageDialogs::question(this, tr("Do you want to restore default value ?"));
}

// The defaults are the struct's own initial values and pass through the same conversion as loaded
// ones. Answering no leaves the boxes alone.
void MonitoringParamsWidget::on_pbRestoreDefaultUpdateValue_clicked(bool)
{
    if (askRestore())
        showPeriods(MonitoringPeriods());
}

void MonitoringParamsWidget::on_pbRestoreMemoryValue_clicked(bool)
{
    if (askRestore())
        showLimits(MemoryLimits());
}

// This tab has a single box, already in seconds, so the value is set without conversion.
void MonitoringParamsWidget::on_pbRestoreMiscValue_clicked(bool)
{
    if (askRestore())
        sbConnReadTimeOut->setValue(ConnLimits().readTimeout);
}
