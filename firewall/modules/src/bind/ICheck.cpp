/*
 * Asks the check library where an object is used, loading it on demand instead of through a loader
 * function. Every wrapper first passes through Bound and only then calls its export, so callers
 * need no loading step of their own.
 */
#include "firewall/modules/src/bind/ICheck.h"

#include "firewall/modules/src/BindingUi.h"

namespace ICheck {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "CheckConfiguration" },
        { "CheckConfigurationAndDelete" },
    };

    constexpr TModuleDescription kDescription { "checkmod.so", kExports, false, true, TLoaderForm::Standard };

    bool Bound()
    {
        // Without a BindingUi the host is made with a null repository. A failed load makes Bound
        // false, and the && in the wrappers then answers false without reaching Call.
        return Binding().LoadWithoutHalt(ProgramModuleHost(BindingUi() ? BindingUi()->Repository() : nullptr));
    }

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool CheckConfiguration(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, bool allowEdit)
{
    // The argument types are spelled out so that both strings are passed as const references.
    // False may come from the export or from a missing library, and the caller cannot tell which.
    return Bound()
        && Binding().Call<bool, TFirewallSession*, uint8_t, const std::string&, const std::string&, bool>(
            "CheckConfiguration", false, kNoPreparation, session, nullptr, session, objectKind, objectName,
            checkCommand, allowEdit);
}

bool CheckConfigurationAndDelete(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, const std::string& deleteCommand, bool allowForce, bool allowEdit)
{
    return Bound()
        && Binding().Call<bool, TFirewallSession*, uint8_t, const std::string&, const std::string&,
            const std::string&, bool, bool>("CheckConfigurationAndDelete", false, kNoPreparation, session, nullptr,
            session, objectKind, objectName, checkCommand, deleteCommand, allowForce, allowEdit);
}

} // namespace ICheck
