// The exports of the web update module library: the update window for a
// newer console (kind 6) or a newer firmware of the session's appliance
// (kind 1). A downloaded file is proved by its SHA-1 and never started: the
// window shows its folder.

#include "compo/FInternetUpdate.h"
#include "commonlib/ZelConfig.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

namespace {

// The resources the server published and the files proved in the update
// folder, kept while the library is loaded.
TResourceLists& ModuleResourceLists()
{
    static TResourceLists lists;
    return lists;
}

// The appliance's firmware (version when given, else the session's), its
// branding by its serial and its model by its properties. An older
// firmware's branch is left to the window, which asks the update server.
TFirmwareTarget ApplianceTarget(const TFirewallSession& session, const std::string& serial, const TVersion* version)
{
    TFirmwareTarget target;
    target.Firmware = version && version->IsValid() ? *version : TVersion(session.Properties.FirmwareVersion);
    target.Branch = BranchKnownByWebOnly(target.Firmware) ? 0 : kGenericBranch;
    target.Branding = BrandingFromSerial(serial);
    target.ProductModel = StrToFirewallModel(session.Properties.Model);
    target.Model = FirewallModelFamily(target.ProductModel);
    return target;
}

} // namespace

// updateFolder: the console's update folder; identity: the appliance's serial
// for a firmware check (the session's when empty).
extern "C" bool WebUpdateCK(TFirewallSession* session, int32_t kind, const std::string* updateFolder, bool,
    const std::string* identity, const TVersion* version)
{
    return GuardedWindow("webupdatemod", "WebUpdateCK", session, [&] {
        if (kind != prConsole && kind != prFirmware)
            throw std::invalid_argument("unknown update kind " + std::to_string(kind));
        if (kind == prFirmware && session == nullptr)
            throw std::invalid_argument("a firmware check needs the appliance's session");
        if (updateFolder == nullptr || updateFolder->empty())
            throw std::invalid_argument("no update folder");
        TWebUpdateContext context;
        context.Settings.Load();
        const std::string& folder = *updateFolder;
        context.UpdateFolder = folder.back() == '/' ? TPath(folder) : TPath(folder + '/');
        context.ConsoleSerial = TTavrikConfiguration().ReadString("ConsoleSerial", "");
        context.Lists = &ModuleResourceLists();
        if (kind == prConsole)
            return TforInternetUpdate::ShowInternetUpdate({}, context, version ? *version : TVersion());
        if (session->Properties.SerialNumber.empty() && !session->ReadApplianceProperties())
            throw std::runtime_error("the appliance's properties could not be read");
        const std::string serial = identity && !identity->empty() ? *identity : session->Properties.SerialNumber;
        return TforInternetUpdate::ShowFirmwareUpdate(serial, context, ApplianceTarget(*session, serial, version));
    });
}

// The update checks of the project's appliances are the console's own
// tasks; these have nothing of their own in this version.
TAVRIK_EXPORT_NOT_AVAILABLE(NeedToCheckForUpdateAvailable)
TAVRIK_EXPORT_NOT_AVAILABLE(UpdateAvailableOnWeb)
TAVRIK_EXPORT_NOT_AVAILABLE(WebUpdateManager)
