// The entry of the slot module library and the exports of its windows: the
// slot manager, the slot selector, the slot scheduler and the reactivation
// choice.

#include "firewall/modules/Slots/src/FSlotChoices.h"
#include "firewall/modules/Slots/src/FSlotManager.h"
#include "firewall/modules/Slots/src/FSlotScheduler.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/AnsiText.h"

TAVRIK_MODULE_LIBRARY()

extern "C" bool SlotManager(TFirewallSession* session, TSlotHandler* handler, int32_t* changed)
{
    // A null "changed" is accepted, since a caller may not want to know.
    if (!session || !handler)
        return false;
    return GuardedWindow("slotsmod", "SlotManager", session, [&] {
        bool modified = false;
        const bool ok = TforSlotManager::Execute(session, *handler, modified);
        // Written whatever Execute returned, so a caller can learn of changes even when the result
        // is false.
        if (changed)
            *changed = modified ? 1 : 0;
        return ok;
    });
}

extern "C" int32_t SlotSelector(TSlotConfig* slotConfig, const std::string* caption, int32_t allowEmpty)
{
    // The failure value is -1 rather than 0, because the result is a slot number and not a bool.
    if (!slotConfig)
        return -1;
    return GuardedWindow("slotsmod", "SlotSelector", nullptr, int32_t(-1), [&] {
        // A null caption is passed on as an empty string.
        return TforSlotSelector::Execute(*slotConfig, caption ? AnsiToQString(*caption) : QString(), allowEmpty != 0);
    });
}

extern "C" bool SlotScheduler(TFirewallSession* session, uint8_t kind)
{
    // The number is checked before the cast because the window opens on the page of that kind: 3
    // (URL) passes, 4 is refused.
    if (!session || kind > uint8_t(TSlotKind::Url))
        return false;
    return GuardedWindow("slotsmod", "SlotScheduler", session,
        [&] { return TforSlotScheduler::Execute(session, TSlotKind(kind), kScopeLocal); });
}

extern "C" bool ReactivateRules(uint8_t offered, uint8_t* chosen)
{
    // The byte is handed over by reference, so it must point to a real value before the window
    // runs.
    if (!chosen)
        return false;
    return GuardedWindow(
        "slotsmod", "ReactivateRules", nullptr, [&] { return TforReactivation::Execute(offered, *chosen); });
}
