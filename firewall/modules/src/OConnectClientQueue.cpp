// The session thread's command queue: commands queued by the callers, run
// in their own thread when nothing else runs, and the waits for their answers.

#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/OConnectClientInternal.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "platform/MonotonicClock.h"

#include <QTemporaryFile>

#include <stdexcept>

using connectclient::traceException;

namespace {

// The kinds of command whose callers may wait for a stored response.
bool AwaitsResponse(TCommandKind kind)
{
    return kind == CommandKind::SendCmd || kind == CommandKind::SendData || kind == CommandKind::SendFile ||
           kind == CommandKind::GetFile;
}

} // namespace

// ---- Commands and the queue

void TCommandItem::Reset()
{
    Category = Category::Unknown;
    Results.Clear();
    Command.clear();
    Kind = CommandKind::None;
    OnAnswer = nullptr;
    Answer.clear();
    Tag = 0;
    ResponseReceived = false;
    Success = false;
    Answered = false;
    TraceAnswer = 1;
    RunByCaller = false;
    Data.Clear();
    Files.clear();
    TextCopies.clear();
}

int TCommandList::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

bool TCommandList::HeadReady() const
{
    std::lock_guard lock(mutex_);
    return !items_.empty() && items_.front()->Kind != CommandKind::None;
}

std::unique_ptr<TCommandItem> TCommandList::Pop()
{
    std::lock_guard lock(mutex_);
    if (items_.empty())
        return nullptr;
    std::unique_ptr<TCommandItem> item = std::move(items_.front());
    items_.pop_front();
    return item;
}

void TCommandList::Push(std::unique_ptr<TCommandItem> item)
{
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

void TCommandList::Clear()
{
    std::lock_guard lock(mutex_);
    items_.clear();
}

// ---- Queueing and waiting

uint64_t TTcpClientItem::TState::CreateCommand(const std::string& command, TCommandKind kind, uint8_t traceAnswer,
                                               uint8_t extraOption, TAnswerHandler onAnswer, int32_t tag,
                                               const std::string* dataText, TCommandItem** held,
                                               std::vector<TPath> files,
                                               std::vector<std::unique_ptr<QTemporaryFile>> textCopies)
{
    TCall call(*this);
    // The caller reads its own command's outcome once it ran, none before.
    if (kind != CommandKind::Nop)
        KeepOutcome({});
    std::lock_guard creation(creationMutex_);
    if (terminated_)
        return 0;
    try {
        if (!((GetStatus() == ConnectionStatus::Authenticated || commandVersion_ == 0) && !stopping_))
            return 0;
        if (!endsItself_) {
            std::string running;
            auto busy = [&] {
                std::lock_guard lock(currentMutex_);
                if (current_ && current_->Kind != CommandKind::Nop) {
                    running = current_->Command;
                    return true;
                }
                return false;
            };
            if (busy() && !signal_.WaitUntil([&] { return !busy() || terminated_ || stopping_; }, 1000))
                throw std::runtime_error(
                    Format("Could not create a new cmd (%s): one already running (%s)", {command, running}));
        }
        if (terminated_ || stopping_)
            return 0;
        auto item = std::make_unique<TCommandItem>();
        item->Command = command;
        item->TraceAnswer = traceAnswer;
        item->ExtraOption = extraOption;
        item->OnAnswer = std::move(onAnswer);
        item->Tag = tag;
        if (dataText)
            item->Data.SetTextStr(*dataText);
        item->Files = std::move(files);
        item->TextCopies = std::move(textCopies);
        item->Serial = nextSerial_++;
        item->Kind = kind;
        // Its caller waits for its response: a place is kept for it, which
        // no other command's answer takes.
        if (AwaitsResponse(kind) && !item->OnAnswer && !endsItself_) {
            std::lock_guard lock(responseMutex_);
            responses_[item->Serial];
        }
        uint64_t serial = item->Serial;
        if (held)
            *held = item.get();
        queue_->Push(std::move(item));
        if (stopping_) {
            queue_->Clear();
            return 0;
        }
        Wake();
        return serial;
    } catch (const std::exception& e) {
        DebugTraceFmt("CreateCommand exception: %s (%s)", {e.what(), typeid(e).name()}, 2, false);
        DebugWriteLog("session", Format("CreateCommand exception: %s", {e.what()}), 0);
        return 0;
    }
}

bool TTcpClientItem::TState::WaitForResponse(uint64_t serial, std::string& answer)
{
    TCall call(*this);
    if (stopping_ || endsItself_) {
        TakeResponse(serial);
        return !stopping_;
    }
    // The command has run (with whatever states it set), or the thread ended
    // without running it.
    signal_.WaitUntil([&] { return stopping_ || completedSerial_ >= serial || !running_ || ResponseIn(serial); });
    return ResponseResult(TakeResponse(serial), answer);
}

bool TTcpClientItem::TState::ResponseIn(uint64_t serial)
{
    std::lock_guard lock(responseMutex_);
    auto found = responses_.find(serial);
    return found != responses_.end() && found->second;
}

std::unique_ptr<TResponseItem> TTcpClientItem::TState::TakeResponse(uint64_t serial)
{
    std::lock_guard lock(responseMutex_);
    auto found = responses_.find(serial);
    if (found == responses_.end())
        return nullptr;
    std::unique_ptr<TResponseItem> response = std::move(found->second);
    responses_.erase(found);
    return response;
}

bool TTcpClientItem::TState::ResponseResult(std::unique_ptr<TResponseItem> response, std::string& answer)
{
    TCommandOutcome outcome;
    if (response) {
        outcome.Category = response->Category;
        outcome.Results = std::move(response->Results);
        if (outcome.Category == Category::RebootNeeded)
            NotifyRebootNeeded();
    }
    bool result;
    if (stopping_ || terminated_ || !response || GetStatus() != ConnectionStatus::Authenticated) {
        // A command that ends the session ("103") counts as done; one left
        // unanswered (a read time-out, a dropped connection) as failed.
        result = outcome.Category == Category::Ok || outcome.Category == Category::Bye;
        answer.clear();
        outcome.Category = Category::Unknown;
    } else {
        answer = response->Answer;
        outcome.Answer = response->Answer;
        result = response->Success;
    }
    KeepOutcome(std::move(outcome));
    return result;
}

void TTcpClientItem::TState::NotifyRebootNeeded()
{
    CallInMainThread([this] {
        if (face_.OnRebootNeeded)
            face_.OnRebootNeeded();
    });
}

// ---- Outcomes

TCommandOutcome TTcpClientItem::TState::Outcome() const
{
    std::lock_guard lock(outcomeMutex_);
    auto found = outcomes_.find(std::this_thread::get_id());
    return found == outcomes_.end() ? TCommandOutcome() : found->second;
}

TResponseCategory TTcpClientItem::TState::LastCategory() const
{
    std::lock_guard lock(outcomeMutex_);
    auto found = outcomes_.find(std::this_thread::get_id());
    return found == outcomes_.end() ? Category::Unknown : found->second.Category;
}

const TResultList& TTcpClientItem::TState::ResultList() const
{
    // Only the calling thread changes its own outcome: the reference stays
    // good until its next command.
    std::lock_guard lock(outcomeMutex_);
    return outcomes_[std::this_thread::get_id()].Results;
}

void TTcpClientItem::TState::KeepOutcome(TCommandOutcome outcome)
{
    std::lock_guard lock(outcomeMutex_);
    outcomes_[std::this_thread::get_id()] = std::move(outcome);
}

TCommandOutcome TTcpClientItem::TState::ConnectionOutcome() const
{
    std::lock_guard lock(outcomeMutex_);
    return connectionOutcome_;
}

void TTcpClientItem::TState::KeepConnectionOutcome(const TCommandOutcome& outcome)
{
    std::lock_guard lock(outcomeMutex_);
    connectionOutcome_ = outcome;
}

TTcpClientItem::TState::TOutcomeFrame::TOutcomeFrame(TState& state, TCommandOutcome outcome)
    : state_(state), saved_(state.Outcome())
{
    state_.KeepOutcome(std::move(outcome));
}

TTcpClientItem::TState::TOutcomeFrame::~TOutcomeFrame()
{
    state_.KeepOutcome(std::move(saved_));
}

TTcpClientItem::TState::TCall::TCall(TState& state)
    : self_(IsMainThread() ? state.face_.weak_from_this().lock() : nullptr), hold_(state.calls_, state.signal_)
{
}

// ---- The callers' commands: queued and waited for, or run on the calling thread

bool TTcpClientItem::ExecuteSync(const std::string& command, std::string& answer, uint8_t traceAnswer,
                                 uint8_t extraOption)
{
    TState::TCall call(*state_);
    // A thread that ends itself is not waited for: its command is queued.
    if (!state_->endsItself_) {
        TRunResult result;
        if (RunHere(command, nullptr, traceAnswer, extraOption, &result)) {
            answer = std::move(result.Answer);
            return result.Success;
        }
    }
    uint64_t serial = state_->CreateCommand(command, CommandKind::SendCmd, traceAnswer, extraOption, nullptr, 0);
    return serial != 0 && state_->WaitForResponse(serial, answer);
}

bool TTcpClientItem::TState::RunHere(const std::string& command, TAnswerHandler onAnswer, uint8_t traceAnswer,
                                     uint8_t extraOption, TRunResult* result)
{
    if (IsMainThread())
        return false;
    TCall call(*this);
    KeepOutcome({});
    TCommandItem* item;
    {
        std::lock_guard creation(creationMutex_);
        if (terminated_ || stopping_ || GetStatus() != ConnectionStatus::Authenticated)
            return false;
        std::lock_guard lock(currentMutex_);
        if (callerRuns_ || current_ || queue_->Count() > 0)
            return false;
        current_ = std::make_unique<TCommandItem>();
        item = current_.get();
        item->Command = command;
        item->TraceAnswer = traceAnswer;
        item->ExtraOption = extraOption;
        item->OnAnswer = std::move(onAnswer);
        item->RunByCaller = true;
        item->Serial = nextSerial_++;
        item->Kind = CommandKind::SendCmd;
        callerRuns_ = true;
        if (result && !item->OnAnswer) {
            std::lock_guard response(responseMutex_);
            responses_[item->Serial];
        }
    }
    RunCommand(*item);
    lastActivityMs_ = platform::monotonicMs();
    // The result is taken while the command still holds the connection.
    if (result && !item->OnAnswer)
        result->Success = ResponseResult(TakeResponse(item->Serial), result->Answer);
    {
        std::lock_guard lock(currentMutex_);
        completedSerial_ = item->Serial;
        current_.reset();
    }
    signal_.Notify();
    // The session's thread is woken only when it has something to do: a
    // command queued meanwhile, or its end, after which it may let go of itself.
    std::lock_guard wake(wakeMutex_);
    {
        std::lock_guard lock(currentMutex_);
        callerRuns_ = false;
    }
    if (terminated_ || stopping_ || queue_->HeadReady())
        wake_.notify_all();
    return true;
}

bool TTcpClientItem::SendCommandNotify(const std::string& command, int32_t tag, TAnswerHandler onAnswer,
                                       uint8_t traceAnswer, uint8_t extraOption)
{
    TState::TCall call(*state_);
    uint64_t serial
        = state_->CreateCommand(command, CommandKind::SendCmd, traceAnswer, extraOption, std::move(onAnswer), tag);
    if (serial == 0)
        return false;
    std::string ignored;
    state_->WaitForResponse(serial, ignored);
    return true;
}

bool TTcpClientItem::SendFiles(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                               TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    bool handler = static_cast<bool>(onAnswer);
    uint64_t serial = state_->QueueFiles(command, files, convertToUtf8, std::move(onAnswer), tag, traceAnswer);
    if (serial == 0)
        return false;
    std::string answer;
    bool result = state_->WaitForResponse(serial, answer);
    return handler || result;
}

bool TTcpClientItem::GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption,
                             TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    bool handler = static_cast<bool>(onAnswer);
    uint64_t serial = state_->CreateCommand(command, CommandKind::GetFile, traceAnswer, extraOption,
                                            std::move(onAnswer), tag, nullptr, nullptr, {localFile});
    if (serial == 0)
        return false;
    std::string answer;
    bool result = state_->WaitForResponse(serial, answer);
    return handler || result;
}

bool TTcpClientItem::GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption,
                             std::string& answer, uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    uint64_t serial = state_->CreateCommand(command, CommandKind::GetFile, traceAnswer, extraOption, nullptr, 0,
                                            nullptr, nullptr, {localFile});
    return serial != 0 && state_->WaitForResponse(serial, answer);
}

bool TTcpClientItem::SendStrings(const std::string& command, const TStringList& lines, std::string& answer,
                                 uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    std::string text = lines.Text();
    uint64_t serial = state_->CreateCommand(command, CommandKind::SendData, traceAnswer, 0, nullptr, 0, &text);
    return serial != 0 && state_->WaitForResponse(serial, answer);
}

bool TTcpClientItem::SendStringsNotify(const std::string& command, const TStringList& lines, TAnswerHandler onAnswer,
                                       int32_t tag, uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    std::string text = lines.Text();
    uint64_t serial
        = state_->CreateCommand(command, CommandKind::SendData, traceAnswer, 0, std::move(onAnswer), tag, &text);
    if (serial == 0)
        return false;
    std::string ignored;
    state_->WaitForResponse(serial, ignored);
    return true;
}

bool TTcpClientItem::SendFilesWait(const std::string& command, const std::vector<TPath>& files, std::string& answer,
                                   bool convertToUtf8, uint8_t traceAnswer)
{
    TState::TCall call(*state_);
    uint64_t serial = state_->QueueFiles(command, files, convertToUtf8, nullptr, 0, traceAnswer);
    return serial != 0 && state_->WaitForResponse(serial, answer);
}

uint64_t TTcpClientItem::TState::QueueFiles(const std::string& command, const std::vector<TPath>& files,
                                            bool convertToUtf8, TAnswerHandler onAnswer, int32_t tag,
                                            uint8_t traceAnswer)
{
    std::vector<std::unique_ptr<QTemporaryFile>> copies;
    std::vector<TPath> sent;
    for (const TPath& name : files) {
        std::unique_ptr<QTemporaryFile> copy = convertToUtf8 ? Utf8CopyOf(name) : nullptr;
        if (copy) {
            sent.push_back(QStringToPath(copy->fileName()));
            copies.push_back(std::move(copy));
        } else {
            // Unconverted, the file goes as it is; missing, the upload reports it.
            if (convertToUtf8)
                DebugWriteLog("session", "Could not convert " + PathToAnsi(name) + " to UTF-8", 0);
            sent.push_back(name);
        }
    }
    return CreateCommand(command, CommandKind::SendFile, traceAnswer, 0, std::move(onAnswer), tag, nullptr, nullptr,
                         std::move(sent), std::move(copies));
}

bool TTcpClientItem::SendModify(bool on, bool monitor, bool force)
{
    if (!IsAuthenticated() || state_->commandVersion_ == 0)
        return false;
    std::string command = "MODIFY";
    if (monitor)
        command += " monitor";
    command += on ? " on" : " off";
    if (force)
        command += " force";
    std::string answer;
    return ExecuteSync(command, answer, 1, 1);
}
