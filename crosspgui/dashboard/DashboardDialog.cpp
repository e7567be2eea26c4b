#include "crosspgui/dashboard/DashboardDialog.h"

#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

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
