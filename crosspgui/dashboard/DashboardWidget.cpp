#include "crosspgui/dashboard/DashboardWidget.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/shell/CustomMDIChild.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/trafficviews/ViewRights.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

// A legend swatch of the CPU chart: the colour, a black outline and a
// sunken shade.
QPixmap legendPicture(const QColor& colour)
{
    QPixmap picture(16, 4);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(14, 2)));
    QPalette palette(colour);
    qDrawShadePanel(&painter, 0, 0, 16, 4, palette, true, 1);
    return picture;
}

QLabel* imageLabel(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return image;
}

} // namespace

DashboardWidget::DashboardWidget(DashboardDialog* owner)
    : dialog(owner)
{
    form.setupUi(this);
    form.gridLayout->setContentsMargins(0, 0, 0, 0);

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
    for (LinkLabel* alarm : {m_llMajorAlarm, m_llMinorAlarm})
        connect(alarm, &LinkLabel::released, this, [this, alarm] { callAlarmForm(alarm); });

    interfaceGrid = new QGridLayout(form.gbInterfaces);
    m_llInterface = link("m_llInterface", form.gbInterfaces);
    interfaceWarning = imageLabel(form.gbInterfaces);
    interfaceWarning->setPixmap(QPixmap(QStringLiteral(":/Resources/16x16/warning.png")));
    interfaceGrid->addWidget(interfaceWarning, 0, 0);
    interfaceGrid->addWidget(m_llInterface, 0, 1);
    connect(m_llInterface, &LinkLabel::released, this, [this] { callInterfaceForm(m_llInterface); });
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
    form.gridLayout4->removeWidget(form.imgLevel3);
    form.gridLayout4->removeWidget(form.imgLevel1);
    form.gridLayout4->addWidget(form.imgLevel3, 0, 2);
    form.gridLayout4->addWidget(form.imgLevel1, 1, 2);
    form.gridLayout4->addWidget(m_labLevel4Count, 0, 1);
    form.gridLayout4->addWidget(m_labLevel3Count, 0, 3);
    form.gridLayout4->addWidget(m_labLevel2Count, 1, 1);
    form.gridLayout4->addWidget(m_labLevel1Count, 1, 3);
    for (LinkLabel* level : {m_labLevel4Count, m_labLevel3Count, m_labLevel2Count, m_labLevel1Count})
        connect(level, &LinkLabel::released, this, [this, level] { callVulnListForm(level); });
}

LinkLabel* DashboardWidget::link(const char* name, QWidget* parent)
{
    auto* label = new LinkLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

void DashboardWidget::setClientId(const ClientId& newClient)
{
    client = newClient;
    updateStatistics();
    updateSystemPanel();
    updateAlarmPanel();
    updateLivefeedPanel();
    updateLogPanel();
    updateServicePanel();
    updateHostPanel();
    updateVpnPanel();
    updateHardwarePanel();
    updateVulnerabilityPanel();
}

void DashboardWidget::updateGlobalStatus()
{
    const bool problem = livefeedProblem || logProblem || serviceProblem || interfaceProblem || hardwareProblem
        || vulnerabilityProblem;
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

void DashboardWidget::addLogWidget(QWidget* widget, int row, int column)
{
    logWidgets.append(widget);
    widget->setParent(form.gbLog);
    logGrid->addWidget(widget, row, column);
}

void DashboardWidget::addInterfaceWidget(QWidget* widget, int row, int column)
{
    interfaceWidgets.append(widget);
    widget->setParent(form.gbInterfaces);
    interfaceGrid->addWidget(widget, row, column);
}

const ClientDataContainer* DashboardWidget::container() const
{
    return ClientDataManager::instance()->container(client, false);
}

bool DashboardWidget::fed(int kind) const
{
    const ClientDataContainer* data = container();
    return data && data->templates().isDataFed(kind);
}

bool DashboardWidget::mayReadLogs() const
{
    return ClientIdManager::instance()->commandVersion(client) < ViewRights::ReadRightsFromVersion
        || ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead);
}

QWidget* DashboardWidget::openView(qint32 code) const
{
    MainForm* main = MainForm::instance();
    return main ? main->openView(code, ClientSelection(client)) : nullptr;
}

void DashboardWidget::callAlarmForm(QWidget* sender)
{
    auto* alarms = qobject_cast<MonLogsDialog*>(openView(MainMenu::Alarms));
    if (!alarms)
        return;
    alarms->setClientId(ClientSelection(client));
    if (sender == m_llMajorAlarm) {
        alarms->setPriorityFilter(1);
        alarms->selectFirstOfPriority(1);
    } else if (sender == m_llMinorAlarm) {
        alarms->setPriorityFilter(0);
        alarms->selectFirstOfPriority(4);
    }
}

void DashboardWidget::callInterfaceForm(QWidget*)
{
    openView(MainMenu::Interfaces);
}

void DashboardWidget::callServiceForm()
{
    openView(MainMenu::Services);
}

void DashboardWidget::callHardwareForm()
{
    openView(MainMenu::Hardware);
}

void DashboardWidget::callHostForm(QWidget* sender)
{
    auto* hosts = qobject_cast<HostsDialog*>(openView(MainMenu::Hosts));
    auto* label = qobject_cast<QLabel*>(sender);
    if (hosts && label)
        hosts->showHost(label->text());
}

void DashboardWidget::callLivefeedForm()
{
    openView(MainMenu::Livefeed);
}

void DashboardWidget::callLogForm(QWidget*)
{
    openView(MainMenu::LogSpace);
}

void DashboardWidget::callVPNForm()
{
    openView(MainMenu::VpnTunnels);
}

void DashboardWidget::callVulnListForm(QWidget*)
{
    openView(MainMenu::Vulnerabilities);
}
