#pragma once

// The slot jobs, sent through the slots module: a slot's upload into a
// numbered slot of the destination and its activation; and the URL group
// jobs of the URL module: the destination's groups downloaded, uploaded and
// activated.

#include "console/tasks/OCmdJobs.h"

#include "firewall/modules/src/rules/OUrl.h"

#include <string>

class TStringList;

class TSlotJobs : public TCmdJobs {
public:
    // kind: 0 address translation, 1 filter, 2 IPsec tunnels, 3 URL filter.
    TSlotJobs(TTavrikConnectTask* task, TAnswerHandler callback, uint8_t kind, bool global);

    const uint8_t Kind;
    const bool Global;

    // A name or comment that cannot stand in a command line aborts the task before anything is sent.
    bool Upload(int32_t number, const std::string& name, const std::string& comment, TStringList& text);
    bool Activate(int32_t number);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;
};

class TUrlJobs : public TCmdJobs {
public:
    // The groups are the task's; version 1 reads and writes the older form.
    TUrlJobs(TTavrikConnectTask* task, TAnswerHandler callback, TUrlGroupConfig& groups, TUrlGroupConfig& groupsV5,
             TJobDoneEvent onJobDone);

    bool Download();
    bool Upload();
    bool Activate();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

    // The URL commands' numbers.
    static constexpr int32_t kDownload = 0, kUpload = 1, kActivate = 2;

private:
    bool OlderForm();

    TUrlGroupConfig& groups_;
    TUrlGroupConfig& groupsV5_;
};
