#include "firewall/modules/src/bind/IZEL.h"

#include "firewall/modules/src/BindingUi.h"

#include "commonlib/IDebug.h"

namespace IZEL {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchZELConfiguration" },
        { "LaunchZELConfigurationClient" },
        { "LaunchZELConfigurationWithoutSend" },
        { "ZELProfileList" },
        { "PluginList" },
        { "PluginListByProtocol" },
        { "ZELSetAuthorizationBufferSize" },
        { "ZELDownloadConfig" },
        { "ZELUploadConfig" },
        { "ZELUploadConfigCallBack" },
        { "ZELShow" },
        { "ZELActivate" },
        { "ZELConnection" },
        { "ZELConnectionCallBack" },
        { "ZELSetLBConnection" },
        { "ZELIcmp" },
        { "ZELIcmpCallBack" },
        { "ZELInitialize" },
        { "ZELInitializeCallBack" },
        { "ZELStateful" },
        { "ZELStatefulCallBack" },
        { "ZELUser" },
        { "ZELUserCallBack" },
        { "ZELNat" },
        { "ZELNatCallBack" },
        { "ZELFragment" },
        { "ZELFragmentCallBack" },
        { "ZELHost" },
        { "ZELHostCallBack" },
        { "ZELShowCallBack" },
        { "ZELActivateCallBack" },
        { "ZELAlarmActivateCallBack" },
        { "ZELPluginShowCallBack" },
        { "ZELPluginSetCallBack" },
        { "ZELPluginUploadCallBack" },
        { "ZELAlarmShow" },
        { "ZELAlarmShowCallBack" },
        { "ZELAlarmSetCallBack" },
        { "ZELDownloadAlarmClassicationList" },
        { "ZELPortProbeShowCallBack" },
        { "ZELDecodeShow" },
        { "ZELDecodeShowV5" },
        { "ZELDecodeAlarmShow" },
        { "ZELDecodePluginShow" },
        { "ZELDecodePortProbeShow" },
        { "ZELPortProbeAddCallBack" },
        { "ZELPortProbeModifyCallBack" },
        { "ZELPortProbeRemoveCallBack" },
        { "ZELUploadAddressListConfigCallback" },
        { "ZELAddressListShow" },
        { "ZELAddressListShowCallBack" },
        { "ZELDecodeAddressList" },
        { "ZELAddressListAdd" },
        { "ZELAddressListRemove" },
        { "ZELMisc" },
        { "ZELMiscCallBack" },
        { "ZELTCP" },
        { "ZELTcpCallBack" },
        { "ZELIP" },
        { "ZELIPCallBack" },
    };

    constexpr TModuleDescription kDescription { "zelmod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadZelModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchZELConfiguration(TFirewallSession* session, QObject* control, int32_t profileNumber)
{
    return Binding().Call<bool>("LaunchZELConfiguration", false,
        TPreparation { .HourGlass = true, .CursorOnEveryWay = true, .Control = true }, session, control, session,
        profileNumber);
}

namespace {

    // The export, loading the library without ending the program when it is missing.
    void* OptionalProc(std::string_view name)
    {
        if (!Binding().IsLoaded())
            Binding().LoadOptional(BindingUi() ? BindingUi()->Repository() : nullptr);
        return Binding().Proc(name);
    }

} // namespace

bool PluginList(TFirewallSession* session, TStringList* list)
{
    TPreparedCall prepared(kHourGlass, session, nullptr);
    auto* proc = reinterpret_cast<bool (*)(TFirewallSession*, TStringList*)>(OptionalProc("PluginList"));
    if (!proc) {
        DebugTrace("NPluginList not mapped!", 0, false);
        return false;
    }
    return proc(session, list);
}

bool PluginListByProtocol(TFirewallSession* session, TStringList* list, const std::string& protocol)
{
    TPreparedCall prepared(kHourGlass, session, nullptr);
    auto* proc = reinterpret_cast<bool (*)(TFirewallSession*, TStringList*, const std::string&)>(
        OptionalProc("PluginListByProtocol"));
    if (!proc) {
        DebugTrace("NPluginListByProto not mapped!", 0, false);
        return false;
    }
    return proc(session, list, protocol);
}

bool ZELProfileList(TFirewallSession* session, TProfileList* profiles)
{
    return Binding().Call<bool>("ZELProfileList", false, kNoPreparation, session, nullptr, session, profiles);
}

bool ZELDownloadConfig(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile)
{
    return Binding().Call<bool>("ZELDownloadConfig", false, kNoPreparation, session, nullptr, session, config, profile);
}

bool ZELUploadConfig(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile)
{
    return Binding().Call<bool>("ZELUploadConfig", false, kNoPreparation, session, nullptr, session, config, profile);
}

bool ZELDownloadAlarmClassicationList(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile)
{
    return Binding().Call<bool>(
        "ZELDownloadAlarmClassicationList", false, kNoPreparation, session, nullptr, session, config, profile);
}

bool ZELShow(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile)
{
    return Binding().Call<bool>("ZELShow", false, kNoPreparation, session, nullptr, session, config, profile);
}

bool ZELHost(TFirewallSession* session, OZEL::TZELConfig* config)
{
    return Binding().Call<bool>("ZELHost", false, kNoPreparation, session, nullptr, session, config);
}

bool ZELConnection(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile)
{
    return Binding().Call<bool>("ZELConnection", false, kNoPreparation, session, nullptr, session, config, profile);
}

bool ZELTcp(TFirewallSession* session, OZEL::TZELConfig* config)
{
    return Binding().Call<bool>("ZELTCP", false, kNoPreparation, session, nullptr, session, config);
}

bool ZELMisc(TFirewallSession* session, OZEL::TZELConfig* config)
{
    return Binding().Call<bool>("ZELMisc", false, kNoPreparation, session, nullptr, session, config);
}

bool ZELSetLBConnection(TFirewallSession* session, bool enabled, TProfile* profile)
{
    return Binding().Call<bool>(
        "ZELSetLBConnection", false, kNoPreparation, session, nullptr, session, enabled, profile);
}

bool ZELActivate(TFirewallSession* session)
{
    return Binding().Call<bool>("ZELActivate", false, kNoPreparation, session, nullptr, session);
}

bool ZELAlarmShow(TFirewallSession* session, OZEL::TZELConfig* config, int32_t option, TProfile* profile)
{
    return Binding().Call<bool>(
        "ZELAlarmShow", false, kNoPreparation, session, nullptr, session, config, option, profile);
}

bool ZELAddressListShow(TFirewallSession* session, OZEL::TZELConfig* config, uint8_t listKind)
{
    return Binding().Call<bool>(
        "ZELAddressListShow", false, kNoPreparation, session, nullptr, session, config, listKind);
}

bool ZELUploadConfigCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELUploadConfigCallBack", false, kNoPreparation, session, nullptr, session, config, profile, callback);
}

bool ZELConnectionCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELConnectionCallBack", false, kNoPreparation, session, nullptr, session, config, profile, callback);
}

bool ZELIcmpCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELIcmpCallBack", false, kNoPreparation, session, nullptr, session, config, profile, callback);
}

bool ZELInitializeCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELInitializeCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELStatefulCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELStatefulCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELUserCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELUserCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELNatCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELNatCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELFragmentCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELFragmentCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELHostCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELHostCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELMiscCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELMiscCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELTcpCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELTcpCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELIPCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELIPCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool ZELShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELShowCallBack", false, kNoPreparation, session, nullptr, session, profile, callback);
}

bool ZELPluginShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELPluginShowCallBack", false, kNoPreparation, session, nullptr, session, profile, callback);
}

bool ZELActivateCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELActivateCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool ZELAlarmActivateCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELAlarmActivateCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool ZELPortProbeShowCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("ZELPortProbeShowCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool ZELPluginSetCallBack(
    TFirewallSession* session, OZEL::TPluginProperty* plugin, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELPluginSetCallBack", false, kNoPreparation, session, nullptr, session, plugin, config, profile, callback);
}

bool ZELAlarmShowCallBack(
    TFirewallSession* session, OZEL::TZELConfig* config, int32_t option, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELAlarmShowCallBack", false, kNoPreparation, session, nullptr, session, config, option, profile, callback);
}

bool ZELAlarmSetCallBack(
    OZEL::TZELConfig* config, TFirewallSession* session, OZEL::TAlarmProperty* alarm, TProfile* profile, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELAlarmSetCallBack", false, kNoPreparation, session, nullptr, config, session, alarm, profile, callback);
}

bool ZELPortProbeAddCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELPortProbeAddCallBack", false, kNoPreparation, session, nullptr, session, probe, callback);
}

bool ZELPortProbeModifyCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELPortProbeModifyCallBack", false, kNoPreparation, session, nullptr, session, probe, callback);
}

bool ZELPortProbeRemoveCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELPortProbeRemoveCallBack", false, kNoPreparation, session, nullptr, session, probe, callback);
}

bool ZELAddressListShowCallBack(
    TFirewallSession* session, OZEL::TZELConfig* config, uint8_t listKind, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELAddressListShowCallBack", false, kNoPreparation, session, nullptr, session, config, listKind, callback);
}

bool ZELAddressListAdd(TFirewallSession* session, OZEL::TAddressListProperty* entry, uint8_t listKind, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELAddressListAdd", false, kNoPreparation, session, nullptr, session, entry, listKind, callback);
}

bool ZELAddressListRemove(
    TFirewallSession* session, OZEL::TAddressListProperty* entry, uint8_t listKind, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ZELAddressListRemove", false, kNoPreparation, session, nullptr, session, entry, listKind, callback);
}

void ZELDecodeShow(TSections* sections, OZEL::TZELConfig* config)
{
    Binding().CallBound("ZELDecodeShow", kNoPreparation, nullptr, nullptr, sections, config);
}

void ZELDecodeShowV5(TSections* sections, OZEL::TZELConfig* config)
{
    Binding().CallBound("ZELDecodeShowV5", kNoPreparation, nullptr, nullptr, sections, config);
}

void ZELDecodeAlarmShow(TStringList* answer, OZEL::TZELConfig* config, int32_t classification)
{
    Binding().CallBound("ZELDecodeAlarmShow", kNoPreparation, nullptr, nullptr, answer, config, classification);
}

void ZELDecodePortProbeShow(TStringList* answer, OZEL::TZELConfig* config)
{
    Binding().CallBound("ZELDecodePortProbeShow", kNoPreparation, nullptr, nullptr, answer, config);
}

void ZELDecodePluginShow(TFirewallSession* session, TStringList* answer, OZEL::TZELConfig* config)
{
    Binding().CallBound("ZELDecodePluginShow", kNoPreparation, session, nullptr, session, answer, config);
}

void ZELDecodeAddressList(TFirewallSession* session, TStringList* answer, OZEL::TZELConfig* config, uint8_t listKind)
{
    Binding().CallBound("ZELDecodeAddressList", kNoPreparation, session, nullptr, session, answer, config, listKind);
}

} // namespace IZEL
