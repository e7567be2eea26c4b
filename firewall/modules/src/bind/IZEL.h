#pragma once

// The binding of the module library "zelmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/OProfile.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>
#include <vector>

class QObject;
class TAddressListEntry;
class TAlarm;
class TFirewallSession;
class TPlugin;
class TPortProbe;
class TSections;
class TStringList;
class TTranslatorRepository;
class TZELConfig;

namespace IZEL {

TModuleBinding& Binding();
bool LoadZelModule(TTranslatorRepository* repository);

bool LaunchZELConfiguration(TFirewallSession* session, QObject* control, int32_t profileNumber);
// The names of the protocol-analysis plugins, all of them or those of one
// protocol ("TCP", "UDP"): the export's result. The library is optional
// here: when it or the export is missing the list stays as it was and the
// result is false.
bool PluginList(TFirewallSession* session, TStringList* list);
bool PluginListByProtocol(TFirewallSession* session, TStringList* list, const std::string& protocol);
// "CONFIG ZEL LIST" through the module: the profiles of the appliance.
bool ZELProfileList(TFirewallSession* session, TProfileList* profiles);
bool ZELDownloadConfig(TFirewallSession* session, TZELConfig* config, TProfile* profile);
bool ZELDownloadAlarmClassicationList(TFirewallSession* session, TZELConfig* config, TProfile* profile);
bool ZELAlarmShow(TFirewallSession* session, TZELConfig* config, int32_t option, TProfile* profile);
bool ZELAddressListShow(TFirewallSession* session, TZELConfig* config, uint8_t listKind);
bool ZELUploadConfigCallBack(
    TFirewallSession* session, TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELConnectionCallBack(TFirewallSession* session, TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELIcmpCallBack(TFirewallSession* session, TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELInitializeCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELStatefulCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELUserCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELNatCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELFragmentCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELHostCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELMiscCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELTcpCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELIPCallBack(TFirewallSession* session, TZELConfig* config, TModuleCallback callback);
bool ZELShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback);
bool ZELPluginShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback);
bool ZELActivateCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELAlarmActivateCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELPortProbeShowCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELPluginSetCallBack(
    TFirewallSession* session, TPlugin* plugin, TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELAlarmShowCallBack(
    TFirewallSession* session, TZELConfig* config, int32_t option, TProfile* profile, TModuleCallback callback);
bool ZELAlarmSetCallBack(
    TZELConfig* config, TFirewallSession* session, TAlarm* alarm, TProfile* profile, TModuleCallback callback);
bool ZELPortProbeAddCallBack(TFirewallSession* session, TPortProbe* probe, TModuleCallback callback);
bool ZELPortProbeModifyCallBack(TFirewallSession* session, TPortProbe* probe, TModuleCallback callback);
bool ZELPortProbeRemoveCallBack(TFirewallSession* session, TPortProbe* probe, TModuleCallback callback);
bool ZELAddressListShowCallBack(
    TFirewallSession* session, TZELConfig* config, uint8_t listKind, TModuleCallback callback);
bool ZELAddressListAdd(TFirewallSession* session, TAddressListEntry* entry, uint8_t listKind, TModuleCallback callback);
bool ZELAddressListRemove(
    TFirewallSession* session, TAddressListEntry* entry, uint8_t listKind, TModuleCallback callback);
void ZELDecodeShow(TSections* sections, TZELConfig* config);
void ZELDecodeShowV5(TSections* sections, TZELConfig* config);
void ZELDecodeAlarmShow(TSections* sections, TZELConfig* config);
void ZELDecodePortProbeShow(TSections* sections, TZELConfig* config);
void ZELDecodePluginShow(TFirewallSession* session, TSections* sections, TZELConfig* config);
void ZELDecodeAddressList(TFirewallSession* session, TSections* sections, TZELConfig* config, uint8_t listKind);

} // namespace IZEL
