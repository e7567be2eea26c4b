#pragma once

// The network changes an appliance keeps pending until their activation:
// before the first change of a family since its last activation the store
// keeps the family's records as they were (area "networkundo"); ACTIVATE
// drops that copy, ACTIVATE CANCEL puts it back. Families: "interface"
// (the interfaces), "route" (static routes and the default router) and
// "gateway" (the gateways and their settings).

#include "tests/appliance/Store.h"

#include <string>

namespace appliance {

// Call before changing a record of the family.
void keepActivated(Store& store, const std::string& family);
// "ACTIVATE" (cancel false) or "ACTIVATE CANCEL" of the family.
void activateFamily(Store& store, const std::string& family, bool cancel);

} // namespace appliance
