// The dashboard's Livefeed, log and service panels: failed update modules,
// log categories near their share of the disk, log disks in a bad state and
// services that restart again and again.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// A running service up for no longer than this many seconds is restarting.
constexpr int RestartedUptime = 10;
// A log category using more than this share of its allowed space warns.
constexpr double LogUseLimit = 80.0;

QString red(const QString& text)
{
    return formatColored(text, QColor(Qt::red));
}

} // namespace

void DashboardWidget::updateLivefeedPanel()
{
    markRefresh({form.gbLivefeed}, {SystemViews::LivefeedRow});
    form.m_llLivefeed->clear();
    livefeedProblem = false;
    const auto* livefeed = kindAt<ClientLivefeedContainer>(SystemViews::LivefeedRow);
    if (!livefeed || !fed(ClientLivefeedContainer::Kind)) {
        form.imgLivefeed->hide();
        form.m_llLivefeed->setText(tr("Updating..."));
        return;
    }
    if (ClientIdManager::instance()->commandVersion(client) < 2) {
        form.imgLivefeed->hide();
        form.m_llLivefeed->setText(tr("<n/a>"));
        return;
    }
    const LivefeedList modules = livefeed->modules();
    const int failures = modules.countInState(Livefeed::Failed) + modules.countInState(Livefeed::Broken);
    if (failures > 0) {
        form.imgLivefeed->show();
        form.m_llLivefeed->setText(
            // The servers are asked only when every module failed.
            modules.countInState(Livefeed::Failed) == modules.size() && livefeed->dnsServers().isEmpty()
                ? red(tr("No DNS server configured. Automatic updates cannot be retrieved without a DNS server."))
                : red(tr("Livefeed failure(s): %n", "", failures)));
        livefeedProblem = true;
    } else if (modules.allDisabled()) {
        form.imgLivefeed->show();
        form.m_llLivefeed->setText(tr("Livefeed is disabled."));
        livefeedProblem = true;
    } else {
        form.imgLivefeed->hide();
        form.m_llLivefeed->setText(tr("All update succeed. Last Livefeed run: %1").arg(formatDate(modules.lastUpdate())));
    }
    updateGlobalStatus();
}

void DashboardWidget::updateServicePanel()
{
    markRefresh({form.gbServices}, {SystemViews::ServicesRow});
    serviceProblem = false;
    qDeleteAll(serviceWidgets);
    serviceWidgets.clear();
    m_llService->setObjectName(QStringLiteral("m_llService"));
    const auto* kind = kindAt<ClientServicesContainer>(SystemViews::ServicesRow);
    if (!mayReadLogs()) {
        form.imgServices->hide();
        m_llService->setText(tr("Not enought level"));
        return;
    }
    if (!kind || !kind->services() || !fed(ClientServicesContainer::Kind)) {
        form.imgServices->hide();
        m_llService->setText(tr("Updating..."));
        return;
    }
    const Services services = *kind->services();
    int row = 0;
    for (const Service& service : services) {
        if (!service.running() || service.uptime() > RestartedUptime)
            continue;
        const QString text = red(tr("%1 service seems to have problems.").arg(service.description()));
        const QString name = service.name() + QLatin1String("_serviceLabel");
        serviceProblem = true;
        if (row == 0) {
            form.imgServices->show();
            m_llService->setText(text);
            m_llService->setObjectName(name);
        } else {
            QLabel* icon = createWarningIcon();
            icon->setParent(form.gbServices);
            auto* line = new LinkLabel(text, form.gbServices);
            line->setObjectName(name);
            connect(line, &LinkLabel::released, this, &DashboardWidget::callServiceForm);
            serviceGrid->addWidget(icon, row, 0);
            serviceGrid->addWidget(line, row, 1);
            serviceWidgets << icon << line;
        }
        ++row;
    }
    if (!serviceProblem) {
        form.imgServices->hide();
        m_llService->setText(tr("No service problem."));
    }
    updateGlobalStatus();
}

void DashboardWidget::updateLogPanel()
{
    markRefresh({form.gbLog}, {SystemViews::LogSpaceRow, SystemViews::SystemDiskRow});
    logProblem = false;
    qDeleteAll(logWidgets);
    logWidgets.clear();
    m_llLog->setObjectName(QStringLiteral("m_llLog"));
    const auto* space = kindAt<ClientLogSpaceContainer>(SystemViews::LogSpaceRow);
    const auto* disks = kindAt<ClientSystemDiskContainer>(SystemViews::SystemDiskRow);
    const int version = ClientIdManager::instance()->commandVersion(client);
    if (!mayReadLogs()) {
        form.imgLog->hide();
        m_llLog->setText(tr("Not enought level to display log space usage"));
    }
    if (!space || !disks || !fed(ClientLogSpaceContainer::Kind) || !fed(ClientSystemDiskContainer::Kind)) {
        form.imgLog->hide();
        m_llLog->setText(tr("Updating..."));
        return;
    }
    const LogDiskInfo disk = space->diskInfo();
    const QMap<QString, LogCategoryInfo> usage = space->categories();
    // A further problem: a warning picture and a link on the next row.
    const auto addRow = [this](int row, const QString& text, const QString& name) {
        addLogWidget(createWarningIcon(), row, 0);
        auto* line = new LinkLabel(text);
        line->setObjectName(name);
        addLogWidget(line, row, 1);
        return line;
    };
    int problems = 0;
    if (mayReadLogs()) {
        const QStringList& codes = disk.categories();
        for (int i = 0; i < codes.size(); ++i) {
            const LogCategoryInfo category = usage.value(codes.at(i));
            if (category.maxSize() == 0 || disk.diskSize() == 0)
                continue;
            const double allowed = double(disk.diskSize()) * category.maxSize() / 100.0;
            const double use = double(category.size()) * 100.0 / allowed;
            if (use <= LogUseLimit)
                continue;
            const QString label = i < disk.categoryNames().size() ? disk.categoryNames().at(i) : codes.at(i);
            const QString text
                = red(tr("%1 log use %2% of allowed space.").arg(label).arg(static_cast<qint64>(use)));
            const QString name = codes.at(i) + QLatin1String("_logLabel");
            logProblem = true;
            if (problems == 0) {
                form.imgLog->show();
                m_llLog->setText(text);
                m_llLog->setObjectName(name);
            } else {
                LinkLabel* line = addRow(problems, text, name);
                connect(line, &LinkLabel::released, this, [this, line] { callLogForm(line); });
            }
            ++problems;
        }
        if (problems == 0 && !codes.isEmpty()) {
            form.imgLog->hide();
            m_llLog->setText(disk.state() && disk.diskSize() != 0 ? tr("No log problem.")
                                 : version < 9 ? tr("Logs are not supported on this firewall model")
                                               : tr("Logs are ready to be activated using a SD card."));
        }
    }
    const SystemDiskList& systemDisks = disks->disks();
    if (version > 8 && !systemDisks.isEmpty()
        && countInState(systemDisks, StateInconsistent) + countInState(systemDisks, StateUnknown) > 0) {
        LinkLabel* line = addRow(problems == 0 ? 1 : problems, red(tr("Log disk has an invalid state")),
                                 QStringLiteral("labSystemDisk"));
        connect(line, &LinkLabel::released, this, &DashboardWidget::callHardwareForm);
        logProblem = true;
    }
    updateGlobalStatus();
}
