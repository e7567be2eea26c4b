// The dashboard's top five hosts by incoming and by outgoing throughput.

#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/trafficviews/ClientHostsContainer.h"
#include "crosspgui/trafficviews/HostsModel.h"
#include "crosspgui/trafficviews/TrafficViews.h"

#include <QGroupBox>

#include <algorithm>
#include <vector>

void DashboardWidget::updateHostPanel()
{
    const bool shown = mayReadLogs();
    form.gbTopFiveHostThroughputIn->setVisible(shown);
    form.gbTopFiveHostThroughputOut->setVisible(shown);
    if (!shown)
        return;
    const auto* kind = kindAt<ClientHostsContainer>(TrafficViews::HostsRow);
    const MonHosts hosts = kind ? kind->hosts() : MonHosts();
    const int version = ClientIdManager::instance()->commandVersion(client);
    // The five first hosts by that throughput, picked without sorting them all.
    const auto fill = [&](LinkLabel* const* links, QLabel* const* values, auto throughput, auto text) {
        std::vector<const MonHost*> ranked;
        ranked.reserve(size_t(hosts.size()));
        for (const MonHost& host : hosts)
            ranked.push_back(&host);
        const auto top = std::min<size_t>(DashboardForm::TopCount, ranked.size());
        std::partial_sort(ranked.begin(), ranked.begin() + std::ptrdiff_t(top), ranked.end(),
                          [&](const MonHost* a, const MonHost* b) { return throughput(*a) > throughput(*b); });
        for (size_t rank = 0; rank < size_t(DashboardForm::TopCount); ++rank) {
            links[rank]->setText(rank < top ? HostsModel::nameText(*ranked[rank]) : QStringLiteral("-"));
            values[rank]->setText(rank < top ? text(*ranked[rank]) : QStringLiteral("-"));
        }
    };
    fill(m_llT5HostOut, form.labT5HostOutValue, [](const MonHost& h) { return h.throughputOut().first; },
         [version](const MonHost& h) { return HostsModel::throughputOutText(h, version); });
    fill(m_llT5HostIn, form.labT5HostInValue, [](const MonHost& h) { return h.throughputIn().first; },
         [](const MonHost& h) { return HostsModel::throughputInText(h); });
}
