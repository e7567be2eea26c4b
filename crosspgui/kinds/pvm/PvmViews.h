#pragma once

// The vulnerability manager's data kinds of an appliance, put together as
// TrafficViews.h describes; the views of pvm/ show them.

#include "crosspgui/data/ClientId.h"

#include <QString>
#include <Qt>

class ClientHostsByPvmIdContainer;
class ClientHostsBySoftwareContainer;
class ClientPvmDataContainer;
class ClientPvmHostContainer;

namespace PvmViews {

// Rows of the table of data kinds that this folder fills. Three rows are of
// kind 26: the kind alone does not tell them apart, their accessors do.
constexpr int PvmDataRow = 26;
constexpr int VulnHostsRow = 27;
constexpr int InfoHostsRow = 28;
constexpr int SoftwareHostsRow = 29;
constexpr int PvmHostRow = 30;

// The appliance's template of that row, null when it has none.
ClientPvmDataContainer* pvmDataContainer(const ClientId& client);
// The hosts of the vulnerability, and of the information event, a view selected.
ClientHostsByPvmIdContainer* vulnHostsContainer(const ClientId& client);
ClientHostsByPvmIdContainer* infoHostsContainer(const ClientId& client);
ClientHostsBySoftwareContainer* softwareHostsContainer(const ClientId& client);
ClientPvmHostContainer* pvmHostContainer(const ClientId& client);

// The alignment of the tables' number columns.
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// A family of the appliance's vulnerability manager as the tables show it:
// the name of its number in the appliance's family table, else the text
// unchanged.
QString familyText(const ClientId& client, const QString& family);

// Why the appliance cannot show its vulnerability manager's data (in the
// vulnerability view's words); empty when it can.
QString statusMessage(const ClientId& client);

// Installs the factories of this folder's data kinds.
void installTemplates();
// Takes them out again (appliances known from then on lack these kinds).
void removeTemplates();

} // namespace PvmViews
