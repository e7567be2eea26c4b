/*
 * Builds the dashboard page, ties it to one client and answers clicks on its links. The
 * constructor creates the links and charts inside the form's boxes; setClientId then stores the
 * client and runs each panel's update, which reads fetched data through container and fed. Panels
 * report trouble through problem flags and markRefresh, and updateGlobalStatus merges these into
 * one warning line. Clicks go the other way: a link passes itself or a view code to a call method,
 * which asks the shell's ViewOpener for the matching view.
 */
#include "crosspgui/dashboard/DashboardWidget.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/dashboard/TempStatsModel.h"
#include "crosspgui/dashboard/TemperatureAxis.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/CustomMDIChild.h"
#include "crosspgui/kinds/traffic/CPUStatsModel.h"
#include "crosspgui/data/HistoryChart.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/data/ViewRights.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <iterator>

namespace {

// The severity filter of the vulnerability view that shows every row.
constexpr int NoSeverityFilter = 255;

// The charts show the hour that ends at the last update.
constexpr int ChartWindowSeconds = 3600;
// The load by quarters: the chart is short.
constexpr double CpuTickPercent = 25;
// The charts are small: so are their axis texts.
constexpr int ChartLabelPoints = 7;
constexpr int ChartTopMargin = 6;

// A small chart without frame or margins, filling its host widget.
QChartView* placeChart(QChartView* view, QWidget* host, const char* name)
{
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    view->setObjectName(QLatin1String(name));
    view->setParent(host);
    view->setFrameShape(QFrame::NoFrame);
    QChart* chart = view->chart();
    QFont font;
    for (QAbstractAxis* axis : chart->axes()) {
        // Each axis keeps its own font and only the size changes. The variable leaves the loop
        // with the last axis's font, which the width calculation below measures with.
        font = axis->labelsFont();
        font.setPointSize(ChartLabelPoints);
        axis->setLabelsFont(font);
    }
    // Narrower, the chart squeezes its axes and their labels become "...":
    // room for the four time labels of the hour and the widest value label.
    const QFontMetrics metrics(font);
    // Six widths of a long time label plus one of "100 %" are reserved, measured in the font just
    // set, so the minimum follows the system's font.
    view->setMinimumWidth(6 * metrics.horizontalAdvance(QStringLiteral("50m0s"))
                          + metrics.horizontalAdvance(QStringLiteral("100 %")));
    // Lets the host widget's own background show through the chart.
    chart->setBackgroundVisible(false);
    // Room above for the half of the top label that stands over the plot.
    chart->setMargins(QMargins(0, ChartTopMargin, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

// A legend swatch of the CPU chart: the colour, a black outline and a
// sunken shade.
QPixmap legendPicture(const QColor& colour)
{
    QPixmap picture(16, 4);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The corners are inclusive, so this rectangle is 15 by 3, and a one-pixel pen draws one pixel
    // beyond it to the right and below: the outline fills the 16 by 4 picture exactly.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(14, 2)));
    QPalette palette(colour);
    qDrawShadePanel(&painter, 0, 0, 16, 4, palette, true, 1);
    return picture;
}

QLabel* imageLabel(QWidget* parent)
{
    auto* image = new QLabel(parent);
    // Maximum keeps the icon column no wider than its picture and leaves the remaining width to
    // the text beside it.
    image->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return image;
}

} // namespace

DashboardWidget::DashboardWidget(DashboardDialog* owner)
    : dialog(owner)
{
    // Must come first: the boxes, grids and chart hosts used below exist only after setupUi.
    form.setupUi(this);
    form.gridLayout->setContentsMargins(0, 0, 0, 0);
    buildCpuChart();
    buildTempChart();
    // The width the page has beyond its texts goes to the charts.
    form.gridLayout1->setColumnStretch(3, 1);
    form.gridLayout1->setColumnStretch(4, 1);

    form.labImgUser->setPixmap(legendPicture(Qt::blue));
    form.labImgKernel->setPixmap(legendPicture(Qt::red));
    form.labImgInterruption->setPixmap(legendPicture(Qt::green));

    logGrid = form.gridLayout7;
    m_llLog = link("m_llLog", form.gbLog);
    logGrid->addWidget(m_llLog, 0, 1);
    connect(m_llLog, &LinkLabel::released, this, [this] { callLogForm(m_llLog); });

    serviceGrid = form.gridLayout8;
    m_llService = link("m_llService", form.gbServices);
    serviceGrid->addWidget(m_llService, 0, 1);
    connect(m_llService, &LinkLabel::released, this, &DashboardWidget::callServiceForm);

    connect(form.m_llLivefeed, &LinkLabel::released, this, &DashboardWidget::callLivefeedForm);

    m_llMajorAlarm = link("m_llMajorAlarm", form.gbAlarm);
    m_llMinorAlarm = link("m_llMinorAlarm", form.gbAlarm);
    form.gridLayout5->addWidget(m_llMajorAlarm, 0, 1);
    form.gridLayout5->addWidget(m_llMinorAlarm, 1, 1);
    // The lambda copies the pointer, so each link passes itself on after the loop has ended.
    // callAlarmForm tells the two apart by that pointer.
    for (LinkLabel* alarm : {m_llMajorAlarm, m_llMinorAlarm})
        connect(alarm, &LinkLabel::released, this, [this, alarm] { callAlarmForm(alarm); });

    interfaceGrid = new QGridLayout(form.gbInterfaces);
    m_llInterface = link("m_llInterface", form.gbInterfaces);
    interfaceWarning = imageLabel(form.gbInterfaces);
    interfaceWarning->setPixmap(QPixmap(QStringLiteral(":/Resources/16x16/warning.png")));
    // The warning icon starts hidden, as no interface data has been looked at yet.
    interfaceWarning->hide();
    interfaceGrid->addWidget(interfaceWarning, 0, 0);
    interfaceGrid->addWidget(m_llInterface, 0, 1);
    connect(m_llInterface, &LinkLabel::released, this, [this] { callInterfaceForm(m_llInterface); });
    // Object names count from 1 and grid rows from 0: rank 0 gives m_llT5IntfIn1 in row 0. The
    // link goes into column 1 here, whereas the host lists below use column 0.
    for (int rank = 0; rank < DashboardForm::TopCount; ++rank) {
        const QByteArray number = QByteArray::number(rank + 1);
        m_llT5IntfIn[rank] = link(("m_llT5IntfIn" + number).constData(), form.gbTop5IntfIn);
        form.gridLayout11->addWidget(m_llT5IntfIn[rank], rank, 1);
        m_llT5IntfOut[rank] = link(("m_llT5IntfOut" + number).constData(), form.gbTop5IntfOut);
        form.gridLayout10->addWidget(m_llT5IntfOut[rank], rank, 1);
        for (LinkLabel* top : {m_llT5IntfIn[rank], m_llT5IntfOut[rank]})
            connect(top, &LinkLabel::released, this, [this, top] { callInterfaceForm(top); });
    }
    for (int rank = 0; rank < DashboardForm::TopCount; ++rank) {
        const QByteArray number = QByteArray::number(rank + 1);
        m_llT5HostOut[rank] = link(("m_llT5HostOut" + number).constData(), form.gbTopFiveHostThroughputOut);
        form.gridLayout14->addWidget(m_llT5HostOut[rank], rank, 0);
        m_llT5HostIn[rank] = link(("m_llT5HostIn" + number).constData(), form.gbTopFiveHostThroughputIn);
        form.gridLayout15->addWidget(m_llT5HostIn[rank], rank, 0);
        for (LinkLabel* top : {m_llT5HostOut[rank], m_llT5HostIn[rank]})
            connect(top, &LinkLabel::released, this, [this, top] { callHostForm(top); });
    }

    m_vpnCount = link("m_vpnCount", form.gbVPN);
    form.gridLayout6->addWidget(m_vpnCount, 0, 1);
    connect(m_vpnCount, &LinkLabel::released, this, &DashboardWidget::callVPNForm);

    hardwareGrid = new QGridLayout(form.gbHardware);
    // The table holds the addresses of the member pointers, so that the loop can create each label
    // and store it in its member. The order of the entries is the order of the rows in the box.
    const struct {
        QLabel** image;
        LinkLabel** text;
        const char* name;
    } hardware[] = {{&m_labHaImg, &m_labHa, "m_labHa"},
                    {&m_labRaidImg, &m_labRaid, "m_labRaid"},
                    {&m_labCryptoCardImg, &m_labCryptoCard, "m_labCryptoCard"},
                    {&m_labGprsImg, &m_labGprs, "m_labGprs"}};
    int row = 0;
    for (const auto& h : hardware) {
        *h.image = imageLabel(form.gbHardware);
        (*h.image)->setObjectName(QLatin1String(h.name) + QLatin1String("Img"));
        *h.text = link(h.name, form.gbHardware);
        hardwareGrid->addWidget(*h.image, row, 0);
        hardwareGrid->addWidget(*h.text, row, 1);
        connect(*h.text, &LinkLabel::released, this, &DashboardWidget::callHardwareForm);
        ++row;
    }

    m_labLevel4Count = link("m_labLevel4Count", form.gbPVM);
    m_labLevel3Count = link("m_labLevel3Count", form.gbPVM);
    m_labLevel2Count = link("m_labLevel2Count", form.gbPVM);
    m_labLevel1Count = link("m_labLevel1Count", form.gbPVM);
    // The two icons leave their places in the form's layout before they are added again at column
    // 2. The result is two pairs per row: critical and high above, moderate and low below.
    form.gridLayout4->removeWidget(form.imgLevel3);
    form.gridLayout4->removeWidget(form.imgLevel1);
    form.gridLayout4->addWidget(form.imgLevel3, 0, 2);
    form.gridLayout4->addWidget(form.imgLevel1, 1, 2);
    form.gridLayout4->addWidget(m_labLevel4Count, 0, 1);
    form.gridLayout4->addWidget(m_labLevel3Count, 0, 3);
    form.gridLayout4->addWidget(m_labLevel2Count, 1, 1);
    form.gridLayout4->addWidget(m_labLevel1Count, 1, 3);
    // The clicked label is passed along because callVulnListForm derives the severity from it.
    for (LinkLabel* level : {m_labLevel4Count, m_labLevel3Count, m_labLevel2Count, m_labLevel1Count})
        connect(level, &LinkLabel::released, this, [this, level] { callVulnListForm(level); });
}

// Three cumulative areas, the whole load first so that each smaller band is
// drawn over the larger one. The diagram draws a model's area from its first
// rows on: the models always change together, in that order.
void DashboardWidget::buildCpuChart()
{
    HistoryChart::Axes axes;
    axes.valueLabel = PercentAxis::customizedLabel;
    axes.percentScale = true;
    axes.valueStep = CpuTickPercent;
    // Series 2 creates the chart, and 1 and 0 are added to it. cpuStats finds a model by its
    // series number, while cpuBands keeps this drawing order for later updates.
    for (int series : {2, 1, 0}) {
        auto* model = new CPUStatsModel(this, series);
        cpuStats.insert(series, model);
        cpuBands.append(model);
        if (!cpuChart)
            cpuChart = placeChart(HistoryChart::create(model, axes, true), form.widgetCPUGraph, "cpuchart");
        else
            HistoryChart::addModel(cpuChart, model);
    }
}

// One model on a chart with temperature labels; unlike the CPU chart it asks for no percent scale
// and no fixed step.
void DashboardWidget::buildTempChart()
{
    HistoryChart::Axes axes;
    axes.valueLabel = TemperatureAxis::customizedLabel;
    tempStats = new TempStatsModel(this);
    tempChart = placeChart(HistoryChart::create(tempStats, axes, true), form.widgetTempGraph, "tempchart");
}

// Moves the charts to the hour that ends now. The time is read once, so all models get identical
// limits: at 15:20 each one covers 14:20 to 15:20. The flags let the caller leave out a chart
// whose figures the appliance does not deliver.
void DashboardWidget::setLastHourWindows(bool cpu, bool temperature)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = now.addSecs(-ChartWindowSeconds);
    if (cpu) {
        // cpuBands is walked in drawing order, which the stacked areas depend on.
        for (CPUStatsModel* model : cpuBands)
            model->setTimeWindow(start, now);
    }
    if (temperature)
        tempStats->setTimeWindow(start, now);
}

// Creates a link owned by its parent widget. The name is copied into a QString, so callers may
// pass the data of a temporary.
LinkLabel* DashboardWidget::link(const char* name, QWidget* parent)
{
    auto* label = new LinkLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Switches the whole page to another client. The member is set first because the panel updates,
// container and fed all read it; a panel updated earlier would still show the previous client.
void DashboardWidget::setClientId(const ClientId& newClient)
{
    client = newClient;
    for (CPUStatsModel* model : cpuBands)
        model->setClientId(client);
    tempStats->setClientId(client);
    // Both charts get a window straight away, whatever the new client can deliver, so neither
    // keeps the previous client's hour. updateStatistics then moves only those that have figures.
    setLastHourWindows(true, true);
    updateStatistics();
    updateSystemPanel();
    updateAlarmPanel();
    updateLivefeedPanel();
    updateLogPanel();
    updateServicePanel();
    updateInterfacePanel();
    updateHostPanel();
    updateVpnPanel();
    updateHardwarePanel();
    updateVulnerabilityPanel();
}

// Merges the panels' flags and the failed refreshes into one line. It looks at no data itself, so
// a panel has to set its flag before calling. A single stale box is enough to show the line, even
// if all the flags are clear.
void DashboardWidget::updateGlobalStatus()
{
    const bool problem = livefeedProblem || logProblem || serviceProblem || interfaceProblem || hardwareProblem
        || vulnerabilityProblem || !staleBoxes.isEmpty();
    form.labGlobalStatusImg->setVisible(problem);
    form.labGlobalStatus->setVisible(problem);
    if (problem)
        form.labGlobalStatus->setText(formatColored(tr("One or many problems need your attention."), QColor(Qt::red)));
}

QLabel* DashboardWidget::createWarningIcon()
{
    QLabel* icon = imageLabel(form.gbInterfaces);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resources/16x16/warning.png")));
    return icon;
}

// Places a widget in the log box and remembers it in logWidgets. The box becomes its parent and so
// deletes it in the end, unless it is deleted earlier; in that case it has to leave the list as
// well.
void DashboardWidget::addLogWidget(QWidget* widget, int row, int column)
{
    logWidgets.append(widget);
    widget->setParent(form.gbLog);
    logGrid->addWidget(widget, row, column);
}

// The interface box's counterpart, with its own list and grid.
void DashboardWidget::addInterfaceWidget(QWidget* widget, int row, int column)
{
    interfaceWidgets.append(widget);
    widget->setParent(form.gbInterfaces);
    interfaceGrid->addWidget(widget, row, column);
}

// The result can be null, and callers have to allow for that, as fed does.
const ClientDataContainer* DashboardWidget::container() const
{
    return ClientDataManager::instance()->container(client, false);
}

// Tells whether a kind's data has arrived. A client without a container counts as not fed, so the
// panels show their waiting text instead of default values.
bool DashboardWidget::fed(int kind) const
{
    const ClientDataContainer* data = container();
    return data && data->templates().isDataFed(kind);
}

// Marks the boxes whose data could not be refreshed, and unmarks them after a success. The rows
// are the kinds the boxes depend on, and one failure among them marks all the boxes passed. The
// panels call this before they fill in their values, so old figures stay readable under a title
// that says they are old.
void DashboardWidget::markRefresh(std::initializer_list<QGroupBox*> boxes, std::initializer_list<int> rows)
{
    const ClientDataContainer* data = container();
    // What the appliance answered, or that it did not: the box's tooltip.
    QStringList reasons;
    for (int row : rows) {
        const ClientDataTemplate* kind = templateOf<ClientDataTemplate>(data, row);
        if (kind && kind->lastRefreshFailed())
            reasons.append(kind->lastError());
    }
    // Several kinds can fail for the same reason, which the tooltip then gives once. A failure
    // with an empty error text still counts, because the list holds an entry for it.
    reasons.removeDuplicates();
    const bool failed = !reasons.isEmpty();
    for (QGroupBox* box : boxes) {
        // The title is saved only while the box is unmarked. Otherwise a second failure in a row
        // would save the marked title and add the suffix again; this way "Alarms" stays "Alarms
        // (last refresh failed)" however often the refresh fails.
        if (!staleBoxes.contains(box))
            boxTitles.insert(box, box->title());
        if (failed) {
            staleBoxes.insert(box);
            box->setTitle(tr("%1 (last refresh failed)").arg(boxTitles.value(box)));
            box->setToolTip(tr("The last refresh failed: %1").arg(reasons.join(QLatin1Char('\n'))));
        } else if (staleBoxes.remove(box)) {
            // Reached only if the box was marked, since remove reports whether it found an entry.
            // Boxes that were fine before keep their title and tooltip untouched.
            box->setTitle(boxTitles.value(box));
            box->setToolTip(QString());
        }
    }
    // The set of stale boxes is part of the global status, so the line has to follow each change
    // here.
    updateGlobalStatus();
}

// Older command sets do not ask for this right, so the level is looked up only from
// ReadRightsFromVersion on.
bool DashboardWidget::mayReadLogs() const
{
    return ClientIdManager::instance()->commandVersion(client) < ViewRights::ReadRightsFromVersion
        || ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead);
}

// Opens a view for the present client alone. Without a shell the click has no effect.
void DashboardWidget::openView(qint32 code) const
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->openView(code, ClientSelection(client));
}

void DashboardWidget::callAlarmForm(QWidget* sender)
{
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    // The sender is compared by identity, not by its text, which changes with the counts and the
    // language. Any other widget opens nothing.
    if (sender == m_llMajorAlarm)
        opener->showAlarms(client, 1, 1);
    else if (sender == m_llMinorAlarm)
        opener->showAlarms(client, 0, 4);
}

void DashboardWidget::callInterfaceForm(QWidget* sender)
{
    ViewOpener* opener = ViewOpener::shell();
    // The label's text is the name looked up, so an interface link must show the bare name without
    // a count or other additions. A sender that is not a label gives null from the cast and is
    // ignored.
    if (auto* label = qobject_cast<QLabel*>(sender); opener && label)
        opener->showInterface(client, label->text());
}

void DashboardWidget::callServiceForm()
{
    openView(ViewOpener::Services);
}

void DashboardWidget::callHardwareForm()
{
    openView(ViewOpener::Hardware);
}

// Works like callInterfaceForm: the text of the link is what identifies the host.
void DashboardWidget::callHostForm(QWidget* sender)
{
    ViewOpener* opener = ViewOpener::shell();
    if (auto* label = qobject_cast<QLabel*>(sender); opener && label)
        opener->showHost(client, label->text());
}

void DashboardWidget::callLivefeedForm()
{
    openView(ViewOpener::Livefeed);
}

// The parameter is unused, since all log links lead to the same view.
void DashboardWidget::callLogForm(QWidget*)
{
    openView(ViewOpener::LogSpace);
}

void DashboardWidget::callVPNForm()
{
    openView(ViewOpener::VpnTunnels);
}

void DashboardWidget::callVulnListForm(QWidget* sender)
{
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    // Low, moderate, high, critical; any other sender clears the filter.
    const LinkLabel* const levels[] = {m_labLevel1Count, m_labLevel2Count, m_labLevel3Count, m_labLevel4Count};
    // The position in the array is the severity that is passed on: m_labLevel3Count stands at
    // index 2 and so opens the high ones. The order of the array therefore carries meaning and
    // must not be changed.
    const auto level = std::find(std::begin(levels), std::end(levels), sender);
    opener->showVulnerabilitiesOfSeverity(ClientSelection(client), level == std::end(levels)
                                              ? NoSeverityFilter
                                              : int(std::distance(std::begin(levels), level)));
}
