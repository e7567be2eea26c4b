#pragma once

// The base of the job objects of the appliance tasks: a job object sends
// commands with its task's callback and interprets their answers, storing
// results in the appliance record and setting the task ready for its next
// job, or aborted.

#include "firewall/modules/src/OConnectClient.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TTavrikConnectTask;
class TCmdJobs;

using TJobDoneEvent = std::function<void(TCmdJobs* jobs, int32_t job)>;

// The console's domain ordinals (command identifier / 4096 - 1).
namespace CmdDomain {
constexpr int32_t System = 4, Objects = 9, Maintenance = 11, HA = 14, Zel = 19, Cockpit = 21, Qos = 22,
                  Script = 23, SuperviseConfiguration = 24;
}

class TCmdJobs {
public:
    TCmdJobs(TTavrikConnectTask* task, TAnswerHandler callback, TJobDoneEvent onJobDone = {});
    virtual ~TCmdJobs() = default;
    TCmdJobs(const TCmdJobs&) = delete;
    TCmdJobs& operator=(const TCmdJobs&) = delete;

    // Interprets one answer; called through HandleAnswer.
    virtual void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                                 const std::string& answer, TResponseCategory category) = 0;
    // CommandCallback, then OnJobDone; a ready state asked for by the answer
    // is applied only after OnJobDone returned, an abort at once.
    void HandleAnswer(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                      const std::string& answer, TResponseCategory category);
    // Aborts the task with "Not implemented command: %s.".
    void NotImplemented(const std::string& command);

    TTavrikConnectTask* Task() const { return task_; }
    TJobDoneEvent OnJobDone;

protected:
    // A date as the appliance attributes keep it.
    static std::string DateText(double dateTime);
    // The callback every command of this job object is sent with.
    const TAnswerHandler* Callback() const { return &callback_; }
    // A job starter's send: true when it was queued; otherwise the task is
    // aborted with a status text naming what could not be sent.
    bool Sent(bool sent, std::string_view what);
    // The answer asks for the next job.
    void Ready();
    // The pattern of every answer: success by category runs onSuccess, a
    // failure onFailure; an exception aborts the task with errorFormat
    // formatted with className, the exception's message and its class.
    void Dispatch(std::string_view className, TResponseCategory category, const std::function<void()>& onSuccess,
                  const std::function<void()>& onFailure,
                  std::string_view errorFormat = "%s.CommandCallback error: Message %s; Classname %s.");

private:
    TTavrikConnectTask* task_;
    TAnswerHandler callback_;
    bool deferReady_ = false, readyAsked_ = false;
};
