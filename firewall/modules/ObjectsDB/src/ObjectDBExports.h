#pragma once

// The exports of the objects database window: choosing objects for a
// caller's request, and browsing the database.

#include "firewall/modules/src/model/OFWObjectV2Select.h"

class TFirewallSession;

// True when the user confirmed; the chosen objects are then in the request.
extern "C" bool ObjectSelect(TFirewallSession* session, TFWObjectV2Select* request);
// The caller's filter decides which objects are offered (none: as ObjectSelect).
extern "C" bool ObjectSelectCustom(TFirewallSession* session, TFWObjectV2Select* request,
                                   const TObjectFilterEvent* filter);
// Every kind, local and (with the setting ShowGlobals) global; true for a confirming close.
extern "C" bool ObjectDBEditor(TFirewallSession* session);
