/*
 * Gives the program access to the configuration slots handled by slotsmod.so: managing, choosing,
 * scheduling, uploading, listing and activating them. The wrappers go through one shared binding
 * without preparation, and most name a slot by its kind, with a number where one slot is meant.
 */
#include "firewall/modules/src/bind/ISlots.h"

namespace ISlots {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "SlotManager" },
        { "SlotSelector" },
        { "SlotScheduler" },
        { "SlotUpload" },
        { "SlotList" },
        { "SlotActivate" },
        { "SlotReactivate" },
        { "ReactivateRules" },
    };

    constexpr TModuleDescription kDescription { "slotsmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadSlotsModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool SlotManager(TFirewallSession* session, TSlotHandler* handler, int32_t* result)
{
    // Two answers come back: the returned bool and the number behind result, which the caller must
    // provide room for.
    return Binding().Call<bool>("SlotManager", false, kNoPreparation, session, nullptr, session, handler, result);
}

int32_t SlotSelector(TSlotConfig* slotConfig, const std::string& text, int32_t option)
{
    // There is no session to pass, so the binding gets nullptr in its place. The fallback is -1
    // because false would turn into 0 and could be taken for a selector result.
    return Binding().Call<int32_t>("SlotSelector", -1, kNoPreparation, nullptr, nullptr, slotConfig, &text, option);
}

bool SlotScheduler(TFirewallSession* session, uint8_t slotKind)
{
    return Binding().Call<bool>("SlotScheduler", false, kNoPreparation, session, nullptr, session, slotKind);
}

bool SlotUpload(TFirewallSession* session, uint8_t slotKind, int32_t slotNumber, const std::string& slotName,
    const std::string& slotComment, TStringList* lines, TModuleCallback callback, uint8_t option1, uint8_t option2)
{
    // The strings go as pointers, not as references as in the certificate wrappers. The callback
    // sits between the lines and the two options, whose shared type lets a swap go unnoticed.
    return Binding().Call<bool>("SlotUpload", false, kNoPreparation, session, nullptr, session, slotKind, slotNumber,
        &slotName, &slotComment, lines, callback, option1, option2);
}

bool SlotList(TFirewallSession* session, TSlotConfig* slotConfig, uint8_t slotKind, uint8_t flag)
{
    return Binding().Call<bool>(
        "SlotList", false, kNoPreparation, session, nullptr, session, slotConfig, slotKind, flag);
}

bool SlotReactivate(TFirewallSession* session, uint8_t slotKind, uint8_t flag)
{
    return Binding().Call<bool>("SlotReactivate", false, kNoPreparation, session, nullptr, session, slotKind, flag);
}

bool SlotActivate(
    TFirewallSession* session, uint8_t slotKind, int32_t slotNumber, TModuleCallback callback, uint8_t option)
{
    // The callback comes before the option, the same order as in SlotUpload.
    return Binding().Call<bool>(
        "SlotActivate", false, kNoPreparation, session, nullptr, session, slotKind, slotNumber, callback, option);
}

} // namespace ISlots
