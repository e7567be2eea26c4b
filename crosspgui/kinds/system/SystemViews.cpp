/*
 * Ties each system and log data kind to its row in the shared table of kinds. installTemplates
 * registers one factory per row, through which containers are created for a client; the typed
 * accessors then look a client's container up by the same row; removeTemplates clears the
 * factories again. Row number and container type must therefore agree between the installation and
 * the accessors. Seven of the installed rows have no accessor here.
 */
#include "crosspgui/kinds/system/SystemViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/system/ClientAntispamContainer.h"
#include "crosspgui/kinds/system/ClientAntivirusContainer.h"
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/ClientSystemLogContainer.h"
#include "crosspgui/kinds/system/ClientVpnLogContainer.h"

namespace {

// Registers a factory that builds this container type for a given client. The type is fixed at
// compile time, so the lambda needs no capture. Each call returns a new object, and nothing here
// keeps or deletes it.
template <typename Container>
void install(int row)
{
    ClientDataContainer::setTemplateFactory(row, [](const ClientId& client) { return new Container(client); });
}

// The rows that removeTemplates clears. It must name every row installTemplates fills; a kind
// added there but not here would keep its factory after removal.
constexpr int Rows[] = {SystemViews::FwRow, SystemViews::LogSpaceRow, SystemViews::ServicesRow,
                        SystemViews::MonLogsRow, SystemViews::PropertiesRow, SystemViews::DynamicListRow,
                        SystemViews::VpnLogRow, SystemViews::SystemLogRow, SystemViews::AntivirusRow,
                        SystemViews::AntispamRow, SystemViews::CryptoCardRow, SystemViews::RaidRow,
                        SystemViews::LivefeedRow, SystemViews::HaRow, SystemViews::SystemDiskRow};

} // namespace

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
    // ServicesModel looks up this row with the same type on its own, so a change of row or
    // container type has to reach it too.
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

// Each call fills a different row, so their order does not matter. A new kind needs its row
// constant, a line here and an entry in Rows.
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
    // A null factory takes the kind out of its row. This loop touches only the rows in the list
    // and leaves those of other folders as they are.
    for (int row : Rows)
        ClientDataContainer::setTemplateFactory(row, nullptr);
}
