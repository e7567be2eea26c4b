#pragma once

// The configuration supervision jobs of the appliance tasks: the check keeps
// the appliance's modified files and the date their change was first seen,
// the validation and the removal reset them. Appliances below command
// version 5 are not supervised: their jobs end at once.

#include "console/tasks/OCmdJobs.h"

#include <string>

class TSuperviseConfigurationJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    bool Check(const std::string& password);
    bool Validate(const std::string& password);
    bool Reset();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    bool Supervised() const;
    // A password that cannot be sent aborts the task with the reason.
    bool Send(const std::function<bool()>& send, std::string_view what);
    void Checked(TResponseCategory category);
    void Reset(double checkDate);
};
