#pragma once

// The system jobs, sent through the system module's exports: properties,
// partitions, date, time zone, reboot and the partition copy.

#include "console/tasks/OCmdJobs.h"

class TSystemJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    bool GetProperties();
    bool GetCloneInfos();
    bool GetDate();
    bool GetTimeZone();
    // Need the modify right; without it the task is aborted ("Not enough rights").
    bool Reboot();
    bool DumpPartition();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    bool HasModifyRight();
    void PropertiesReceived();
    void CloneInfosReceived();
    void Succeeded(uint16_t number, const std::string& command, const std::string& answer);
    void Failed(uint16_t number, const std::string& answer);
    void RestoreReadTimeOut();
};
