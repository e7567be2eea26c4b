/*
 * Sends the two COCKPIT queries and turns their answers into client records. GetInfos and
 * GetStatus only start a command; once its answer is in the sections, ParseInfos or ParseStatus
 * reads it from there. The parse method must therefore match the command answered last.
 */
#include "console/tasks/ORelayerCmd.h"

#include "console/project/DefClientInfos.h"

#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <stdexcept>

namespace {

constexpr const char* kInfos = "Information";
constexpr const char* kDateFormat = "YYYY-MM-DD";
constexpr const char* kTimeFormat = "HH:NN:SS";

// The ordinal is the position in BrandingNames, compared without regard to case, so reordering
// that table changes the stored values. An unlisted name throws.
uint8_t BrandingOrdinal(const std::string& name)
{
    for (size_t i = 0; i < BrandingNames.size(); ++i)
        if (SameText(BrandingNames[i], name))
            return static_cast<uint8_t>(i);
    throw EConvertError("Invalid branding");
}

} // namespace

int32_t TRelayerCmd::GetDomain() const
{
    return 22;
}

bool TRelayerCmd::GetInfos(TAnswerHandler callback)
{
    return SendCommandAsync("COCKPIT GETINFOS", GetCmdId(0), std::move(callback), 1);
}

bool TRelayerCmd::GetStatus(TAnswerHandler callback)
{
    return SendCommandAsync("COCKPIT GETSTATUS", GetCmdId(1), std::move(callback), 1);
}

void TRelayerCmd::ParseInfos(TClientInfos& infos)
{
    TSections& s = GetSections();
    // Cleared first, so fields that are not read below keep no value of an earlier answer.
    infos.Clear();
    infos.Serial = s.ReadString(kInfos, "Serial", "");
    infos.Firmware = s.ReadString(kInfos, "Firmware", "");
    // May throw; infos then holds only the serial and firmware read so far.
    infos.Branding = BrandingOrdinal(s.ReadString(kInfos, "OEM", ""));
    infos.ProductModel = s.ReadString(kInfos, "ProductModel", "");
    infos.Model = static_cast<uint8_t>(FirewallModelFamily(StrToFirewallModel(infos.ProductModel)));
    if (SameText(s.ReadString(kInfos, "HA", ""), "On")) {
        std::string peer = s.ReadString(kInfos, "PeerSerial", "");
        // HA that is on has either a known or an unavailable peer: an empty serial counts as
        // unavailable, like the word itself, which is compared with case.
        infos.HAFlags = peer.empty() || peer == "Unavailable"
                            ? TClientInfos::haOn | TClientInfos::haPeerUnavailable
                            : TClientInfos::haOn | TClientInfos::haPeerKnown;
    } else {
        infos.HAFlags = TClientInfos::haOff;
    }
    // Tests the flag set above, so the peer's fields stay cleared when HA is off or the peer is
    // unavailable.
    if (infos.HAFlags & TClientInfos::haPeerKnown) {
        infos.PeerSerial = s.ReadString(kInfos, "PeerSerial", "");
        infos.PeerFirmware = s.ReadString(kInfos, "PeerFirmware", "");
        infos.PeerOtherPartitionFirmware = s.ReadString(kInfos, "PeerOtherPartitionFirmware", "");
    }
    infos.GMTBootDate = s.ReadDateTime(kInfos, "GMTBootDate", kDateFormat, kTimeFormat, 0);
    infos.GMTDate = s.ReadDateTime(kInfos, "GMTDate", kDateFormat, kTimeFormat, 0);
    infos.GMTOffset = s.ReadString(kInfos, "GMTOffset", "0");
    std::string partition = s.ReadString(kInfos, "CurrentPartition", "");
    // Main gives 1, Backup 2, and anything else, a missing entry included, 0.
    infos.CurrentPartition = SameText(partition, "Main") ? 1 : SameText(partition, "Backup") ? 2 : 0;
    // If the entry is missing, a translated message takes the place of the version, so this text
    // is not always a version number.
    infos.OtherPartitionVersion =
        s.ReadString(kInfos, "OtherPartitionVersion", GlobalTranslationContainer().GetMessage(632));
    infos.LastSaveToOtherPartition = s.ReadDateTime(kInfos, "LastSaveToOtherPartition", kDateFormat, kTimeFormat, 0);
}

void TRelayerCmd::ParseStatus(TClientStatus& status, bool idMode)
{
    TSections& s = GetSections();
    status.SetSystemStatus(s.ReadString("Status", "System", ""));
    status.SetSecurityStatus(s.ReadString("Status", "Security", ""));
    // The same section is read in two ways: as the ids of the current alarms, or as numbers of new
    // alarms, which are narrowed to 32 bits.
    if (idMode) {
        status.SetCurrentMajorId(s.ReadInt64("AlarmCount", "MajorId", 0));
        status.SetCurrentMinorId(s.ReadInt64("AlarmCount", "MinorId", 0));
    } else {
        status.SetNewAlarms(static_cast<int32_t>(s.ReadInt64("AlarmCount", "Major", 0)),
                            static_cast<int32_t>(s.ReadInt64("AlarmCount", "Minor", 0)));
    }
    // The position here is the index in SystemDetails, so both must keep the same order, and that
    // array may have at most five entries.
    const char* system[] = {"Log", "CPU", "HA", "Ethernet", "Daemon"};
    for (size_t i = 0; i < status.SystemDetails.size(); ++i)
        status.SystemDetails[i] = ParseStatusDetail(s.ReadString("SystemDetail", system[i], ""));
    // The same rule holds for SecurityDetails, with at most three entries.
    const char* security[] = {"MinorAlarm", "MajorAlarm", "ZELMemory"};
    for (size_t i = 0; i < status.SecurityDetails.size(); ++i)
        status.SecurityDetails[i] = ParseStatusDetail(s.ReadString("SecurityDetail", security[i], ""));
}
