#include "firewall/modules/src/bind/IUpdate.h"

namespace IUpdate {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchUpdateWiz" },
        { "LaunchUpdateWizWithFile" },
        { "UpdateUpload" },
        { "UpdateUploadCallback" },
        { "UpdateActivate" },
        { "UpdateActivateCallback" },
        { "UpdateResult" },
        { "UpdateResultClear" },
    };

    constexpr TModuleDescription kDescription { "firmwaremod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadUpdateModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchUpdateWiz(TFirewallSession* session, int32_t option)
{
    return Binding().Call<bool>("LaunchUpdateWiz", false, kNoPreparation, session, nullptr, session, option);
}

bool UpdateUploadCallback(TFirewallSession* session, const TPath& fileName, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "UpdateUploadCallback", false, kHourGlass, session, nullptr, session, &fileName.Bytes(), callback);
}

bool UpdateActivateCallback(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("UpdateActivateCallback", false, kHourGlass, session, nullptr, session, callback);
}

} // namespace IUpdate
