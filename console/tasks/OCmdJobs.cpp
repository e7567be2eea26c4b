#include "console/tasks/OCmdJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelUtils.h"

TCmdJobs::TCmdJobs(TTavrikConnectTask* task, TAnswerHandler callback, TJobDoneEvent onJobDone)
    : OnJobDone(std::move(onJobDone)), task_(task), callback_(std::move(callback))
{
}

void TCmdJobs::HandleAnswer(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                            const std::string& answer, TResponseCategory category)
{
    deferReady_ = static_cast<bool>(OnJobDone);
    readyAsked_ = false;
    CommandCallback(sender, session, id, command, answer, category);
    deferReady_ = false;
    if (OnJobDone)
        OnJobDone(this, task_->CurrentJobId());
    if (readyAsked_)
        task_->SetState(TaskState::WaitForJob);
}

std::string TCmdJobs::DateText(double dateTime)
{
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", dateTime);
}

void TCmdJobs::Ready()
{
    if (deferReady_)
        readyAsked_ = true;
    else
        task_->SetState(TaskState::WaitForJob);
}

void TCmdJobs::NotImplemented(const std::string& command)
{
    task_->SetState(TaskState::Aborted);
    task_->SetStatusText(GlobalTranslationContainer().GetMessageFmt(1576, {command}));
}

bool TCmdJobs::Sent(bool sent, std::string_view what)
{
    if (!sent)
        task_->Abort(Format(TranslateResourceString("\"%s\" could not be sent.", "Tasks"), {std::string(what)}));
    return sent;
}

void TCmdJobs::Dispatch(std::string_view className, TResponseCategory category,
                        const std::function<void()>& onSuccess, const std::function<void()>& onFailure,
                        std::string_view errorFormat)
{
    try {
        if (IsSuccessCategory(category))
            onSuccess();
        else
            onFailure();
    } catch (const std::exception& e) {
        std::string text = Format(errorFormat, {std::string(className), std::string(e.what()), ClassNameOf(e)});
        DebugTrace(text, 2, false);
        task_->SetState(TaskState::Aborted);
        task_->SetStatusText(text);
    }
}
