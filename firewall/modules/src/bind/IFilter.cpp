/*
 * Binds the filter library, opens its rule editors and fills slot handlers for filter slots. The
 * editors call their exports by name, while the slot handler functions hand the same binding to
 * FillSlotHandler, which looks up the exports it needs itself.
 */
#include "firewall/modules/src/bind/IFilter.h"

namespace IFilter {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "FilterShow" },
        { "EditImplicitRules" },
        { "ManageFilterRules" },
        { "EditFilterConfigV5" },
    };

    constexpr TModuleDescription kDescription { "filtermod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadFilterModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool EditImplicitRules(TFirewallSession* session)
{
    return Binding().Call<bool>("EditImplicitRules", false, kWaitForm, session, nullptr, session);
}

bool ManageFilterRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TFilterConfig* config, int32_t slotNumber, uint8_t flag2)
{
    // The three pointers are passed on unchanged and stay owned by the caller. Of the two classes
    // named TFilterConfig this takes the global one, and EditFilterConfigV5 the one in
    // OFilterV5_0.
    return Binding().Call<bool>("ManageFilterRules", false, kNoPreparation, session, nullptr, session, slotName,
        slotComment, option, flag, config, slotNumber, flag2);
}

bool EditFilterConfigV5(
    TFirewallSession* session, OFilterV5_0::TFilterConfig* rules, std::string* slotName, bool showImplicit)
{
    return Binding().Call<bool>(
        "EditFilterConfigV5", false, kNoPreparation, session, nullptr, session, rules, slotName, showImplicit);
}

bool GetSlotHandler(TSlotHandler* handler)
{
    // Without a lookup of its own, a caller gets Optional.
    return GetSlotHandler(handler, TLookup::Optional);
}

bool GetSlotHandler(TSlotHandler* handler, TLookup lookup)
{
    // The handler is dereferenced here, so it must not be null.
    return FillSlotHandler(Binding(), *handler, 326, kSlotKindFilter, lookup);
}

} // namespace IFilter
