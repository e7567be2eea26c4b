/*
 * Pointers are checked first, and a null one that the call needs gives false before any command
 * object exists. Each export then builds a TSlotCmd inside the guarded lambda, makes one call on
 * it and returns that call's result. The kind and the callback are converted by the two helpers on
 * the way, while the scope byte goes on as received.
 */
#include "firewall/modules/Slots/src/SlotExports.h"

#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/StringList.h"

namespace {

// A null callback becomes an empty handler. Otherwise the caller's handler is copied, so its
// pointer is not kept for the later answer.
TAnswerHandler HandlerOf(TModuleCallback callback)
{
    return callback ? *callback : TAnswerHandler();
}

TSlotKind KindOf(uint8_t kind)
{
    return static_cast<TSlotKind>(kind);
}

} // namespace

bool SlotList(TFirewallSession* session, TSlotConfig* slotConfig, uint8_t kind, uint8_t scope)
{
    if (!session || !slotConfig)
        return false;
    return GuardedExport("slotsmod", "SlotList", [&] {
        TSlotCmd command(session, kScopeLocal);
        return command.ListSlots(*slotConfig, KindOf(kind), scope);
    });
}

bool SlotUpload(TFirewallSession* session, uint8_t kind, int32_t number, const std::string* name,
    const std::string* comment, const TStringList* lines, TModuleCallback callback, uint8_t, uint8_t scope)
{
    if (!session || !name || !comment || !lines)
        return false;
    return GuardedExport("slotsmod", "SlotUpload", [&] {
        TSlotCmd command(session, kScopeLocal);
        return command.UploadSlotAsync(KindOf(kind), number, scope, *lines, *name, *comment, HandlerOf(callback));
    });
}

// Number 0 names no slot: it leaves the kind without an active one.
bool SlotActivate(TFirewallSession* session, uint8_t kind, int32_t number, TModuleCallback callback, uint8_t scope)
{
    if (!session)
        return false;
    return GuardedExport("slotsmod", "SlotActivate", [&] {
        TSlotCmd command(session, kScopeLocal);
        return command.ActivateSlotAsync(KindOf(kind), number, scope, HandlerOf(callback));
    });
}

bool SlotReactivate(TFirewallSession* session, uint8_t kind, uint8_t scope)
{
    if (!session)
        return false;
    return GuardedExport("slotsmod", "SlotReactivate", [&] {
        TSlotCmd command(session, kScopeLocal);
        return command.ReactivateSlot(KindOf(kind), scope);
    });
}
