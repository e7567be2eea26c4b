#include "firewall/modules/src/bind/IMaintce.h"

namespace IMaintce {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchBackupWizard" },
        { "LaunchRestoreWizard" },
        { "LaunchFwSetupConfiguration" },
        { "LaunchLastUpdateCheck" },
        { "LaunchSecurityForm" },
        { "FileSharingConfiguration" },
        { "ShowModuleList" },
        { "TechnicalSupport" },
        { "FirewallBackup" },
        { "FirewallRestore" },
        { "WebdeckAvailable" },
        { "WebServerDisable" },
        { "FirewallBackupRaw" },
        { "FirewallRestoreRaw" },
    };

    constexpr TModuleDescription kDescription { "maintmod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadMaintceModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchBackupWizard(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchBackupWizard", false, kWaitForm, session, nullptr, session);
}

bool LaunchFwSetupConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchFwSetupConfiguration", false, kWaitForm, session, nullptr, session);
}

bool TechnicalSupport(TFirewallSession* session)
{
    return Binding().Call<bool>("TechnicalSupport", false, kWaitForm, session, nullptr, session);
}

bool LaunchSecurityForm(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchSecurityForm", false, kWaitForm, session, nullptr, session);
}

bool LaunchRestoreWizard(TFirewallSession* session, int32_t option, std::string* fileName)
{
    return Binding().Call<bool>("LaunchRestoreWizard", false, kWaitForm, session, nullptr, session, option, fileName);
}

bool ShowModuleList()
{
    return Binding().CallBound<bool>("ShowModuleList", kHourGlassEveryWay, nullptr, nullptr);
}

bool LaunchLastUpdateCheck(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchLastUpdateCheck", false, kHourGlassEveryWay, session, nullptr, session);
}

bool FirewallBackup(TFirewallSession* session, TBackupCategories categories, const std::string& comment,
    const std::string& password, const TPath& fileName, TModuleCallback callback)
{
    return Binding().Call<bool>("FirewallBackup", false, kNoPreparation, session, nullptr, session, categories,
        &comment, &password, &fileName.Bytes(), callback);
}

bool FirewallBackupRaw(TFirewallSession* session, const std::string& categories, const std::string& comment,
    const std::string& password, const TPath& fileName, TModuleCallback callback)
{
    return Binding().Call<bool>("FirewallBackupRaw", false, kNoPreparation, session, nullptr, session, &categories,
        &comment, &password, &fileName.Bytes(), callback);
}

bool FirewallRestore(TFirewallSession* session, TBackupCategories categories, const std::string& password,
    const TPath& fileName, TModuleCallback callback)
{
    return Binding().Call<bool>("FirewallRestore", false, kNoPreparation, session, nullptr, session, categories,
        &password, &fileName.Bytes(), callback);
}

bool FirewallRestoreRaw(TFirewallSession* session, const std::string& categories, const std::string& password,
    const TPath& fileName, TModuleCallback callback)
{
    return Binding().Call<bool>("FirewallRestoreRaw", false, kNoPreparation, session, nullptr, session, &categories,
        &password, &fileName.Bytes(), callback);
}

} // namespace IMaintce
