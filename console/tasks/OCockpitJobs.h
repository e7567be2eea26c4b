#pragma once

// The jobs of the console's information commands: "COCKPIT GETINFOS" fills
// the appliance record, "COCKPIT GETSTATUS" its live status.

#include "console/tasks/OCmdJobs.h"

class TCockpitJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    bool GetInfos();
    bool GetStatus();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    void InfosReceived();
    void StatusReceived();
};
