#pragma once

// The binding of the module library "urlmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TSections;
class TTranslatorRepository;
class TUrlFilterConfig;
class TUrlFilterConfigV5;
class TUrlGroupBaseInfos;
class TUrlGroupConfig;
class TUrlGroupConfigV5;

namespace IUrl {

TModuleBinding& Binding();
bool LoadUrlModule(TTranslatorRepository* repository);

bool GetSlotHandler(TSlotHandler* handler);
// The same with its exports looked up as lookup says.
bool GetSlotHandler(TSlotHandler* handler, TLookup lookup);

bool UrlGroupsEdit(TFirewallSession* session);
bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* config);
bool DownloadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfigV5* config);
bool DownloadUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback);
bool DownloadUrlGroupConfigCallBackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback);
bool UploadUrlGroupConfigCallBack(TFirewallSession* session, TUrlGroupConfig* config, TModuleCallback callback);
bool UploadUrlGroupConfigCallBackV5(TFirewallSession* session, TUrlGroupConfigV5* config, TModuleCallback callback);
void DecodeUrlGroupConfig(TUrlGroupConfig* config, TSections* sections);
void DecodeUrlGroupConfigV5(TUrlGroupConfigV5* config, TSections* sections);
bool ManageUrlRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TUrlFilterConfig* config, int32_t slotNumber);
// The appliance's URL groups ("CONFIG OBJECT URL LIST").
bool UrlGroupList(TFirewallSession* session, TUrlGroupConfig* groups);
// The modal choice of a URL group holding minUrls to maxUrls URLs (-1: no
// maximum); true on OK with the group's name.
bool UrlGroupSelect(TFirewallSession* session, std::string& group, bool& flag, bool offerAny, bool secondListing,
    int32_t minUrls, int32_t maxUrls);
bool UrlGroupSetBaseInfos(TFirewallSession* session, TUrlGroupBaseInfos* infos);
bool EditUrlConfigV5(
    TFirewallSession* session, TUrlFilterConfigV5* config, TUrlGroupConfigV5* groups, std::string* slotText);

} // namespace IUrl
