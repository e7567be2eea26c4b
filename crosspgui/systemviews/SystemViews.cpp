/*
 * Registers a factory for each data kind of the system and log views in ClientDataContainer and
 * gives typed access to some of the containers. installTemplates fills the rows, the accessors
 * look an object up by client and row, and removeTemplates empties the same rows. The row constant
 * is the only link between these steps, so a row must stand for the same container type in its
 * factory and in its accessor.
 */
#include "crosspgui/systemviews/SystemViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/systemviews/ClientAntispamContainer.h"
#include "crosspgui/systemviews/ClientAntivirusContainer.h"
#include "crosspgui/systemviews/ClientCryptoCardContainer.h"
#include "crosspgui/systemviews/ClientDynamicListContainer.h"
#include "crosspgui/systemviews/ClientFwContainer.h"
#include "crosspgui/systemviews/ClientHAContainer.h"
#include "crosspgui/systemviews/ClientLivefeedContainer.h"
#include "crosspgui/systemviews/ClientLogSpaceContainer.h"
#include "crosspgui/systemviews/ClientMonLogsContainer.h"
#include "crosspgui/systemviews/ClientPropertiesContainer.h"
#include "crosspgui/systemviews/ClientRaidContainer.h"
#include "crosspgui/systemviews/ClientServicesContainer.h"
#include "crosspgui/systemviews/ClientSystemDiskContainer.h"
#include "crosspgui/systemviews/ClientSystemLogContainer.h"
#include "crosspgui/systemviews/ClientVpnLogContainer.h"

namespace {

// Puts a factory for Container at the given row. The lambda captures nothing and keeps no pointer
// to what it creates, so the object belongs to whoever calls the factory. Container needs a
// constructor that takes a ClientId.
template <typename Container>
void install(int row)
{
    ClientDataContainer::setTemplateFactory(row, [](const ClientId& client) { return new Container(client); });
}

// The rows that removeTemplates empties. It has to match the calls in installTemplates: a kind
// installed there but left out here would keep its factory after the removal.
constexpr int Rows[] = {SystemViews::FwRow, SystemViews::LogSpaceRow, SystemViews::ServicesRow,
                        SystemViews::MonLogsRow, SystemViews::PropertiesRow, SystemViews::DynamicListRow,
                        SystemViews::VpnLogRow, SystemViews::SystemLogRow, SystemViews::AntivirusRow,
                        SystemViews::AntispamRow, SystemViews::CryptoCardRow, SystemViews::RaidRow,
                        SystemViews::LivefeedRow, SystemViews::HaRow, SystemViews::SystemDiskRow};

} // namespace

// This accessor and those below name the container type and its row together. The type must be the
// one that installTemplates puts at that row, as the row number alone says nothing about the type.
ClientFwContainer* SystemViews::fwContainer(const ClientId& client)
{
    return templateOf<ClientFwContainer>(client, FwRow);
}

ClientLogSpaceContainer* SystemViews::logSpaceContainer(const ClientId& client)
{
    return templateOf<ClientLogSpaceContainer>(client, LogSpaceRow);
}

ClientServicesContainer* SystemViews::servicesContainer(const ClientId& client)
{
    return templateOf<ClientServicesContainer>(client, ServicesRow);
}

ClientMonLogsContainer* SystemViews::monLogsContainer(const ClientId& client)
{
    return templateOf<ClientMonLogsContainer>(client, MonLogsRow);
}

ClientLivefeedContainer* SystemViews::livefeedContainer(const ClientId& client)
{
    return templateOf<ClientLivefeedContainer>(client, LivefeedRow);
}

ClientSystemDiskContainer* SystemViews::systemDiskContainer(const ClientId& client)
{
    return templateOf<ClientSystemDiskContainer>(client, SystemDiskRow);
}

ClientDynamicListContainer* SystemViews::dynamicListContainer(const ClientId& client)
{
    return templateOf<ClientDynamicListContainer>(client, DynamicListRow);
}

ClientPropertiesContainer* SystemViews::propertiesContainer(const ClientId& client)
{
    return templateOf<ClientPropertiesContainer>(client, PropertiesRow);
}

// A new data kind needs a line here and its row in Rows; an accessor is optional, as the VPN log,
// system log, antivirus, antispam, crypto card, RAID and HA kinds show.
void SystemViews::installTemplates()
{
    install<ClientFwContainer>(FwRow);
    install<ClientLogSpaceContainer>(LogSpaceRow);
    install<ClientServicesContainer>(ServicesRow);
    install<ClientMonLogsContainer>(MonLogsRow);
    install<ClientPropertiesContainer>(PropertiesRow);
    install<ClientDynamicListContainer>(DynamicListRow);
    install<ClientVpnLogContainer>(VpnLogRow);
    install<ClientSystemLogContainer>(SystemLogRow);
    install<ClientAntivirusContainer>(AntivirusRow);
    install<ClientAntispamContainer>(AntispamRow);
    install<ClientCryptoCardContainer>(CryptoCardRow);
    install<ClientRaidContainer>(RaidRow);
    install<ClientLivefeedContainer>(LivefeedRow);
    install<ClientHAContainer>(HaRow);
    install<ClientSystemDiskContainer>(SystemDiskRow);
}

void SystemViews::removeTemplates()
{
    // A null factory marks the row as having none. The loop goes by row number only, so it needs
    // no container type.
    for (int row : Rows)
        ClientDataContainer::setTemplateFactory(row, nullptr);
}
