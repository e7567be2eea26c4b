#include "firewall/modules/src/bind/IObjectsDB.h"

#include "firewall/modules/src/OFirewallSession.h"

namespace IObjectsDB {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "ObjectSelect" },
        { "ObjectSelectCustom" },
        { "ObjectDBEditor" },
        { "UserCreate" },
        { "UserShow" },
        { "UserGroupAddUser" },
        { "UserGroupCreate" },
        { "UserGroupDescription" },
        { "UserGroupRemove" },
        { "UserGroupDelUser" },
        { "UserGroupList" },
        { "UserGroupShow" },
        { "UserList" },
        { "UserPassword" },
        { "UserRemove" },
        { "UserRequestApprove" },
        { "UserRequestList" },
        { "UserRequestRemove" },
        { "UserRequestShow" },
        { "UserRequestUpdate" },
        { "UserUpdate" },
        { "UserCertificateShow" },
        { "UserCertificateGet" },
        { "UserCertificateRevoke" },
        { "UserCertificateRevokeAll" },
        { "UserCertificateSign" },
        { "UserCertificateCreateRequest" },
        { "UserCertificateCreatePKCS12" },
        { "ConfigCalendars" },
        { "ShowCalendarPreview" },
        { "HideCalendarPreview" },
        { "DownloadCalendarList" },
        { "CalendarAdd" },
        { "UserCreationWizardV2" },
        { "HostCreationWizardV2" },
        { "RangeCreationWizardV2" },
        { "NetworkCreationWizardV2" },
        { "ServiceCreationWizardV2" },
        { "ProtocolCreationWizardV2" },
        { "GroupCreationWizardV2" },
        { "ServiceGroupCreationWizardV2" },
        { "UserGroupCreationWizardV2" },
        { "ObjectsDBLoadV5" },
        { "DecodeObjectsV5" },
        { "DecodeObjectGroupsV5" },
        { "ObjectEditV5" },
        { "ServiceObjectSelectV5" },
        { "ServiceObjectSelectFilterV5" },
        { "HostObjectSelectV5" },
        { "LoadHostGroupsCallbackV5" },
        { "LoadNetworkGroupsCallbackV5" },
        { "LoadServiceGroupsCallbackV5" },
        { "LoadObjectsCallbackV5" },
        { "SaveObjectsCallbackV5" },
        { "SaveHostGroupsCallbackV5" },
        { "SaveNetworkGroupsCallbackV5" },
        { "SaveServiceGroupsCallbackV5" },
        { "ActivateHostGroupsCallbackV5" },
        { "ActivateNetworkGroupsCallbackV5" },
        { "ActivateObjectsCallbackV5" },
        { "ActivateServiceGroupsCallbackV5" },
        { "ObjectExists" },
        { "CheckTypesAndVersionsCompatibility" },
        { "UserExists" },
        { "HostExists" },
        { "NetworkExists" },
        { "ServiceExists" },
        { "ProtocolExists" },
        { "UserGroupExists" },
        { "HostGroupExists" },
        { "NetworkGroupExists" },
        { "ServiceGroupExists" },
        { "RangeExists" },
        { "GroupExists" },
        { "GetLastExistsResult" },
        // Used by the network module of firmware-5 appliances only.
        { "RulesRefreshV5", TLookup::Optional },
        { "ChooseReactivation", TLookup::Optional },
    };

    constexpr TModuleDescription kDescription { "objectsmod.so", kExports, false, true,
        TLoaderForm::StandardHourGlass };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadObjectsDBModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool ObjectDBEditor(TFirewallSession* session, QObject* control)
{
    return Binding().Call<bool>("ObjectDBEditor", false,
        TPreparation { .HourGlass = true,
            .CursorOnEveryWay = true,
            .Control = true,
            .WaitForm = true,
            .HideWaitForm = true,
            .ForceHide = true },
        session, control, session);
}

bool NObjectsSelect(TFirewallSession* session, TFWObjectV2Select* request)
{
    return Binding().Call<bool>("ObjectSelect", false,
        TPreparation { .HourGlass = true,
            .CursorOnEveryWay = true,
            .WaitForm = true,
            .HideWaitForm = true,
            .ForceHide = true },
        session, nullptr, session, request);
}

bool ObjectSelectCustom(TFirewallSession* session, TFWObjectV2Select* request, const TObjectFilterEvent& filter)
{
    return Binding().Call<bool>("ObjectSelectCustom", false,
        TPreparation { .HourGlass = true,
            .CursorOnEveryWay = true,
            .WaitForm = true,
            .HideWaitForm = true,
            .ForceHide = true },
        session, nullptr, session, request, &filter);
}

namespace {

    bool CreationWizard(std::string_view name, TFirewallSession* session, TFWObjectV2** object)
    {
        return Binding().Call<bool>(name, false, kNoPreparation, session, nullptr, session, object);
    }

} // namespace

bool HostCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("HostCreationWizardV2", session, object);
}

bool RangeCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("RangeCreationWizardV2", session, object);
}

bool NetworkCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("NetworkCreationWizardV2", session, object);
}

bool ServiceCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("ServiceCreationWizardV2", session, object);
}

bool GroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("GroupCreationWizardV2", session, object);
}

bool ServiceGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return CreationWizard("ServiceGroupCreationWizardV2", session, object);
}

bool ConfigCalendars(TFirewallSession* session, QObject* control)
{
    return Binding().Call<bool>("ConfigCalendars", false, kControl, session, control, session);
}

bool CalendarAdd(TFirewallSession* session, TCalendar* calendar)
{
    int hidden = 0;
    if (session)
        session->HideWaitForm(false, hidden);
    const bool result = Binding().Call<bool>("CalendarAdd", false, kHourGlass, session, nullptr, session, calendar);
    if (session)
        session->HideWaitForm(true, hidden);
    return result;
}

bool DownloadCalendarList(TFirewallSession* session, TCalendarList* list)
{
    return Binding().Call<bool>("DownloadCalendarList", false, kHourGlass, session, nullptr, list, session);
}

bool ShowCalendarPreview(QWidget* anchor, TCalendar* calendar)
{
    return Binding().CallBound("ShowCalendarPreview", kNoPreparation, nullptr, nullptr, anchor, calendar);
}

bool HideCalendarPreview()
{
    return Binding().CallBound("HideCalendarPreview", kNoPreparation, nullptr, nullptr);
}

bool HostObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select, uint8_t initialKind,
                        const THostObjectFilterV5& filter)
{
    return Binding().Call<bool>("HostObjectSelectV5", false, kHourGlass, session, nullptr, session, select,
        initialKind, filter ? &filter : nullptr);
}

bool ServiceObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig* select)
{
    return Binding().Call<bool>("ServiceObjectSelectV5", false, kHourGlass, session, nullptr, session, select);
}

bool ServiceObjectSelectFilterV5(TFirewallSession* session, TFWObjectSelectConfig* select, const TStringList* exclude)
{
    return Binding().Call<bool>(
        "ServiceObjectSelectFilterV5", false, kHourGlass, session, nullptr, session, select, exclude);
}

bool ObjectsDBLoadV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, bool option)
{
    return Binding().Call<bool>("ObjectsDBLoadV5", false, kNoPreparation, session, nullptr, session, objects, option);
}

bool DecodeObjectsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TStringList* lines, bool option)
{
    return Binding().CallBound("DecodeObjectsV5", kNoPreparation, session, nullptr, session, objects, lines, option);
}

bool DecodeObjectGroupsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TStringList* lines, uint8_t groupKind)
{
    return Binding().CallBound(
        "DecodeObjectGroupsV5", kNoPreparation, session, nullptr, session, objects, lines, groupKind);
}

bool ObjectEditV5(TFirewallSession* session, uint8_t option1, uint8_t option2, bool page1, bool page2, bool page3,
    bool page4, bool page5, bool page6, bool page7, bool page8, bool page9, bool page10, bool page11, bool page12)
{
    constexpr int32_t kClosedWithOk = 1;
    return Binding().Call<int32_t>("ObjectEditV5", 0, kNoPreparation, session, nullptr, session, option1, option2,
               page1, page2, page3, page4, page5, page6, page7, page8, page9, page10, page11, page12)
        == kClosedWithOk;
}

bool LoadObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("LoadObjectsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool LoadHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("LoadHostGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool LoadNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "LoadNetworkGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool LoadServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "LoadServiceGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool SaveObjectsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "SaveObjectsCallbackV5", false, kNoPreparation, session, nullptr, session, objects, callback);
}

bool SaveHostGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "SaveHostGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, objects, callback);
}

bool SaveNetworkGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "SaveNetworkGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, objects, callback);
}

bool SaveServiceGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "SaveServiceGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, objects, callback);
}

bool ActivateObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ActivateObjectsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool ActivateHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ActivateHostGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool ActivateNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ActivateNetworkGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool ActivateServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ActivateServiceGroupsCallbackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool UserRequestList(TFirewallSession* session)
{
    return Binding().Call<bool>("UserRequestList", false, kNoPreparation, session, nullptr, session);
}

bool UserRequestShow(TFirewallSession* session, const std::string& id, TUserRequest* request)
{
    return Binding().Call<bool, TFirewallSession*, const std::string&, TUserRequest*>(
        "UserRequestShow", false, kNoPreparation, session, nullptr, session, id, request);
}

bool UserRequestUpdate(TFirewallSession* session, const std::string& id, const std::string& token,
                       const std::string& value)
{
    return Binding().Call<bool, TFirewallSession*, const std::string&, const std::string&, const std::string&>(
        "UserRequestUpdate", false, kNoPreparation, session, nullptr, session, id, token, value);
}

bool UserRequestRemove(TFirewallSession* session, const std::string& id)
{
    return Binding().Call<bool, TFirewallSession*, const std::string&>(
        "UserRequestRemove", false, kNoPreparation, session, nullptr, session, id);
}

bool UserRequestApprove(TFirewallSession* session, const std::string& id)
{
    return Binding().Call<bool, TFirewallSession*, const std::string&>(
        "UserRequestApprove", false, kNoPreparation, session, nullptr, session, id);
}

bool HostExists(const std::string& name, TFirewallSession* session)
{
    return Binding().Call<bool>("HostExists", false, kNoPreparation, session, nullptr, &name, session);
}

bool NetworkExists(const std::string& name, TFirewallSession* session)
{
    return Binding().Call<bool>("NetworkExists", false, kNoPreparation, session, nullptr, &name, session);
}

bool RulesRefreshV5(TFirewallSession* session, const OFWObjectsV5_0::TDoubleNameList* renames, uint8_t kinds,
                    uint8_t* changed)
{
    return Binding().Call<bool>("RulesRefreshV5", false, kNoPreparation, session, nullptr, session, renames, kinds,
                                changed);
}

bool ChooseReactivation(uint8_t offered, uint8_t* chosen)
{
    return Binding().Call<bool>("ChooseReactivation", false, kNoPreparation, nullptr, nullptr, offered, chosen);
}

} // namespace IObjectsDB
