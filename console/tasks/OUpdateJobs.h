#pragma once

// The firmware update jobs, sent through the firmware-update and
// high-availability modules: the upload of an update file, its activation
// and the pair's passive-update token.

#include "console/tasks/OCmdJobs.h"

#include "commonlib/FileSystemName.h"

#include <string>

// The domain ordinal of the firmware module's update commands.
constexpr int32_t kUpdateCmdDomain = 2;
// Result codes of the activation, with their lowest 8 bits cleared.
constexpr int64_t kRebootingFirewall = 0x102700, kRebootingPeer = 0x103600;

class TUpdateJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    // A missing file aborts the task with "Cannot found file %s !"; false then.
    bool Upload(const TPath& file);
    bool Activate();
    // 1 lets the passive peer take the update, 0 gives the token back.
    bool PassiveUpdate(uint8_t flag);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    bool HasModifyRight();
    void Succeeded(int32_t domain, uint16_t number, const std::string& command);
};
