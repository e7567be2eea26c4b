// The dashboard's Livefeed and service panels: failed update modules and
// services that restart again and again.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/systemviews/ClientLivefeedContainer.h"
#include "crosspgui/systemviews/ClientServicesContainer.h"
#include "crosspgui/systemviews/SystemViews.h"
#include "crosspgui/trafficviews/ViewRights.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// A running service up for no longer than this many seconds is restarting.
constexpr int RestartedUptime = 10;

QString red(const QString& text)
{
    return formatColored(text, QColor(Qt::red));
}

} // namespace

void DashboardWidget::updateLivefeedPanel()
{
    form.m_llLivefeed->clear();
    livefeedProblem = false;
    const ClientDataContainer* data = container();
    const auto* livefeed
        = data ? qobject_cast<const ClientLivefeedContainer*>(data->templateAt(SystemViews::LivefeedRow)) : nullptr;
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
    serviceProblem = false;
    qDeleteAll(serviceWidgets);
    serviceWidgets.clear();
    m_llService->setObjectName(QStringLiteral("m_llService"));
    const ClientDataContainer* data = container();
    const auto* kind
        = data ? qobject_cast<const ClientServicesContainer*>(data->templateAt(SystemViews::ServicesRow)) : nullptr;
    if (ClientIdManager::instance()->commandVersion(client) >= 8
        && !ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead)) {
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
