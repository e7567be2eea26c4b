/*
 * Keeps the slots of one rule kind in listing order, AddSlot letting each number in once, and
 * warns when the active number has no slot.
 */
#include "firewall/modules/src/rules/OSlot.h"

#include "firewall/modules/src/SessionUi.h"

#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"

TSlot* TSlotList::Add(std::unique_ptr<TSlot> slot)
{
    items_.push_back(std::move(slot));
    return items_.back().get();
}

TSlot* TSlotConfig::FindSlot(int32_t number) const
{
    for (int i = 0; i < Slots.Count(); ++i)
        if (Slots.GetItem(i)->Number == number)
            return Slots.GetItem(i);
    return nullptr;
}

TSlot* TSlotConfig::AddSlot(const std::string& name, int32_t number)
{
    if (FindSlot(number))
        return nullptr;
    auto slot = std::make_unique<TSlot>(number);
    slot->Name = name;
    return Slots.Add(std::move(slot));
}

void TSlotConfig::CheckActiveSlot() const
{
    // With slots 1 and 2 listed, ActiveSlot 3 warns while 0 and -1 do not. Without a session UI
    // the text goes to the log.
    if (ActiveSlot <= 0 || FindSlot(ActiveSlot))
        return;
    const std::string text
        = TranslateResourceString("Problems in slot configuration: active slot is unavailable in slots list!");
    if (ISessionUi* ui = SessionUi())
        ui->ShowMessage(text, 1, 2);
    else
        DebugWriteLog("rules", text, 0);
}
