#pragma once

// The data kinds of the system and log views, put together as
// TrafficViews.h describes; systemviews/ shows them.

#include "crosspgui/data/ClientId.h"

class ClientDynamicListContainer;
class ClientFwContainer;
class ClientLivefeedContainer;
class ClientLogSpaceContainer;
class ClientMonLogsContainer;
class ClientPropertiesContainer;
class ClientServicesContainer;
class ClientSystemDiskContainer;

namespace SystemViews {

// Rows of the table of data kinds that this folder fills.
constexpr int FwRow = 2;
constexpr int LogSpaceRow = 5;
constexpr int ServicesRow = 14;
constexpr int LivefeedRow = 15;
constexpr int MonLogsRow = 16;
constexpr int PropertiesRow = 17;
constexpr int DynamicListRow = 31;
constexpr int VpnLogRow = 23;
constexpr int SystemLogRow = 24;
constexpr int HaRow = 20;
constexpr int RaidRow = 22;
constexpr int CryptoCardRow = 25;
constexpr int AntivirusRow = 32;
constexpr int AntispamRow = 33;
constexpr int SystemDiskRow = 34;

// The appliance's template of that row, null when it has none.
ClientFwContainer* fwContainer(const ClientId& client);
ClientLogSpaceContainer* logSpaceContainer(const ClientId& client);
ClientServicesContainer* servicesContainer(const ClientId& client);
ClientMonLogsContainer* monLogsContainer(const ClientId& client);
ClientLivefeedContainer* livefeedContainer(const ClientId& client);
ClientSystemDiskContainer* systemDiskContainer(const ClientId& client);
ClientDynamicListContainer* dynamicListContainer(const ClientId& client);
ClientPropertiesContainer* propertiesContainer(const ClientId& client);

// Installs the factories of this folder's data kinds.
void installTemplates();
// Takes them out again (appliances known from then on lack these kinds).
void removeTemplates();

} // namespace SystemViews
