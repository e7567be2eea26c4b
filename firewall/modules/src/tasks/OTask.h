#pragma once

// The task framework: a task is one unit of work (usually one appliance) with
// a state, a progress, a status text and a list of jobs; a task list keeps the
// tasks in grid order and links them into a tree that says which task may
// start when; a task manager is a worker thread that starts waiting tasks up
// to a limit, runs their jobs one after the other and notices the end. The
// thread makes a pass whenever a task changed state and sleeps otherwise.
//
// The manager never waits for the user-interface thread: its notifications
// are queued to it. Windows that must look at many tasks at once pause the
// manager, which then holds between two passes.

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

using TTaskState = uint8_t;
namespace TaskState {
constexpr TTaskState Ready = 0, Queued = 1, Started = 2, WaitForJob = 3, Working = 4, Finished = 5, Aborted = 6,
                     Disabled = 7;
}

// 5, 6 and 7.
bool IsFinalState(TTaskState state);
// 2, 3 and 4.
bool IsRunningState(TTaskState state);
// The display text of a state ("Ready" to "Disabled"), translated; empty past 7.
std::string TaskStateText(TTaskState state);

// Links of the task tree.
using TLinkKind = uint8_t;
namespace LinkKind {
constexpr TLinkKind Root = 0, Before = 1, Next = 2;
}

// Dependency modes: what a task's state means for the tasks hanging on it.
namespace DependencyMode {
constexpr uint8_t None = 0, Wait = 1, Armed = 2, Succeeded = 3;
}

class TCustomTaskManager;
class TCustomTask;
class TThreadSignal;

using TTaskProgressEvent = std::function<void(TCustomTask* task, int32_t maximum, int32_t position)>;

class TCustomTask {
public:
    // Descendants fill the job list in their constructor; a task may have no jobs.
    TCustomTask(TCustomTaskManager* manager, std::string name);
    virtual ~TCustomTask() = default;
    TCustomTask(const TCustomTask&) = delete;
    TCustomTask& operator=(const TCustomTask&) = delete;

    // Starts the task (manager thread) and returns the state it is to enter: 3 here.
    // It may hand the task to other threads, which can move it on before it
    // returns: the state returned is then left out.
    virtual TTaskState Start();
    // Called inside SetState, under the task's lock, after every accepted change.
    virtual void StateChanged(TTaskState state);
    // Performs one job (manager thread); the job ends by setting the state back to 3, or to 6.
    virtual void ExecuteJob(int32_t job) = 0;
    virtual void BeforeJob(int32_t job);
    virtual void AfterJob(int32_t job);
    virtual void SetStatusText(const std::string& text);
    // Somebody tried to change the state of an aborted task.
    virtual void CancelWork();

    // An aborted task stays aborted (its progress becomes 0 of 0 and CancelWork
    // runs); reaching 5 clears the status text and turns dependency mode 2 into 3.
    void SetState(TTaskState state);
    // SetState for a task still in from; false, and the state kept, when it
    // has moved on (another thread took the task further meanwhile).
    bool SetStateFrom(TTaskState from, TTaskState state);
    TTaskState GetState() const;
    // Stores both when maximum is not 0; then raises OnProgress in the main thread.
    void SetProgress(int32_t position, int32_t maximum);
    int32_t ProgressPosition() const { return progressPosition_; }
    int32_t ProgressMax() const { return progressMax_; }
    std::string StatusText() const;

    void AddJob(int32_t job);
    void InsertJob(int32_t job, int index);
    int JobCount() const;
    // The identifier at CurrentJobIndex, -1 before the first job or without jobs.
    int32_t CurrentJobId() const;
    int32_t CurrentJobIndex() const { return currentJobIndex_; }

    // A task that ended may keep its place among the running tasks while it
    // winds down (its connection closing): it holds the place before it
    // leaves the running states and releases it once done. The manager
    // starts no task in a held place.
    void HoldPlace();
    void ReleasePlace();
    // In a running state, or holding its place.
    bool TakesPlace() const;
    // The manager's thread has ended: a job still under way elsewhere ends
    // here, before the manager frees anything. Base: nothing.
    virtual void EndJobs();

    // Takes effect only while the state is 0 or 1.
    void SetDependencyMode(uint8_t mode);
    uint8_t GetDependencyMode() const;

    TCustomTaskManager* Manager() const { return manager_; }
    const std::string& Name() const { return name_; }

    // The tree, kept by the task list.
    TCustomTask* Parent() const { return parent_; }
    TCustomTask* BeforeChild() const { return before_; }
    TCustomTask* NextChild() const { return next_; }
    TLinkKind GetLinkKind() const { return linkKind_; }

    TTaskProgressEvent OnProgress;
    // The breakpoint mark the grids show: 0 none, 1 set by the administrator,
    // 2 taken over from the task this one replaced.
    std::atomic<uint8_t> BreakPointMark{0};

protected:
    // Guards the state; StateChanged may call back into the task.
    mutable std::recursive_mutex lock_;

private:
    friend class TCustomTaskList;
    friend class TCustomTaskManager;

    TCustomTask*& Link(TLinkKind kind) { return kind == LinkKind::Before ? before_ : next_; }

    TCustomTaskManager* manager_;
    std::string name_;
    uint8_t dependencyMode_ = DependencyMode::None;
    TTaskState state_ = TaskState::Ready;
    bool placeHeld_ = false;
    std::atomic<int32_t> progressPosition_{0}, progressMax_{100};
    std::atomic<int32_t> currentJobIndex_{-1};
    mutable std::mutex jobsLock_;
    std::vector<int32_t> jobs_;
    std::string statusText_;
    TLinkKind linkKind_ = LinkKind::Root;
    TCustomTask* parent_ = nullptr;
    TCustomTask* before_ = nullptr;
    TCustomTask* next_ = nullptr;
};

// The tasks in list order, owned, linked into a tree by Parent, Before and
// Next. Every operation keeps list and tree consistent.
class TCustomTaskList {
public:
    TCustomTaskList() = default;
    TCustomTaskList(const TCustomTaskList&) = delete;
    TCustomTaskList& operator=(const TCustomTaskList&) = delete;

    // Hangs the task at the end of relative's chain of that kind (relative
    // null: the first root) and appends it unless it is in the list already
    // (the list owns it from then on); its index, -1 when task and relative
    // are the same.
    int AddTask(TCustomTask* task, TCustomTask* relative, TLinkKind kind);
    // A task not in the list takes the place of an existing one, which becomes
    // its child of that kind; the task enters the list at the existing task's
    // index and the list owns it.
    bool InsertAt(std::unique_ptr<TCustomTask> task, TCustomTask* existing, TLinkKind kind);
    // Takes the task out of tree and list: its Before child takes its place and
    // its Next child moves to the end of that child's Next chain; without a
    // Before child the Next child takes its place.
    std::unique_ptr<TCustomTask> Unlink(TCustomTask* task);
    // Unlinks and frees the task.
    void DeleteTask(TCustomTask* task);
    // Unlink, then take the target's place with the target as child of that kind.
    bool MoveTo(TCustomTask* task, TCustomTask* target, TLinkKind kind);
    // Unlink, then hang under the target as its child of that kind (before the
    // child of that kind it has).
    bool MoveUnder(TCustomTask* task, TCustomTask* target, TLinkKind kind);

    TCustomTask* FirstRoot() const;
    int Count() const { return static_cast<int>(tasks_.size()); }
    // Goes up with every change of list or tree.
    uint64_t EditCount() const { return editCount_; }
    // Null for a bad index.
    TCustomTask* GetTask(int index) const;
    int IndexOf(const TCustomTask* task) const;
    // Parent, Before or Next by link number 0, 1, 2.
    static TCustomTask* GetLink(const TCustomTask* task, int link);
    static TCustomTask* ParentIfKind(const TCustomTask* task, TLinkKind kind);

private:
    std::vector<std::unique_ptr<TCustomTask>> tasks_;
    uint64_t editCount_ = 0;
};

// The worker thread of one run. Create, add tasks, set the events, Run; the
// run ends when every task is final or after a stop. Events reach the
// user-interface thread queued, never while the manager waits.
class TCustomTaskManager {
public:
    explicit TCustomTaskManager(int32_t maxRunning);
    virtual ~TCustomTaskManager();
    TCustomTaskManager(const TCustomTaskManager&) = delete;
    TCustomTaskManager& operator=(const TCustomTaskManager&) = delete;

    // Under the list's write lock; -1 when the task is in the list already
    // (its progress event is refreshed in both cases). The list owns the task.
    virtual int AddTask(TCustomTask* task, TCustomTask* relative, TLinkKind kind);

    // Starts the thread.
    void Run();
    // Asks the thread to stop: the next pass aborts every task that is not final.
    void Stop();
    // Wakes the thread for a pass: a task changed state or released its place.
    void TaskChanged();
    bool IsStopping() const { return stopping_; }
    // Holds the thread between two passes until Resume (counted).
    void Suspend();
    void Resume();
    // Holds the calling thread while the manager is suspended and not
    // stopping: the workers of its tasks pass it between their steps.
    void WaitWhileSuspended();
    // Waits for the end of the thread's loop and its finish event, serving
    // queued events of the main thread meanwhile (the finish event too) when
    // called there; false after timeoutMs. Made in the main thread, it
    // wakes as soon as the loop ended.
    bool WaitFor(int64_t timeoutMs);

    // The thread's work, public so that a run can also be driven pass by pass.
    void PrepareTasks();
    virtual void RunPass();

    int32_t MaxRunning() const { return maxRunning_; }
    int GetCount() const;
    TCustomTask* GetTask(int index) const;
    // The index of the first task from index from on that matches, -1 when
    // none; the list is read under one lock, which matches must not take.
    int IndexOfTask(const std::function<bool(TCustomTask&)>& matches, int from = 0) const;
    // The list, for the owner's edits while no run is under way.
    TCustomTaskList& Tasks() { return tasks_; }
    int RunningCount() const;
    int FinishedCount() const;
    bool AllSucceeded() const;
    bool AnyDone() const;
    bool IsTerminated() const { return terminated_; }
    bool IsRunning() const { return running_; }
    // The run's thread has ended: its finish event is on its way or delivered.
    bool HasEnded() const { return ended_; }

    // Queues fn to the main thread; dropped once the manager is gone.
    void Notify(std::function<void()> fn);

    std::function<void(TCustomTask* task, int jobIndex, int32_t job, int jobCount)> OnTaskJob;
    TTaskProgressEvent OnTaskProgress;
    std::function<void(TCustomTask* task, TTaskState state)> OnTaskState;
    std::function<void(TCustomTaskManager*)> OnFinish, OnStart, OnStop;
    // A task that ended done may hand its place to a follow-up task its owner
    // made beforehand (none: the task keeps its place). The manager thread
    // puts the follower, queued, in the ended task's place under the list's
    // write lock before it looks for the run's end; the ended task is freed in
    // the main thread after its state event.
    std::function<std::unique_ptr<TCustomTask>(TCustomTask* done)> TakeFollower;

protected:
    // Clears the events, stops the thread if it runs and waits for its end,
    // then for the jobs its tasks run elsewhere (EndJobs); destructors of
    // descendants call it before they touch the tasks.
    void EndThread();
    // The thread runs at idle priority; set before Run.
    void SetIdlePriority() { idlePriority_ = true; }

private:
    void Execute();
    // Ends the loop after the current pass.
    void Terminate() { terminated_ = true; }
    // Until a task changed state since the pass that began at generation seen, or a stop.
    void WaitForChange(uint64_t seen);
    uint64_t ChangeGeneration();
    void StartTasks();
    // Tasks that take a place (TakesPlace).
    int PlacesTaken() const;
    bool StartNext();
    TCustomTask* FindNextStartable();
    // Where the walk for the next task to start begins: the first task of the
    // first root's Next chain that is neither finished nor aborted. The walk
    // from the first root only passes such tasks on to their Next child, and
    // they never change again during a run, so the walk may begin here; found
    // again from the first root after an edit of the list.
    TCustomTask* WalkStart();
    bool CanStart(TCustomTask* candidate);
    void CancelWaiting();
    void ExecuteNextTaskJob();
    void HandOver(TCustomTask* done);
    // Frees, in the main thread, the leaving tasks that released their places.
    void FreeLeft();
    void CheckCompletion();
    void ApplyStop();
    void RaiseTaskState(TCustomTask* task);
    bool AnyInState(TTaskState state) const;

    int32_t maxRunning_;
    bool idlePriority_ = false;
    std::atomic<bool> stopping_{false}, running_{false}, terminated_{false}, ended_{false}, finishPosted_{false};
    TCustomTask* walkStart_ = nullptr;   // of the manager thread alone
    uint64_t walkStartEdit_ = UINT64_MAX;
    mutable std::shared_mutex listLock_;
    TCustomTaskList tasks_;
    std::thread thread_;
    // Tasks that handed their place in the list to a follower while still
    // holding their place among the running ones; freed once they release it.
    std::vector<std::shared_ptr<TCustomTask>> leaving_;   // under listLock_
    std::mutex changeLock_;
    std::condition_variable changed_;
    uint64_t changes_ = 0;
    std::unique_ptr<TThreadSignal> endSignal_;
    std::mutex pauseLock_;
    std::condition_variable resumed_;
    int pauseCount_ = 0;
    QObject context_;   // lives in the main thread; queued events target it
};
