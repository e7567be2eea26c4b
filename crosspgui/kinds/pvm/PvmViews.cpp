/*
 * Connects the vulnerability manager's data kinds to the table of template factories and gives
 * typed access to each appliance's containers. installTemplates() fills the rows and the accessors
 * read them back, so an accessor must name the container type that was installed in its row. The
 * other functions turn family numbers into names and explain why an appliance has nothing to show.
 */
#include "crosspgui/kinds/pvm/PvmViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QCoreApplication>

namespace {

// The right to see the vulnerability manager's data.
constexpr quint32 PvmRight = 524288;
// Up to this command-set version the appliance has no vulnerability manager.
constexpr int NoPvmUpToVersion = 5;

// The vulnerability view's words.
QString text(const char* source)
{
    return QCoreApplication::translate("PvmListWidget", source);
}

template <typename Container>
void install(int row)
{
    // The lambda captures nothing, so the container learns its client but not its row:
    // VulnHostsRow and InfoHostsRow get containers built in the same way.
    ClientDataContainer::setTemplateFactory(row, [](const ClientId& client) { return new Container(client); });
}

// The rows that removeTemplates() clears; a row added to installTemplates() must be added here
// too, or its factory stays installed.
const int rows[] = {PvmViews::PvmDataRow, PvmViews::VulnHostsRow, PvmViews::InfoHostsRow, PvmViews::SoftwareHostsRow,
                    PvmViews::PvmHostRow};

} // namespace

ClientPvmDataContainer* PvmViews::pvmDataContainer(const ClientId& client)
{
    return templateOf<ClientPvmDataContainer>(client, PvmDataRow);
}

ClientHostsByPvmIdContainer* PvmViews::vulnHostsContainer(const ClientId& client)
{
    return templateOf<ClientHostsByPvmIdContainer>(client, VulnHostsRow);
}

ClientHostsByPvmIdContainer* PvmViews::infoHostsContainer(const ClientId& client)
{
    return templateOf<ClientHostsByPvmIdContainer>(client, InfoHostsRow);
}

ClientHostsBySoftwareContainer* PvmViews::softwareHostsContainer(const ClientId& client)
{
    return templateOf<ClientHostsBySoftwareContainer>(client, SoftwareHostsRow);
}

ClientPvmHostContainer* PvmViews::pvmHostContainer(const ClientId& client)
{
    return templateOf<ClientPvmHostContainer>(client, PvmHostRow);
}

QString PvmViews::familyText(const ClientId& client, const QString& family)
{
    bool isNumber = false;
    const int number = family.toInt(&isNumber);
    // A family that is not a number needs no look-up. "12" becomes the name of family 12 if the
    // table has it, and stays "12" if it does not or there is no firewall container.
    const ClientFwContainer* fw = isNumber ? SystemViews::fwContainer(client) : nullptr;
    if (!fw || !fw->families().contains(number))
        return family;
    return fw->families().name(number);
}

void PvmViews::installTemplates()
{
    install<ClientPvmDataContainer>(PvmDataRow);
    install<ClientHostsByPvmIdContainer>(VulnHostsRow);
    install<ClientHostsByPvmIdContainer>(InfoHostsRow);
    install<ClientHostsBySoftwareContainer>(SoftwareHostsRow);
    install<ClientPvmHostContainer>(PvmHostRow);
}

void PvmViews::removeTemplates()
{
    for (int row : rows)
        ClientDataContainer::setTemplateFactory(row, nullptr);
}

QString PvmViews::statusMessage(const ClientId& client)
{
    const ClientIdManager* clients = ClientIdManager::instance();
    // Tested first, since neither waiting nor a right helps an appliance of version 5 or lower;
    // version 6 passes.
    if (clients->commandVersion(client) <= NoPvmUpToVersion)
        return text("Your firewall firmware do not support VEYRAC.");
    // Only prepared here: it is returned when the firewall data below are still missing.
    const QString waiting = clients->connectionId(client) < 0
        ? text("Some data are missing to display VEYRAC data")
        : text("Please wait until all VEYRAC relative data are recovered...");
    const ClientFwContainer* fw = SystemViews::fwContainer(client);
    if (!fw || !fw->lastRefresh().isValid())
        return waiting;
    // The right is tested only after the firewall data were refreshed once, so an appliance that
    // is still loading gets the waiting text and not a refusal.
    if (!clients->hasLevel(client, PvmRight))
        return text("You do not have the right to display VEYRAC informations.");
    return QString();
}
