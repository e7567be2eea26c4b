#include "firewall/modules/src/bind/SlotHandler.h"

#include "commonlib/MessageTable.h"

bool FillSlotHandler(
    TModuleBinding& binding, TSlotHandler& handler, int32_t captionNumber, uint8_t kind, TLookup lookup)
{
    binding.EnsureLoaded();
    handler.Caption = GlobalTranslationContainer().GetMessage(captionNumber);
    handler.EditSlot = binding.LookUp("EditSlot", lookup);
    handler.DeactivationAllowed = binding.LookUp("DeactivationAllowed", lookup);
    handler.Kind = kind;
    return handler.EditSlot && handler.DeactivationAllowed;
}

bool EditSlotOf(const TSlotHandler& handler, TFirewallSession* session, std::string& name, std::string& comment,
    int32_t slot, void* data)
{
    if (!handler.EditSlot)
        return false;
    return reinterpret_cast<TEditSlotProc>(handler.EditSlot)(session, &name, &comment, slot, data, handler.Global);
}

bool DeactivationAllowedOf(const TSlotHandler& handler, int32_t activeSlot)
{
    return handler.DeactivationAllowed
        && reinterpret_cast<TDeactivationAllowedProc>(handler.DeactivationAllowed)(activeSlot);
}
