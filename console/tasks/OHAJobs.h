#pragma once

// The high-availability jobs, sent through the high-availability module's
// exports: the cluster state, the peer's information and properties, and
// the peer synchronisation.

#include "console/tasks/OCmdJobs.h"

class THAJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    bool GetState();
    // The peer jobs need high availability on; otherwise they end at once.
    bool GetPeerInfos();
    bool GetPeerProperties();
    // Only when the peer runs the same firmware.
    bool SynchronizePeer();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    bool IsOn() const;
    void Succeeded(uint16_t number, const std::string& command);
    void Failed(uint16_t number, const std::string& answer);
};
