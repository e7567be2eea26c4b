#include "console/tasks/OHAJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/network/OHA.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelUtils.h"

namespace {

const char* const kPeerAttributes[] = {"PeerSerial", "PeerFirmware", "PeerOtherPartitionFirmware"};
// The peer's properties came, but the peer has a fault.
constexpr int64_t kPeerFailing = 0x1800B00;

} // namespace

bool THAJobs::IsOn() const
{
    return Task()->Client()->GetHAState() & hsOn;
}

bool THAJobs::GetState()
{
    return Sent(IHA::StateGet(&Task()->Session(), Callback()), "StateGet");
}

bool THAJobs::GetPeerInfos()
{
    if (!IsOn()) {
        Ready();
        return true;
    }
    return Sent(IHA::HAInfoCallback(&Task()->Session(), 1, Callback()), "HAInfoCallback");
}

bool THAJobs::GetPeerProperties()
{
    if (!IsOn()) {
        Ready();
        return true;
    }
    return Sent(IHA::PeerPropertiesCallback(&Task()->Session(), Callback()), "PeerPropertiesCallback");
}

bool THAJobs::SynchronizePeer()
{
    TClient& client = *Task()->Client();
    if (!IsOn() || client.GetFirmwareVersion().CompareToStr(client.Attributs().GetValue("PeerFirmware", "")) != 0) {
        Ready();
        return true;
    }
    return Sent(IHA::Synchronize(&Task()->Session(), Callback()), "Synchronize");
}

void THAJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                              const std::string& answer, TResponseCategory category)
{
    uint16_t number = GetCmdNumber(id);
    Dispatch("THAJobs", category, [&] { Succeeded(number, command); }, [&] { Failed(number, answer); });
}

void THAJobs::Succeeded(uint16_t number, const std::string& command)
{
    TAttributList& attributes = Task()->Client()->Attributs();
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    switch (number) {
    case 4: {
        int32_t state = 0;
        IHA::FillState(&state, &Task()->Session());
        attributes.SetValue("HA", messages.GetMessage(1473));
        if (state != 0) {
            attributes.SetValue("HA Status", messages.GetMessage(1483));
        } else {
            attributes.SetValue("HA Status", messages.GetMessage(1484));
            for (const char* name : kPeerAttributes)
                attributes.Remove(name);
        }
        break;
    }
    case 10:
        break;
    case 12: {   // the peer's information is only read, never kept
        THAInformation information;
        IHA::FillHaInfo(&Task()->Session(), &information);
        break;
    }
    case 14: {
        THAInformation peer;
        IHA::FillHaInfoVersion(&Task()->Session(), &peer);
        attributes.SetValue("PeerSerial", peer.Serial);
        attributes.SetValue("PeerFirmware", peer.Firmware);
        attributes.SetValue("PeerOtherPartitionFirmware", peer.OtherPartitionFirmware);
        const TResultList* results = Task()->Session().GetResultList();
        if (results && results->HasCode({kPeerFailing}))
            attributes.SetValue("HA Status", messages.GetMessage(2265));
        break;
    }
    default:
        NotImplemented(command);
        return;
    }
    Ready();
}

void THAJobs::Failed(uint16_t number, const std::string& answer)
{
    if (number == 4 || number == 12 || number == 14) {
        Task()->Client()->Attributs().SetValue("HA Status", GlobalTranslationContainer().GetMessage(2265));
        Ready();
    } else {
        Task()->HandleCommandError(answer);
    }
}
