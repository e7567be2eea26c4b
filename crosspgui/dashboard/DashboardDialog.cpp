#include "crosspgui/dashboard/DashboardDialog.h"

#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/ipsec/ClientSAContainer.h"
#include "crosspgui/ipsec/ClientSPDContainer.h"
#include "crosspgui/ipsec/IpsecViews.h"
#include "crosspgui/pvm/ClientPvmDataContainer.h"
#include "crosspgui/pvm/PvmViews.h"
#include "crosspgui/systemviews/ClientCryptoCardContainer.h"
#include "crosspgui/systemviews/ClientHAContainer.h"
#include "crosspgui/systemviews/ClientLivefeedContainer.h"
#include "crosspgui/systemviews/ClientLogSpaceContainer.h"
#include "crosspgui/systemviews/ClientMonLogsContainer.h"
#include "crosspgui/systemviews/ClientPropertiesContainer.h"
#include "crosspgui/systemviews/ClientRaidContainer.h"
#include "crosspgui/systemviews/ClientServicesContainer.h"
#include "crosspgui/systemviews/ClientSystemDiskContainer.h"
#include "crosspgui/systemviews/SystemViews.h"
#include "crosspgui/trafficviews/ClientHostsContainer.h"
#include "crosspgui/trafficviews/ClientInterfacesContainer.h"
#include "crosspgui/trafficviews/ClientStatsContainer.h"
#include "crosspgui/trafficviews/TrafficViews.h"

DashboardDialog::DashboardDialog()
    : CustomMDIChild(ViewType)
{
    setTitle(tr("Dashboard"));
    setStatusBarHidden(true);
    widget = new DashboardWidget(this);
    setMainWidget(widget, true);
    // High availability, RAID, crypto card, statistics, properties, alarms
    // and logs, Livefeed, log space, services, interfaces, hosts, security
    // associations and policies, vulnerabilities, log disks.
    for (qint32 kind : {19, 21, 24, 2, 16, 15, 14, 3, 13, 10, 4, 17, 18, 25, 32})
        addDataKind(kind);
}

void DashboardDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void DashboardDialog::refreshData()
{
    forceRefreshRows({TrafficViews::StatsRow, SystemViews::PropertiesRow, SystemViews::MonLogsRow,
                      SystemViews::LivefeedRow, SystemViews::LogSpaceRow, SystemViews::ServicesRow,
                      TrafficViews::InterfacesRow, TrafficViews::HostsRow, IpsecViews::SARow, IpsecViews::SPDRow,
                      SystemViews::HaRow, SystemViews::RaidRow, SystemViews::CryptoCardRow, PvmViews::PvmDataRow,
                      SystemViews::SystemDiskRow});
}

// A refresh that changed nothing redraws nothing, unless a panel must say
// that its refresh failed, or no more.
void DashboardDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate,
                                      bool newData)
{
    if (!newData && !dataTemplate->lastRefreshFailed() && !widget->showsRefreshFailure())
        return;
    switch (dataTemplate->kind()) {
    case ClientStatsContainer::Kind:
        widget->updateStatistics();
        break;
    case ClientLogSpaceContainer::Kind:
    case ClientSystemDiskContainer::Kind:
        widget->updateLogPanel();
        break;
    case ClientHostsContainer::Kind:
        widget->updateHostPanel();
        break;
    case ClientServicesContainer::Kind:
        widget->updateServicePanel();
        break;
    case ClientLivefeedContainer::Kind:
        widget->updateLivefeedPanel();
        break;
    case ClientMonLogsContainer::Kind:
        widget->updateAlarmPanel();
        break;
    case ClientPropertiesContainer::Kind:
        widget->updateSystemPanel();
        break;
    case ClientSAContainer::Kind:
    case ClientSPDContainer::Kind:
        widget->updateVpnPanel();
        break;
    case ClientInterfacesContainer::Kind:
        widget->updateInterfacePanel();
        widget->updateHardwarePanel();
        break;
    case ClientHAContainer::Kind:
    case ClientRaidContainer::Kind:
    case ClientCryptoCardContainer::Kind:
        widget->updateHardwarePanel();
        break;
    case ClientPvmDataContainer::Kind:
        widget->updateVulnerabilityPanel();
        break;
    default:
        break;
    }
}
