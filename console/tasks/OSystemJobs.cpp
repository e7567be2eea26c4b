#include "console/tasks/OSystemJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/bind/ISystem.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

namespace {

constexpr int32_t kDumpReadTimeOut = 900;
// The date of an appliance that never copied its partition: 0001-01-01 of the year 100.
constexpr TDateTime kEmptyDate = -657434.0;

} // namespace

bool TSystemJobs::GetProperties()
{
    return Sent(ISystem::SystemProp(&Task()->Session(), Callback()), "SystemProp");
}

bool TSystemJobs::GetCloneInfos()
{
    return Sent(ISystem::SystemCloneCallBack(&Task()->Session(), Callback()), "SystemCloneCallBack");
}

bool TSystemJobs::GetDate()
{
    return Sent(ISystem::SystemDate(&Task()->Session(), Callback()), "SystemDate");
}

bool TSystemJobs::GetTimeZone()
{
    return Sent(ISystem::SystemTimeZoneGetCallBack(&Task()->Session(), Callback()), "SystemTimeZoneGetCallBack");
}

bool TSystemJobs::HasModifyRight()
{
    if (Task()->Session().GetSessionLevel() & kModifyRight)
        return true;
    Task()->Abort(GlobalTranslationContainer().GetMessage(1285));
    return false;
}

bool TSystemJobs::Reboot()
{
    return HasModifyRight() && Sent(ISystem::SystemReboot(&Task()->Session(), Callback()), "SystemReboot");
}

bool TSystemJobs::DumpPartition()
{
    if (!HasModifyRight())
        return false;
    if (SameText(Task()->Client()->Attributs().GetValue("CurrentPartition", "None"), "None")) {
        Task()->Abort(GlobalTranslationContainer().GetMessage(1456));
        return false;
    }
    Task()->Session().SetTimeOut(TTimeOutKind::Read, kDumpReadTimeOut);
    return Sent(ISystem::SystemCloneDump(&Task()->Session(), 0, Callback()), "SystemCloneDump");
}

void TSystemJobs::RestoreReadTimeOut()
{
    Task()->Session().SetTimeOut(TTimeOutKind::Read, static_cast<TTavrikConnectManager*>(Task()->Manager())->TimeoutForRead);
}

void TSystemJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                  const std::string& answer, TResponseCategory category)
{
    uint16_t number = GetCmdNumber(id);
    Dispatch(
        "TSystemJobs", category, [&] { Succeeded(number, command, answer); }, [&] { Failed(number, answer); });
}

void TSystemJobs::Succeeded(uint16_t number, const std::string& command, const std::string& answer)
{
    TFirewallSession& session = Task()->Session();
    TAttributList& attributes = Task()->Client()->Attributs();
    switch (number) {
    case 2:
        PropertiesReceived();
        break;
    case 3:
        CloneInfosReceived();
        break;
    case 4:
        RestoreReadTimeOut();
        break;
    case 6: {
        Task()->SetStatusText(GlobalTranslationContainer().GetMessage(714));
        const TResultList* results = session.GetResultList();
        if (session.GetCommandVersion() >= 1 && results && results->HasCode({0x102700}))
            Ready();
        if (Task()->GetState() == TaskState::Working)
            Task()->HandleCommandError(answer);
        return;
    }
    case 10: {
        TDateTime date = 0;
        ISystem::FillSystemDate(&date, &session);
        if (date != 0) {
            int32_t minutes = TimeOffsetToMinutes(attributes.GetValue("GMTOffset", "GMT+0000"));
            attributes.SetValue("GMTDate", DateText(date - minutes / 1440.0));
        } else {
            attributes.Remove("GMTDate");
        }
        break;
    }
    case 14: {
        std::string zone, region, city;
        ISystem::FillSystemTimeZone(&zone, &region, &city, &session);
        attributes.SetValue("GMTOffset", city);
        break;
    }
    default:
        NotImplemented(command);
        return;
    }
    Ready();
}

void TSystemJobs::PropertiesReceived()
{
    TFirewallSession& session = Task()->Session();
    TFirewallProperties properties;
    ISystem::FillFwProp(&properties, &session);
    session.Properties = properties;
    TClient& client = *Task()->Client();
    TAttributList& attributes = client.Attributs();
    size_t model = properties.ModelCode > 0 && static_cast<size_t>(properties.ModelCode) < FirewallModelNames.size()
                       ? static_cast<size_t>(properties.ModelCode)
                       : 0;
    attributes.SetValue("Serial", properties.SerialNumber);
    client.SetObjectType(KindFromProductModel(FirewallModelNames[model]));
    attributes.SetValue("Firmware", properties.FirmwareVersion);
    attributes.SetValue("Model", std::string(ModelSizeNames.at(FirewallModelFamily(static_cast<int>(model)))));
    attributes.SetValue("OEM", std::string(BrandingNames.at(BrandingFromSerial(properties.SerialNumber))));
}

void TSystemJobs::CloneInfosReceived()
{
    uint8_t partition = 0;
    std::string otherVersion;
    TDateTime lastSave = 0;
    ISystem::FillSystemClone(&partition, &otherVersion, &lastSave, &Task()->Session());
    TAttributList& attributes = Task()->Client()->Attributs();
    if (lastSave == 0 || lastSave == kEmptyDate)
        attributes.Remove("LastSaveToOtherPartition");
    else
        attributes.SetValue("LastSaveToOtherPartition", DateText(lastSave));
    if (partition == 1 || partition == 2) {
        attributes.SetValue("CurrentPartition", std::string(PartitionNames[partition]));
        attributes.SetValue("OtherPartitionVersion", otherVersion);
    } else {
        attributes.SetValue("CurrentPartition", "None");
    }
}

void TSystemJobs::Failed(uint16_t number, const std::string& answer)
{
    switch (number) {
    case 3:
        Task()->Client()->Attributs().SetValue("CurrentPartition", "None");
        Ready();
        break;
    case 4:
        RestoreReadTimeOut();
        Task()->HandleCommandError(answer);
        break;
    default:
        Task()->HandleCommandError(answer);
        break;
    }
}
