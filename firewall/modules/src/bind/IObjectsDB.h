#pragma once

// The binding of the module library "objectsmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OFWObjectSelectV5.h"

#include <cstdint>
#include <string>

class QObject;
class QWidget;
class TCalendar;
class TCalendarList;
class TFWObjectV2;
class TFWObjectV2Select;
class TFirewallSession;
class TStringList;
struct TUserRequest;
class TTranslatorRepository;
namespace OFWObjectsV5_0 {
class TDoubleNameList;
class TFWObject;
class TFWObjectConfig;
}
namespace OFWUsersV5_0 {
class TFWUser;
class TFWUserGroup;
}

// The kinds an existence question names: bits 0 to 8 the kinds of the
// firmware-5 family, bits 9 to 17 those of the current family.
enum TExistsKind : uint32_t {
    ekUserV5 = 1u << 0,
    ekHostV5 = 1u << 1,
    ekNetworkV5 = 1u << 2,
    ekServiceV5 = 1u << 3,
    ekProtocolV5 = 1u << 4,
    ekUserGroupV5 = 1u << 5,
    ekHostGroupV5 = 1u << 6,
    ekNetworkGroupV5 = 1u << 7,
    ekServiceGroupV5 = 1u << 8,
    ekUser = 1u << 9,
    ekHost = 1u << 10,
    ekNetwork = 1u << 11,
    ekRange = 1u << 12,
    ekService = 1u << 13,
    ekProtocol = 1u << 14,
    ekUserGroup = 1u << 15,
    ekGroup = 1u << 16,
    ekServiceGroup = 1u << 17,
};
inline constexpr uint32_t kExistsKindsV5 = 0x1FF;
inline constexpr uint32_t kExistsKindsCurrent = 0x3FE00;

// The object the last existence question found, in the model of the
// session's family (at most one member set); it belongs to that model.
struct TExistsResult {
    OFWObjectsV5_0::TFWObject* ObjectV5 = nullptr;
    OFWUsersV5_0::TFWUser* UserV5 = nullptr;
    OFWUsersV5_0::TFWUserGroup* UserGroupV5 = nullptr;
    TFWObjectV2* Object = nullptr;
};

namespace IObjectsDB {

TModuleBinding& Binding();
bool LoadObjectsDBModule(TTranslatorRepository* repository);

bool ObjectDBEditor(TFirewallSession* session, QObject* control);
// Lets the administrator choose objects in the objects database window; the
// request comes back filled. Under the hour-glass and the session's wait window.
bool NObjectsSelect(TFirewallSession* session, TFWObjectV2Select* request);
// The same with a filter that decides, object by object, which are offered.
bool ObjectSelectCustom(TFirewallSession* session, TFWObjectV2Select* request, const TObjectFilterEvent& filter);
bool ConfigCalendars(TFirewallSession* session, QObject* control);
// The creation wizards of one kind each: true when the wizard created the
// object, which comes back in object (filed in the session's objects).
bool HostCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
bool RangeCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
bool NetworkCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
bool ServiceCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
bool GroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
bool ServiceGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
// Edits a new time object and creates it on the appliance; the session's
// wait window is hidden meanwhile and shown again afterwards.
bool CalendarAdd(TFirewallSession* session, TCalendar* calendar);
// The appliance's time objects, each with its week, into list.
bool DownloadCalendarList(TFirewallSession* session, TCalendarList* list);
// The borderless preview of a time object's week beside anchor, and its end.
bool ShowCalendarPreview(QWidget* anchor, TCalendar* calendar);
bool HideCalendarPreview();
// The firmware-5 choice of an address (host, network, group, behind a user or
// user group) or of a service: true after OK with the choice in select,
// which is unchanged otherwise. initialKind: the page shown first when
// nothing is chosen; filter (when set) decides which address objects show.
bool HostObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select, uint8_t initialKind,
                        const THostObjectFilterV5& filter = {});
bool ServiceObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select);
// The same without the services and service groups named in exclude.
bool ServiceObjectSelectFilterV5(TFirewallSession* session, TFWObjectSelectConfig* select, const TStringList* exclude);
bool ObjectsDBLoadV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, bool option);
bool DecodeObjectsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TStringList* lines, bool option);
bool DecodeObjectGroupsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TStringList* lines, uint8_t groupKind);
// True only when the window closed with OK (its result 1): Cancel (2) and a
// failed load (3) are no success.
bool ObjectEditV5(TFirewallSession* session, uint8_t option1, uint8_t option2, bool page1, bool page2, bool page3,
    bool page4, bool page5, bool page6, bool page7, bool page8, bool page9, bool page10, bool page11, bool page12);
bool LoadObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool SaveObjectsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback);
bool SaveHostGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback);
bool SaveNetworkGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback);
bool SaveServiceGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback);
bool ActivateObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
// The users' pending requests: the list stays in the session's last answer.
bool UserRequestList(TFirewallSession* session);
// Whether the appliance's objects hold a host (a network) of that name.
bool HostExists(const std::string& name, TFirewallSession* session);
bool NetworkExists(const std::string& name, TFirewallSession* session);
bool UserRequestShow(TFirewallSession* session, const std::string& id, TUserRequest* request);
bool UserRequestUpdate(TFirewallSession* session, const std::string& id, const std::string& token,
                       const std::string& value);
bool UserRequestRemove(TFirewallSession* session, const std::string& id);
bool UserRequestApprove(TFirewallSession* session, const std::string& id);
// Renamed firmware-5 interfaces carried into the rules of the kinds (bits: 0
// filter, 1 address translation, 2 URL, 3 VPN, 4 proxy); the kinds whose
// rules changed are added to changed; the kinds that keep the old names
// are shown.
bool RulesRefreshV5(TFirewallSession* session, const OFWObjectsV5_0::TDoubleNameList* renames, uint8_t kinds,
                    uint8_t* changed);
// "Choose what to reactivate": true on OK, chosen then the ticked kinds.
bool ChooseReactivation(uint8_t offered, uint8_t* chosen);

} // namespace IObjectsDB
