#pragma once

// The commands of the older antivirus engine ("CONFIG AVP"): reads the whole
// configuration into a TAVPConfig and sends back only what differs from its
// reference, then activates. Each operation returns whether the appliance
// took it; its refusal is shown by the command domain.

#include "firewall/modules/Antivirus/src/OAntivirus.h"
#include "firewall/modules/src/OCmdDomain.h"

class TZELCmdAntivirus : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // State, settings, servers and report, each while the ones before it
    // succeeded; then the full reference.
    bool DownloadConfiguration(TAVPConfig& config);
    bool GetState(TAVPConfig& config);
    bool ShowConfig(TAVPConfig& config);
    bool GetServers(TAVPConfig& config);
    bool GetReport(TAVPConfig& config);

    bool SetState(TAVPConfig& config);
    bool SetFiles(TAVPConfig& config);
    bool SetSchedule(TAVPConfig& config);
    bool SetAdvanced(TAVPConfig& config);
    bool SetSmtpService(TAVPConfig& config);
    bool SetPop3Service(TAVPConfig& config);
    bool AddServer(const TAVPUpdateServerItem& item);
    bool DeleteServer(const TAVPUpdateServerItem& item);
    bool MoveServer(int index, int position);
    // Brings the appliance's server list to the edited one with the fewest
    // lines; after a refusal the reference is the list as the appliance
    // then holds it.
    bool SendServers(TAVPConfig& config);
    bool Update(bool force, bool replaceAll);
    bool Activate();

    // Sends the parts that differ from the reference and activates what was
    // taken; false as soon as one step was refused.
    bool UploadConfiguration(TAVPConfig* config);

    // The lines that carry typed texts; ECommandValueError, naming the
    // field, for one that cannot travel.
    static std::string SmtpLine(const TAVPServices& services);
    static std::string Pop3Line(const TAVPServices& services);
    static std::string AddServerLine(const TAVPUpdateServerItem& item);
    static std::string DeleteServerLine(const TAVPUpdateServerItem& item);
    // The schedule line of the scheduler's settings.
    static std::string ScheduleCommand(const TAVPUpdateSchedulerConfig& scheduler);
};
