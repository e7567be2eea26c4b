#pragma once

// The binding of the module library "zelmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>
#include <vector>

#include "firewall/modules/src/rules/OProfils.h"

class QObject;
class TFirewallSession;
class TSections;
class TStringList;
class TTranslatorRepository;

namespace OZEL {
class TAddressList;
class TAddressListProperty;
class TAlarmProperty;
class TPluginList;
class TPluginProperty;
class TPortProbeProperty;
class TZELConfig;
} // namespace OZEL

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
bool ZELDownloadConfig(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile);
// The load-balancing settings of the routes window: the profile's settings
// read, the host settings sent, the connection balancing of one profile
// set, and the activation.
bool ZELShow(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile);
bool ZELHost(TFirewallSession* session, OZEL::TZELConfig* config);
// The connection settings of the profile (among them the MSS limit and the
// connection balancing), the TCP settings and, for command version 1, the
// settings of "CONFIG ZEL MISC" (among them the two balancing switches).
bool ZELConnection(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile);
bool ZELTcp(TFirewallSession* session, OZEL::TZELConfig* config);
bool ZELMisc(TFirewallSession* session, OZEL::TZELConfig* config);
bool ZELSetLBConnection(TFirewallSession* session, bool enabled, TProfile* profile);
bool ZELActivate(TFirewallSession* session);
bool ZELUploadConfig(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile);
bool ZELDownloadAlarmClassicationList(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile);
bool ZELAlarmShow(TFirewallSession* session, OZEL::TZELConfig* config, int32_t option, TProfile* profile);
bool ZELAddressListShow(TFirewallSession* session, OZEL::TZELConfig* config, uint8_t listKind);
bool ZELUploadConfigCallBack(
    TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELConnectionCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELIcmpCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELInitializeCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELStatefulCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELUserCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELNatCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELFragmentCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELHostCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELMiscCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELTcpCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
bool ZELIPCallBack(TFirewallSession* session, OZEL::TZELConfig* config, TModuleCallback callback);
// "CONFIG ZEL SHOW" of the profile (none: the appliance's own choice).
bool ZELShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback);
bool ZELPluginShowCallBack(TFirewallSession* session, TProfile* profile, TModuleCallback callback);
bool ZELActivateCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELAlarmActivateCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELPortProbeShowCallBack(TFirewallSession* session, TModuleCallback callback);
bool ZELPluginSetCallBack(
    TFirewallSession* session, OZEL::TPluginProperty* plugin, OZEL::TZELConfig* config, TProfile* profile, TModuleCallback callback);
bool ZELAlarmShowCallBack(
    TFirewallSession* session, OZEL::TZELConfig* config, int32_t option, TProfile* profile, TModuleCallback callback);
bool ZELAlarmSetCallBack(
    OZEL::TZELConfig* config, TFirewallSession* session, OZEL::TAlarmProperty* alarm, TProfile* profile, TModuleCallback callback);
bool ZELPortProbeAddCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback);
bool ZELPortProbeModifyCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback);
bool ZELPortProbeRemoveCallBack(TFirewallSession* session, OZEL::TPortProbeProperty* probe, TModuleCallback callback);
bool ZELAddressListShowCallBack(
    TFirewallSession* session, OZEL::TZELConfig* config, uint8_t listKind, TModuleCallback callback);
bool ZELAddressListAdd(TFirewallSession* session, OZEL::TAddressListProperty* entry, uint8_t listKind, TModuleCallback callback);
bool ZELAddressListRemove(
    TFirewallSession* session, OZEL::TAddressListProperty* entry, uint8_t listKind, TModuleCallback callback);
void ZELDecodeShow(TSections* sections, OZEL::TZELConfig* config);
void ZELDecodeShowV5(TSections* sections, OZEL::TZELConfig* config);
void ZELDecodeAlarmShow(TStringList* answer, OZEL::TZELConfig* config, int32_t classification);
void ZELDecodePortProbeShow(TStringList* answer, OZEL::TZELConfig* config);
void ZELDecodePluginShow(TFirewallSession* session, TStringList* answer, OZEL::TZELConfig* config);
void ZELDecodeAddressList(TFirewallSession* session, TStringList* answer, OZEL::TZELConfig* config, uint8_t listKind);

} // namespace IZEL
