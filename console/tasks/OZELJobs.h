#pragma once

// The intrusion-prevention jobs, sent through the intrusion-prevention
// module's exports: the settings, alarms, plugins, port probes and address
// lists read into the jobs' configuration, and whatever the task sends.

#include "console/tasks/OCmdJobs.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "firewall/modules/src/rules/OZEL.h"

#include <functional>
#include <string_view>

class TZELJobs : public TCmdJobs {
public:
    // config: the task's configuration, into which the answers are decoded.
    TZELJobs(TTavrikConnectTask* task, TAnswerHandler callback, OZEL::TZELConfig& config, TJobDoneEvent onJobDone);

    // Sends one command through the export named what with the jobs' callback;
    // answers is the number of answers the command brings (the SIP plugin:
    // one per transport), the next job comes after the last of them.
    bool Send(std::string_view what, const std::function<bool(TFirewallSession*, TModuleCallback)>& send,
              int answers = 1);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

    OZEL::TZELConfig& Config;
    // The classification whose alarms the next alarm reading decodes.
    int32_t AlarmClassification = 0;
    // The kind (1 to 4) of the address list the next list reading decodes.
    OZEL::TAddressListKind AddressListKind = 1;

private:
    void Decode(uint16_t number, const std::string& command, const std::string& answer);

    int pendingAnswers_ = 0;
};
