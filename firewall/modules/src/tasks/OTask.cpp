/*
 * Runs a tree of tasks on one worker thread, with up to maxRunning_ of them holding a place. Tasks
 * hang from each other by Before and Next links, and the worker repeats a pass that starts queued
 * tasks, executes jobs, looks for completion and applies a stop. Between passes it sleeps until
 * the change count moves. Events reach the main thread through Notify, so a handler may run after
 * the task has moved on. A task's lock_ is taken while listLock_ is held, so code holding lock_
 * must not ask for listLock_.
 */
#include "firewall/modules/src/tasks/OTask.h"

#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"

#include "firewall/modules/src/MainThread.h"

#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

// Indexed by the state value, so the order must follow the TaskState constants. The texts are also
// the keys for the translation.
constexpr std::array<const char*, 8> kStateNames = {"Ready",    "Queued",   "Started", "Wait for a job...",
                                                    "Working...", "Finished", "Aborted", "Disabled"};

void traceException(const char* where, const std::exception& e)
{
    DebugTraceFmt("%s: %s %s", {where, typeid(e).name(), e.what()}, 2, false);
}

} // namespace

// Disabled counts as final: such a task is not queued by PrepareTasks and does not keep the run
// from completing.
bool IsFinalState(TTaskState state)
{
    return state == TaskState::Finished || state == TaskState::Aborted || state == TaskState::Disabled;
}

// Tasks in these states take one of the maxRunning_ places; Ready and Queued ones do not.
bool IsRunningState(TTaskState state)
{
    return state == TaskState::Started || state == TaskState::WaitForJob || state == TaskState::Working;
}

std::string TaskStateText(TTaskState state)
{
    // A value beyond the table gives an empty text instead of reading past its end.
    if (state >= kStateNames.size())
        return {};
    return TranslateResourceString(kStateNames[state], "TaskStates");
}

// ---- TCustomTask

TCustomTask::TCustomTask(TCustomTaskManager* manager, std::string name)
    : manager_(manager), name_(std::move(name))
{
}

// A task without preparation of its own is ready for its first job at once. StartNext applies the
// returned state only if the task is still Started.
TTaskState TCustomTask::Start()
{
    return TaskState::WaitForJob;
}

// StateChanged is called with lock_ held, while BeforeJob and AfterJob run on the worker thread
// around ExecuteJob without it.
void TCustomTask::StateChanged(TTaskState) {}
void TCustomTask::BeforeJob(int32_t) {}
void TCustomTask::AfterJob(int32_t) {}
void TCustomTask::CancelWork() {}

void TCustomTask::SetStatusText(const std::string& text)
{
    std::lock_guard guard(lock_);
    statusText_ = text;
}

std::string TCustomTask::StatusText() const
{
    std::lock_guard guard(lock_);
    return statusText_;
}

// Aborted is sticky: a later request for another state leaves it and calls CancelWork instead. A
// job that reports WaitForJob after a stop therefore cannot revive its task. lock_ must be
// recursive, because SetStateFrom and PrepareTasks call this while holding it.
void TCustomTask::SetState(TTaskState state)
{
    std::lock_guard guard(lock_);
    if (state == state_)
        return;
    if (state_ == TaskState::Aborted) {
        // SetProgress does not store a maximum of 0, so the fields are cleared here and the call
        // just raises the event.
        progressPosition_ = 0;
        progressMax_ = 0;
        SetProgress(0, 0);
        CancelWork();
        return;
    }
    state_ = state;
    // Success opens the gate for dependent tasks: CanStart refuses them while the mode is Armed.
    // An aborted task stays Armed.
    if (state == TaskState::Finished) {
        statusText_.clear();
        if (dependencyMode_ == DependencyMode::Armed)
            dependencyMode_ = DependencyMode::Succeeded;
    }
    StateChanged(state);
    if (manager_)
        manager_->TaskChanged();
}

// Keeps the task counted by TakesPlace after it has left the running states, until ReleasePlace is
// called.
void TCustomTask::HoldPlace()
{
    std::lock_guard guard(lock_);
    placeHeld_ = true;
}

// A second call does nothing. The lock is dropped before the manager is told, and that call is
// needed: it wakes the worker, which can then start another task in the freed place.
void TCustomTask::ReleasePlace()
{
    {
        std::lock_guard guard(lock_);
        if (!placeHeld_)
            return;
        placeHeld_ = false;
    }
    if (manager_)
        manager_->TaskChanged();
}

bool TCustomTask::TakesPlace() const
{
    std::lock_guard guard(lock_);
    return placeHeld_ || IsRunningState(state_);
}

void TCustomTask::EndJobs() {}

// Compares and sets under one lock, so no other thread can change the state in between. False
// means the task was no longer in from.
bool TCustomTask::SetStateFrom(TTaskState from, TTaskState state)
{
    std::lock_guard guard(lock_);
    if (state_ != from)
        return false;
    SetState(state);
    return true;
}

TTaskState TCustomTask::GetState() const
{
    std::lock_guard guard(lock_);
    return state_;
}

// A maximum of 0 raises the event again with the stored values. The values and the handler are
// copied into the closure, so a queued event reports the progress as it was at this call.
void TCustomTask::SetProgress(int32_t position, int32_t maximum)
{
    if (maximum != 0) {
        progressPosition_ = position;
        progressMax_ = maximum;
    }
    if (!OnProgress || !manager_)
        return;
    int32_t max = progressMax_, pos = progressPosition_;
    auto event = OnProgress;
    manager_->Notify([this, event, max, pos] { event(this, max, pos); });
}

void TCustomTask::AddJob(int32_t job)
{
    std::lock_guard guard(jobsLock_);
    jobs_.push_back(job);
}

// An index out of range is clamped: -1 inserts in front, a too large one appends. currentJobIndex_
// does not move, so inserting at currentJobIndex_ + 1 makes job the next one to run.
void TCustomTask::InsertJob(int32_t job, int index)
{
    std::lock_guard guard(jobsLock_);
    index = std::clamp(index, 0, static_cast<int>(jobs_.size()));
    jobs_.insert(jobs_.begin() + index, job);
}

int TCustomTask::JobCount() const
{
    std::lock_guard guard(jobsLock_);
    return static_cast<int>(jobs_.size());
}

// Gives -1 while the index points at no job.
int32_t TCustomTask::CurrentJobId() const
{
    std::lock_guard guard(jobsLock_);
    int32_t index = currentJobIndex_;
    if (index < 0 || index >= static_cast<int32_t>(jobs_.size()))
        return -1;
    return jobs_[static_cast<size_t>(index)];
}

// Ignored without notice once the task has started, since CanStart may already have judged other
// tasks by the mode.
void TCustomTask::SetDependencyMode(uint8_t mode)
{
    std::lock_guard guard(lock_);
    if (state_ == TaskState::Ready || state_ == TaskState::Queued)
        dependencyMode_ = mode;
}

uint8_t TCustomTask::GetDependencyMode() const
{
    std::lock_guard guard(lock_);
    return dependencyMode_;
}

// ---- TCustomTaskList

TCustomTask* TCustomTaskList::FirstRoot() const
{
    // With several roots the list order decides, and the walk for startable tasks begins at this
    // one.
    for (const auto& task : tasks_)
        if (!task->parent_)
            return task.get();
    return nullptr;
}

TCustomTask* TCustomTaskList::GetTask(int index) const
{
    return index >= 0 && index < Count() ? tasks_[static_cast<size_t>(index)].get() : nullptr;
}

int TCustomTaskList::IndexOf(const TCustomTask* task) const
{
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].get() == task)
            return static_cast<int>(i);
    return -1;
}

// Link numbers: 0 is the parent, 1 the Before child, 2 the Next child; others give null.
TCustomTask* TCustomTaskList::GetLink(const TCustomTask* task, int link)
{
    switch (link) {
    case 0: return task->parent_;
    case 1: return task->before_;
    case 2: return task->next_;
    default: return nullptr;
    }
}

// Tells on which side a task hangs: null when it is linked by the other kind or has no parent.
TCustomTask* TCustomTaskList::ParentIfKind(const TCustomTask* task, TLinkKind kind)
{
    return task->linkKind_ == kind ? task->parent_ : nullptr;
}

// Takes ownership and returns the list index. The task goes to the end of the chain of its kind:
// with A.next = B, adding C as Next of A gives B.next = C. Without a relative it hangs from the
// first root, and in an empty list it becomes the root.
int TCustomTaskList::AddTask(TCustomTask* task, TCustomTask* relative, TLinkKind kind)
{
    if (!task || task == relative)
        return -1;
    if (!relative)
        relative = FirstRoot();
    // WalkStart compares this count to notice that its remembered task may be out of date.
    ++editCount_;
    if (relative && relative != task && (kind == LinkKind::Before || kind == LinkKind::Next)) {
        TCustomTask* last = relative;
        while (last->Link(kind))
            last = last->Link(kind);
        task->parent_ = last;
        task->linkKind_ = kind;
        last->Link(kind) = task;
    }
    // A task already listed must not get a second owner, which would delete it twice.
    int index = IndexOf(task);
    if (index >= 0)
        return index;
    tasks_.emplace_back(task);
    return Count() - 1;
}

// Puts task where existing hangs and existing below it: with P.next = E, inserting T by Next gives
// P.next = T and T.next = E. The task is passed by value, so a refusal destroys it.
bool TCustomTaskList::InsertAt(std::unique_ptr<TCustomTask> task, TCustomTask* existing, TLinkKind kind)
{
    int index = IndexOf(existing);
    if (!task || index < 0 || IndexOf(task.get()) >= 0 || (kind != LinkKind::Before && kind != LinkKind::Next))
        return false;
    ++editCount_;
    // The old place is copied first, because the links of existing are overwritten below.
    task->parent_ = existing->parent_;
    task->linkKind_ = existing->linkKind_;
    if (task->parent_)
        task->parent_->Link(task->linkKind_) = task.get();
    existing->parent_ = task.get();
    existing->linkKind_ = kind;
    task->Link(kind) = existing;
    // Inserting in front of existing keeps the list order in step when a root is replaced, which
    // FirstRoot relies on.
    tasks_.insert(tasks_.begin() + index, std::move(task));
    return true;
}

// Takes the task out and hands its ownership to the caller, null if it is not listed. Its children
// close the gap: the Before child moves up, or the Next child if there is none.
std::unique_ptr<TCustomTask> TCustomTaskList::Unlink(TCustomTask* task)
{
    int index = IndexOf(task);
    if (index < 0)
        return nullptr;
    ++editCount_;
    TCustomTask* parent = task->parent_;
    TLinkKind kind = task->linkKind_;
    TCustomTask* before = task->before_;
    TCustomTask* next = task->next_;
    TCustomTask* replacement = before ? before : next;
    if (replacement) {
        replacement->parent_ = parent;
        replacement->linkKind_ = kind;
    }
    if (parent)
        parent->Link(kind) = replacement;
    // With both children, Next goes to the end of the Next chain of Before. For T with before A,
    // next B and A.next = C, A replaces T and C.next becomes B, so the walking order A, C, B
    // survives.
    if (before && next) {
        TCustomTask* last = before;
        while (last->next_)
            last = last->next_;
        last->next_ = next;
        next->parent_ = last;
        next->linkKind_ = LinkKind::Next;
    }
    // Cleared links let the task be inserted again elsewhere.
    task->parent_ = task->before_ = task->next_ = nullptr;
    task->linkKind_ = LinkKind::Root;
    std::unique_ptr<TCustomTask> owned = std::move(tasks_[static_cast<size_t>(index)]);
    tasks_.erase(tasks_.begin() + index);
    return owned;
}

void TCustomTaskList::DeleteTask(TCustomTask* task)
{
    // Dropping the returned pointer deletes the task.
    Unlink(task);
}

// Unlinking comes before InsertAt reads the links of target, which may have moved up into the gap.
bool TCustomTaskList::MoveTo(TCustomTask* task, TCustomTask* target, TLinkKind kind)
{
    if (task == target || IndexOf(task) < 0 || IndexOf(target) < 0)
        return false;
    return InsertAt(Unlink(task), target, kind);
}

bool TCustomTaskList::MoveUnder(TCustomTask* task, TCustomTask* target, TLinkKind kind)
{
    // Everything is tested before Unlink, so a refusal leaves the tree as it was.
    if (task == target || IndexOf(task) < 0 || IndexOf(target) < 0 ||
        (kind != LinkKind::Before && kind != LinkKind::Next))
        return false;
    std::unique_ptr<TCustomTask> owned = Unlink(task);
    // Looked up after Unlink, since task may itself have been this child. A child found here is
    // pushed below task; otherwise target has no such link and AddTask hangs task directly from
    // it.
    if (TCustomTask* child = target->Link(kind))
        return InsertAt(std::move(owned), child, kind);
    return AddTask(owned.release(), target, kind) >= 0;
}

// ---- TCustomTaskManager

TCustomTaskManager::TCustomTaskManager(int32_t maxRunning)
    : maxRunning_(maxRunning), endSignal_(std::make_unique<TThreadSignal>())
{
}

TCustomTaskManager::~TCustomTaskManager()
{
    // The worker must be gone before the tasks are reset below.
    EndThread();
    std::unique_lock guard(listLock_);
    for (int i = 0; i < tasks_.Count(); ++i) {
        TCustomTask* task = tasks_.GetTask(i);
        task->OnProgress = nullptr;
        // For an aborted task this does not change the state but calls CancelWork.
        task->SetState(TaskState::Queued);
        task->SetProgress(0, 100);
    }
}

// The handlers are cleared first, so events already queued find none when they are delivered.
// stopping_ must be set before Resume, which then drops every pending suspension, and TaskChanged
// wakes a worker sleeping in WaitForChange; join would otherwise not return.
void TCustomTaskManager::EndThread()
{
    OnTaskJob = nullptr;
    OnTaskProgress = nullptr;
    OnTaskState = nullptr;
    OnFinish = OnStart = OnStop = nullptr;
    if (thread_.joinable()) {
        stopping_ = true;
        Resume();
        TaskChanged();
        thread_.join();
    }
    // Ending a job may serve the main thread's events: the list is not held meanwhile.
    std::vector<TCustomTask*> tasks;
    {
        std::shared_lock guard(listLock_);
        for (int i = 0; i < tasks_.Count(); ++i)
            tasks.push_back(tasks_.GetTask(i));
        for (const auto& task : leaving_)
            tasks.push_back(task.get());
    }
    for (TCustomTask* task : tasks)
        task->EndJobs();
}

// Runs fn at once in the main thread or when there is no application object, otherwise queues it.
// Callers must therefore cope with both, and queued closures test their handler again because
// EndThread may have cleared it.
void TCustomTaskManager::Notify(std::function<void()> fn)
{
    if (IsMainThread() || !QCoreApplication::instance()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(&context_, std::move(fn), Qt::QueuedConnection);
}

int TCustomTaskManager::AddTask(TCustomTask* task, TCustomTask* relative, TLinkKind kind)
{
    int index;
    {
        // The lock ends before TaskChanged, so the woken worker does not run into it.
        std::unique_lock guard(listLock_);
        task->OnProgress = OnTaskProgress;
        if (tasks_.IndexOf(task) >= 0)
            return -1;
        index = tasks_.AddTask(task, relative, kind);
    }
    TaskChanged();
    return index;
}

void TCustomTaskManager::Run()
{
    // A thread not yet joined, even one that has finished, makes this call do nothing.
    if (thread_.joinable())
        return;
    thread_ = std::thread([this] { Execute(); });
}

// Just sets the flag and wakes the worker; the tasks are aborted by ApplyStop at the end of the
// pass, after a job in progress has returned.
void TCustomTaskManager::Stop()
{
    stopping_ = true;
    TaskChanged();
    if (OnStop)
        Notify([this] {
            if (OnStop)
                OnStop(this);
        });
}

void TCustomTaskManager::TaskChanged()
{
    {
        std::lock_guard guard(changeLock_);
        ++changes_;
    }
    changed_.notify_all();
}

uint64_t TCustomTaskManager::ChangeGeneration()
{
    std::lock_guard guard(changeLock_);
    return changes_;
}

// seen must be read before the work it covers: a change made meanwhile then ends the wait at once.
// stopping_ is not set under changeLock_, so whoever sets it must call TaskChanged afterwards.
void TCustomTaskManager::WaitForChange(uint64_t seen)
{
    std::unique_lock guard(changeLock_);
    changed_.wait(guard, [&] { return changes_ != seen || stopping_ || terminated_; });
}

// Suspensions nest: two calls need two Resume calls. A job in progress is not interrupted, as the
// worker looks at the count between passes.
void TCustomTaskManager::Suspend()
{
    std::lock_guard guard(pauseLock_);
    ++pauseCount_;
}

void TCustomTaskManager::Resume()
{
    {
        std::lock_guard guard(pauseLock_);
        // A surplus Resume leaves the count at 0, so it cannot cancel a later Suspend.
        pauseCount_ = std::max(0, pauseCount_ - 1);
        if (stopping_)
            pauseCount_ = 0;
    }
    resumed_.notify_all();
}

void TCustomTaskManager::WaitWhileSuspended()
{
    std::unique_lock guard(pauseLock_);
    resumed_.wait(guard, [this] { return pauseCount_ == 0 || stopping_; });
}

bool TCustomTaskManager::WaitFor(int64_t timeoutMs)
{
    // Tests the flag, not the mere signal, so a run that finished before this call is noticed too.
    // False means the time ran out.
    if (!endSignal_->WaitUntil([this] { return finishPosted_.load(); }, timeoutMs))
        return false;
    // The finish event, and whatever the run queued before it, is delivered
    // here and now: one turn of the event loop may serve other sources first.
    if (IsMainThread())
        QCoreApplication::sendPostedEvents();
    return true;
}

void TCustomTaskManager::Execute()
{
    // A refusal is logged and the run goes on at normal priority.
    if (idlePriority_ && !platform::setCurrentThreadIdlePriority())
        DebugTrace("TCustomTaskManager: idle priority refused", 2, false);
    running_ = true;
    if (OnStart)
        Notify([this] {
            if (OnStart)
                OnStart(this);
        });
    PrepareTasks();
    while (!terminated_) {
        // A change during the pass makes the next one at once.
        uint64_t seen = ChangeGeneration();
        RunPass();
        if (!terminated_)
            WaitForChange(seen);
        // Also passed after the last pass, so a suspended manager reports its finish only when
        // resumed.
        WaitWhileSuspended();
    }
    // Ended before no longer running, so that the run is always one or the
    // other; both before the finish event, whose handler asks AllSucceeded.
    ended_ = true;
    running_ = false;
    if (OnFinish)
        Notify([this] {
            if (OnFinish)
                OnFinish(this);
        });
    finishPosted_ = true; // WaitFor returns only once the finish event is on its way
    endSignal_->Notify();
}

// The order matters: a task started here can have its first job executed in the same pass, and
// completion is judged after the jobs. ApplyStop comes last to catch a stop made during the steps
// before it.
void TCustomTaskManager::RunPass()
{
    StartTasks();
    ExecuteNextTaskJob();
    CheckCompletion();
    ApplyStop();
}

int TCustomTaskManager::GetCount() const
{
    std::shared_lock guard(listLock_);
    return tasks_.Count();
}

TCustomTask* TCustomTaskManager::GetTask(int index) const
{
    std::shared_lock guard(listLock_);
    return tasks_.GetTask(index);
}

// matches runs with listLock_ held, so it must not add or remove tasks. A negative from starts at
// 0.
int TCustomTaskManager::IndexOfTask(const std::function<bool(TCustomTask&)>& matches, int from) const
{
    std::shared_lock guard(listLock_);
    for (int i = std::max(0, from); i < tasks_.Count(); ++i)
        if (matches(*tasks_.GetTask(i)))
            return i;
    return -1;
}

void TCustomTaskManager::RaiseTaskState(TCustomTask* task)
{
    if (!OnTaskState)
        return;
    // Read now and not in the closure, so the handler gets the state that was raised even if the
    // task has changed since.
    TTaskState state = task->GetState();
    Notify([this, task, state] {
        if (OnTaskState)
            OnTaskState(task, state);
    });
}

void TCustomTaskManager::PrepareTasks()
{
    // A count no list reaches makes WalkStart begin again at the first root.
    walkStartEdit_ = UINT64_MAX;
    int count = GetCount();
    for (int i = 0; i < count && !stopping_ && !terminated_; ++i) {
        TCustomTask* task = GetTask(i);
        if (!task)
            continue;
        // Held across the test and the change, so another thread cannot alter the state between
        // them.
        std::lock_guard guard(task->lock_);
        TTaskState state = task->GetState();
        if (state == TaskState::Queued || IsFinalState(state))
            continue;
        task->SetState(TaskState::Queued);
        if (task->dependencyMode_ == DependencyMode::Wait)
            task->dependencyMode_ = DependencyMode::Armed;
        RaiseTaskState(task);
    }
}

// Gives 0 once stopping_ is set, even if tasks are still running; PlacesTaken has no such
// exception.
int TCustomTaskManager::RunningCount() const
{
    std::shared_lock guard(listLock_);
    int running = 0;
    for (int i = 0; i < tasks_.Count() && !stopping_; ++i)
        if (IsRunningState(tasks_.GetTask(i)->GetState()))
            ++running;
    return running;
}

int TCustomTaskManager::PlacesTaken() const
{
    std::shared_lock guard(listLock_);
    int taken = 0;
    for (int i = 0; i < tasks_.Count(); ++i)
        if (tasks_.GetTask(i)->TakesPlace())
            ++taken;
    // Tasks replaced by HandOver are out of the list but may still hold their places.
    for (const auto& task : leaving_)
        if (task->TakesPlace())
            ++taken;
    return taken;
}

// Counts aborted and disabled tasks as well as finished ones.
int TCustomTaskManager::FinishedCount() const
{
    std::shared_lock guard(listLock_);
    int finished = 0;
    for (int i = 0; i < tasks_.Count(); ++i)
        if (IsFinalState(tasks_.GetTask(i)->GetState()))
            ++finished;
    return finished;
}

// False until the run has ended, and after a stop. Disabled tasks do not spoil success, and an
// empty list counts as success.
bool TCustomTaskManager::AllSucceeded() const
{
    if (!ended_ || stopping_)
        return false;
    std::shared_lock guard(listLock_);
    for (int i = 0; i < tasks_.Count(); ++i) {
        TTaskState state = tasks_.GetTask(i)->GetState();
        if (state != TaskState::Finished && state != TaskState::Disabled)
            return false;
    }
    return true;
}

bool TCustomTaskManager::AnyDone() const
{
    return ended_ && !stopping_ && AnyInState(TaskState::Finished);
}

bool TCustomTaskManager::AnyInState(TTaskState state) const
{
    std::shared_lock guard(listLock_);
    for (int i = 0; i < tasks_.Count(); ++i)
        if (tasks_.GetTask(i)->GetState() == state)
            return true;
    return false;
}

void TCustomTaskManager::StartTasks()
{
    if (stopping_)
        return;
    // Meanwhile tasks only leave the running states and release their
    // places, so the count stays an upper bound. StartNext finds nothing when
    // no task is queued.
    FreeLeft();
    int running = PlacesTaken();
    // With maxRunning_ 3 and two places taken, one task is started here.
    while (!stopping_ && running < maxRunning_ && StartNext())
        ++running;
}

// Remembers how far the Next chain of the first root is done, so later walks skip that part. An
// edit of the list resets it. The caller holds listLock_.
TCustomTask* TCustomTaskManager::WalkStart()
{
    if (walkStartEdit_ != tasks_.EditCount()) {
        walkStart_ = tasks_.FirstRoot();
        walkStartEdit_ = tasks_.EditCount();
    }
    while (walkStart_) {
        TTaskState state = walkStart_->GetState();
        if (state != TaskState::Finished && state != TaskState::Aborted)
            break;
        walkStart_ = walkStart_->next_;
    }
    return walkStart_;
}

// Walks the tree for the first queued task whose Before child is absent or final. With A working,
// A.next = B and B.before = C, both queued, it goes A, B, C and returns C. While C runs it finds
// nothing, and once C is final it returns B. Null means nothing can start now.
TCustomTask* TCustomTaskManager::FindNextStartable()
{
    std::shared_lock guard(listLock_);
    TCustomTask* task = WalkStart();
    while (task) {
        TTaskState state = task->GetState();
        bool up = false;
        if (state == TaskState::Queued) {
            TCustomTask* before = task->before_;
            if (!before)
                return task;
            TTaskState beforeState = before->GetState();
            // The Before child comes first, and may have one of its own, so the walk goes down.
            if (beforeState == TaskState::Queued) {
                task = before;
                continue;
            }
            if (IsFinalState(beforeState))
                return task;
            // The Before child is still busy, so this task and what follows it are left for a
            // later pass.
            up = true;
        } else if (state == TaskState::Finished || state == TaskState::Aborted) {
            task = task->next_;
            continue;
        } else {
            // A running task without a Before child lets its Next chain start beside it; one with
            // such a child holds the chain back until it is finished or aborted.
            if (task->before_)
                return nullptr;
            task = task->next_;
            continue;
        }
        if (up) {
            // From the task to its parent: go on at the parent's Next child
            // unless coming from there, else further up.
            TCustomTask* from = task;
            TCustomTask* parent = task->parent_;
            task = nullptr;
            while (parent) {
                if (parent->next_ && parent->next_ != from) {
                    task = parent->next_;
                    break;
                }
                from = parent;
                parent = parent->parent_;
            }
        }
    }
    return nullptr;
}

// Aborts whatever is still queued, wherever it hangs in the tree; running tasks go on.
void TCustomTaskManager::CancelWaiting()
{
    int count = GetCount();
    for (int i = 0; i < count && !stopping_ && !terminated_; ++i) {
        TCustomTask* task = GetTask(i);
        if (task && task->GetState() == TaskState::Queued) {
            task->SetState(TaskState::Aborted);
            RaiseTaskState(task);
        }
    }
}

// The parent's dependency mode decides. Armed means it has not finished, so the candidate waits,
// and if the parent was aborted the queued tasks are aborted too. Succeeded also asks that the
// whole line of ancestors is final. Other modes do not hold the candidate back.
bool TCustomTaskManager::CanStart(TCustomTask* candidate)
{
    TCustomTask* parent = candidate->parent_;
    if (!parent)
        return true;
    switch (parent->GetDependencyMode()) {
    case DependencyMode::Armed:
        if (parent->GetState() == TaskState::Aborted)
            CancelWaiting();
        return false;
    case DependencyMode::Succeeded:
        for (TCustomTask* up = parent; up; up = up->parent_)
            if (!IsFinalState(up->GetState()))
                return false;
        return true;
    default:
        return true;
    }
}

bool TCustomTaskManager::StartNext()
{
    TCustomTask* candidate = FindNextStartable();
    // The state is tested again because no lock is held between finding the candidate and starting
    // it.
    if (!candidate || !CanStart(candidate) || stopping_ || candidate->GetState() != TaskState::Queued)
        return false;
    candidate->SetState(TaskState::Started);
    RaiseTaskState(candidate);
    // A connection that authenticates before Start returns has already taken
    // the task on: the state Start gives applies to a task still started.
    candidate->SetStateFrom(TaskState::Started, candidate->Start());
    if (!stopping_)
        RaiseTaskState(candidate);
    return true;
}

// Lets a follower take the place of a finished task. Inserting it above done and then unlinking
// done passes the children on: P.next = D and D.next = E become P.next = F and F.next = E.
void TCustomTaskManager::HandOver(TCustomTask* done)
{
    std::unique_ptr<TCustomTask> follower = TakeFollower ? TakeFollower(done) : nullptr;
    if (!follower)
        return;
    TCustomTask* made = follower.get();
    std::shared_ptr<TCustomTask> ended;
    {
        std::unique_lock guard(listLock_);
        made->OnProgress = OnTaskProgress;
        // PrepareTasks ran before the first pass, so the follower has to be queued here.
        made->SetState(TaskState::Queued);
        tasks_.InsertAt(std::move(follower), done, LinkKind::Next);
        ended = tasks_.Unlink(done);
        // A task still holding its place must stay counted, so it waits in leaving_ until FreeLeft
        // finds it released.
        if (ended->TakesPlace()) {
            leaving_.push_back(ended);
            ended = nullptr;
        }
    }
    RaiseTaskState(made);
    if (ended)
        Notify([ended] {});   // the last reference goes in the main thread
}

// Tasks that still hold a place stay in leaving_. The others are taken out under the lock, and a
// queued closure keeps each alive until events queued earlier, which carry its bare pointer, have
// been delivered.
void TCustomTaskManager::FreeLeft()
{
    std::vector<std::shared_ptr<TCustomTask>> left;
    {
        std::unique_lock guard(listLock_);
        auto released = std::stable_partition(leaving_.begin(), leaving_.end(),
                                              [](const auto& task) { return task->TakesPlace(); });
        left.assign(released, leaving_.end());
        leaving_.erase(released, leaving_.end());
    }
    for (auto& task : left)
        Notify([task] {});
}

// Gives each waiting task one job per pass. The task is left in Working, so something else must
// set WaitForJob again before its next job can run.
void TCustomTaskManager::ExecuteNextTaskJob()
{
    int count = GetCount();
    for (int i = 0; i < count && !stopping_; ++i) {
        TCustomTask* task = GetTask(i);
        if (!task || task->GetState() != TaskState::WaitForJob)
            continue;
        // No job is left: with two jobs and currentJobIndex_ 1, 1 >= 1 finishes the task. One
        // without jobs finishes the same way.
        if (task->currentJobIndex_ >= task->JobCount() - 1) {
            task->SetState(TaskState::Finished);
            RaiseTaskState(task);
            // HandOver may remove the task, so it must not be used afterwards. The follower gets
            // the same index, which keeps count valid.
            HandOver(task);
            continue;
        }
        task->SetState(TaskState::Working);
        if (stopping_)
            continue;
        RaiseTaskState(task);
        ++task->currentJobIndex_;
        int32_t job = task->CurrentJobId();
        // Copied for the event, which may be delivered when the index has already moved on.
        int index = task->currentJobIndex_, jobs = task->JobCount();
        task->BeforeJob(job);
        if (OnTaskJob)
            Notify([this, task, index, job, jobs] {
                if (OnTaskJob)
                    OnTaskJob(task, index, job, jobs);
            });
        // An exception leaving the thread function would end the program. Here it is logged, and
        // AfterJob still follows.
        try {
            task->ExecuteJob(job);
        } catch (const std::exception& e) {
            traceException("Exception: TCustomTaskManager.ExecuteNextTaskJob", e);
        }
        if (!stopping_)
            task->AfterJob(job);
    }
}

// Aborted tasks count as done but keep their status text. An empty list is complete at once.
void TCustomTaskManager::CheckCompletion()
{
    if (stopping_)
        return;
    int count = GetCount();
    bool allFinal = true;
    for (int i = 0; i < count; ++i) {
        TCustomTask* task = GetTask(i);
        if (!task)
            continue;
        TTaskState state = task->GetState();
        if (state == TaskState::Finished || state == TaskState::Disabled)
            task->SetStatusText({});
        else if (state != TaskState::Aborted)
            allFinal = false;
    }
    if (allFinal)
        Terminate();
}

// Aborts what is not yet final, running tasks included. It calls Terminate itself because
// CheckCompletion returns early on a stop.
void TCustomTaskManager::ApplyStop()
{
    if (!stopping_)
        return;
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TCustomTask* task = GetTask(i);
        if (task && !IsFinalState(task->GetState())) {
            task->SetState(TaskState::Aborted);
            RaiseTaskState(task);
        }
    }
    Terminate();
}
