#include "firewall/modules/src/bind/INat.h"

namespace INat {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "ManageNatRules" },
        { "EditNatConfigV5" },
    };

    constexpr TModuleDescription kDescription { "natmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadNatModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool ManageNatRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TNatConfig* config, int32_t slotNumber)
{
    return Binding().Call<bool>("ManageNatRules", false, kNoPreparation, session, nullptr, session, slotName,
        slotComment, option, flag, config, slotNumber);
}

bool EditNatConfigV5(TFirewallSession* session, TNatConfigV5* config, std::string* slotText)
{
    return Binding().Call<bool>("EditNatConfigV5", false, kNoPreparation, session, nullptr, session, config, slotText);
}

bool GetSlotHandler(TSlotHandler* handler)
{
    return GetSlotHandler(handler, TLookup::Required);
}

bool GetSlotHandler(TSlotHandler* handler, TLookup lookup)
{
    return FillSlotHandler(Binding(), *handler, 327, kSlotKindNat, lookup);
}

} // namespace INat
