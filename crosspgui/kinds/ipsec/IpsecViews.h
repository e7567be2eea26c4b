#pragma once

// The data kinds of the IPsec views (the tunnels and policies of an
// appliance), put together as TrafficViews.h describes; ipsec/ shows them.

#include "crosspgui/data/ClientId.h"

class ClientSAContainer;
class ClientSPDContainer;

namespace IpsecViews {

// Rows of the table of data kinds that this folder fills.
constexpr int SARow = 18;
constexpr int SPDRow = 19;

// The appliance's template of that row, null when it has none; with create
// the appliance's container is made when missing.
ClientSAContainer* saContainer(const ClientId& client, bool create = false);
ClientSPDContainer* spdContainer(const ClientId& client, bool create = false);

// Installs the factories of this folder's data kinds.
void installTemplates();
// Takes them out again (appliances known from then on lack these kinds).
void removeTemplates();

} // namespace IpsecViews
