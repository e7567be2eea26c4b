#include "console/tasks/OCockpitJobs.h"

#include "console/tasks/ORelayerCmd.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/DefClientInfos.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

namespace {

const char* const kPeerAttributes[] = {"PeerSerial", "PeerFirmware", "PeerOtherPartitionFirmware"};

// Development firmware names its branch instead of a version: the branch's release.
const std::pair<const char*, const char*> kBranchCodeNames[] = {
    {"KESTREL", "7.0.0"}, {"OSPREY", "8.0.0"}, {"MERLIN", "9.0.0"}, {"HARRIER", "9.1.0"}};

std::string ReleaseFirmware(const std::string& firmware)
{
    const std::string upper = UpperCaseStr(firmware);
    for (const auto& [name, release] : kBranchCodeNames)
        if (upper.find(name) != std::string::npos)
            return release;
    return firmware;
}

} // namespace

bool TCockpitJobs::GetInfos()
{
    TRelayerCmd command(&Task()->Session());
    return Sent(command.GetInfos(*Callback()), "COCKPIT GETINFOS");
}

bool TCockpitJobs::GetStatus()
{
    TRelayerCmd command(&Task()->Session());
    return Sent(command.GetStatus(*Callback()), "COCKPIT GETSTATUS");
}

void TCockpitJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                   const std::string& answer, TResponseCategory category)
{
    Dispatch(
        "TCockpitJobs", category,
        [&] {
            switch (GetCmdNumber(id)) {
            case 0: InfosReceived(); break;
            case 1: StatusReceived(); break;
            default: NotImplemented(command); break;
            }
        },
        [&] { Task()->HandleCommandError(answer); });
}

void TCockpitJobs::InfosReceived()
{
    TClientInfos infos;
    TRelayerCmd(&Task()->Session()).ParseInfos(infos);
    TClient& client = *Task()->Client();
    TAttributList& attributes = client.Attributs();
    attributes.SetValue("Serial", infos.Serial);
    attributes.SetValue("Firmware", ReleaseFirmware(infos.Firmware));
    attributes.SetValue("OEM", std::string(BrandingNames.at(infos.Branding)));
    attributes.SetValue("Model", std::string(ModelSizeNames.at(infos.Model)));

    if (infos.GMTBootDate != 0 && infos.GMTDate != 0) {
        if (client.Status.BootDate == 0) {
            client.Status.BootDate = infos.GMTBootDate;
        } else if (client.Status.BootDate != infos.GMTBootDate) {
            client.Status.BootDate = infos.GMTBootDate;   // the appliance rebooted
            client.Status.Reset();
        }
        attributes.SetValue("GMTBootDate", DateText(infos.GMTBootDate));
    } else {
        client.Status.BootDate = 0;
        attributes.Remove("GMTBootDate");
    }
    if (infos.GMTDate != 0) {
        client.Status.ApplianceDate = infos.GMTDate;
        attributes.SetValue("GMTDate", DateText(infos.GMTDate));
        attributes.SetValue("GMTOffset", infos.GMTOffset);
    } else {
        client.Status.ApplianceDate = 0;
        attributes.Remove("GMTDate");
        attributes.Remove("GMTOffset");
    }

    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    if (infos.HAFlags & TClientInfos::haOn) {
        attributes.SetValue("HA", messages.GetMessage(1473));
        attributes.SetValue("HA Status", messages.GetMessage(infos.HAFlags & TClientInfos::haPeerUnavailable ? 2265 : 1483));
    } else {
        attributes.SetValue("HA", messages.GetMessage(1472));
        attributes.Remove("HA Status");
    }
    if (infos.HAFlags & TClientInfos::haPeerKnown) {
        attributes.SetValue("PeerSerial", infos.PeerSerial);
        attributes.SetValue("PeerFirmware", infos.PeerFirmware);
        attributes.SetValue("PeerOtherPartitionFirmware", infos.PeerOtherPartitionFirmware);
    } else {
        // A peer the appliance cannot see leaves no stale peer record.
        for (const char* name : kPeerAttributes)
            attributes.Remove(name);
    }

    if (infos.CurrentPartition != 0) {
        attributes.SetValue("CurrentPartition", infos.CurrentPartition == 1 ? "Main" : "Backup");
        attributes.SetValue("OtherPartitionVersion", infos.OtherPartitionVersion);
    } else {
        attributes.SetValue("CurrentPartition", "None");
        attributes.Remove("OtherPartitionVersion");
    }
    if (!infos.ProductModel.empty()) {
        attributes.SetValue("ProductModel", infos.ProductModel);
        client.SetObjectType(KindFromProductModel(infos.ProductModel));
    } else {
        attributes.Remove("ProductModel");
    }
    Ready();
}

void TCockpitJobs::StatusReceived()
{
    TClient& client = *Task()->Client();
    TRelayerCmd(&Task()->Session()).ParseStatus(client.Status, client.GetFirmwareVersion().CompareToStr("5.0.9") >= 0);
    Ready();
}
