#pragma once

// The editors a configuration check opens, through the bindings of the
// module libraries. A library that cannot be bound shows its error once and
// its editor stays closed from then on; the program goes on.

#include "firewall/modules/Check/src/CheckLine.h"

#include <cstdint>

class TFirewallSession;
struct TModuleHost;

// What the module libraries bound here receive in their InitModule.
const TModuleHost& CheckEditorHost();

// Whether the library of that editor can be bound (binds it on first use).
bool CheckEditorAvailable(TCheckEditor editor);

// Whether the library of that editor failed to bind, so that its rows offer nothing.
bool CheckEditorDisabled(TCheckEditor editor);

// Opens the editor and returns when it is closed; a slot editor opens slot
// (nothing for -1). Nothing for an editor that is not available.
void OpenCheckEditor(TCheckEditor editor, TFirewallSession* session, int64_t slot);
