// The dashboard's top five hosts by incoming and by outgoing throughput.

#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/dashboard/TopRanks.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QGroupBox>

void DashboardWidget::updateHostPanel()
{
    markRefresh({form.gbTopFiveHostThroughputIn, form.gbTopFiveHostThroughputOut}, {TrafficViews::HostsRow});
    // Without the right to read logs both boxes are hidden and nothing is filled in; with it they
    // are shown again.
    const bool shown = mayReadLogs();
    form.gbTopFiveHostThroughputIn->setVisible(shown);
    form.gbTopFiveHostThroughputOut->setVisible(shown);
    if (!shown)
        return;
    const auto* kind = kindAt<ClientHostsContainer>(TrafficViews::HostsRow);
    // An empty list stands in when there is no container, so the fills below still run.
    const MonHosts hosts = kind ? kind->hosts() : MonHosts();
    const int version = ClientIdManager::instance()->commandVersion(client);
    // Serves both directions: throughput picks the number to rank by, text makes the figure to
    // show.
    const auto fill = [&](LinkLabel* const* links, QLabel* const* values, auto throughput, auto text) {
        const auto ranked = topRanks(hosts, DashboardForm::TopCount, throughput);
        // Goes through all five rows, so old entries are overwritten. If ranked holds three hosts,
        // indexes 3 and 4 show "-".
        for (size_t rank = 0; rank < size_t(DashboardForm::TopCount); ++rank) {
            links[rank]->setText(rank < ranked.size() ? HostsModel::nameText(*ranked[rank]) : QStringLiteral("-"));
            values[rank]->setText(rank < ranked.size() ? text(*ranked[rank]) : QStringLiteral("-"));
        }
    };
    // The outgoing text depends on the command version, which the lambda therefore captures; the
    // incoming text does not.
    fill(m_llT5HostOut, form.labT5HostOutValue, [](const MonHost& h) { return h.throughputOut().first; },
         [version](const MonHost& h) { return HostsModel::throughputOutText(h, version); });
    fill(m_llT5HostIn, form.labT5HostInValue, [](const MonHost& h) { return h.throughputIn().first; },
         [](const MonHost& h) { return HostsModel::throughputInText(h); });
}
