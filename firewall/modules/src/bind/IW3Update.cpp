#include "firewall/modules/src/bind/IW3Update.h"

namespace IW3Update {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "NeedToCheckForUpdateAvailable" },
        { "UpdateAvailableOnWeb" },
        { "WebUpdateManager" },
        { "WebUpdateCK" },
    };

    constexpr TModuleDescription kDescription { "webupdatemod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadW3UpdateModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool WebUpdateGA(TFirewallSession* session, int32_t number, const TVersion& version, const TPath& firstText,
    bool flag, const std::string& secondText, QObject* control)
{
    return Binding().Call<bool>("WebUpdateCK", false,
        TPreparation { .HourGlass = true, .CursorOnEveryWay = true, .Control = true }, session, control, session,
        number, &firstText.Bytes(), flag, &secondText, &version);
}

} // namespace IW3Update
