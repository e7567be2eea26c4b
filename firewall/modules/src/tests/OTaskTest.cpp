// The scheduler with tasks whose jobs the test finishes by hand, driven pass
// by pass in the test's thread, and a few runs on the manager's own thread.

#include "firewall/modules/src/tasks/OTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Each job stays "Working..." until the test finishes it (held), or ends at once.
class FakeTask : public TCustomTask {
public:
    FakeTask(TCustomTaskManager* manager, std::string name, int jobs, bool held = true)
        : TCustomTask(manager, std::move(name)), held_(held)
    {
        for (int i = 0; i < jobs; ++i)
            AddJob(100 + i);
    }
    // With holdsOnEnd the task keeps its place once it ended, until the test releases it.
    void StateChanged(TTaskState state) override
    {
        if (holdsOnEnd && IsFinalState(state))
            HoldPlace();
    }
    void ExecuteJob(int32_t job) override
    {
        {
            std::lock_guard lock(ranLock_);
            ran_.push_back(job);
        }
        if (!held_)
            SetState(TaskState::WaitForJob);
    }
    void CancelWork() override { ++cancelled; }
    void FinishJob() { SetState(TaskState::WaitForJob); }

    // The jobs run so far; read while the manager's thread may run the next.
    std::vector<int32_t> Ran() const
    {
        std::lock_guard lock(ranLock_);
        return ran_;
    }
    int cancelled = 0;
    bool holdsOnEnd = false;

private:
    bool held_;
    mutable std::mutex ranLock_;
    std::vector<int32_t> ran_;
};

std::vector<TTaskState> States(TCustomTaskManager& manager)
{
    std::vector<TTaskState> states;
    for (int i = 0; i < manager.GetCount(); ++i)
        states.push_back(manager.GetTask(i)->GetState());
    return states;
}

FakeTask* Fake(TCustomTaskManager& manager, int index)
{
    return static_cast<FakeTask*>(manager.GetTask(index));
}

// Every link has its way back, and every task of the list is reached from
// a root exactly once.
void ExpectConsistent(TCustomTaskList& list)
{
    std::set<TCustomTask*> seen;
    std::function<void(TCustomTask*)> walk = [&](TCustomTask* task) {
        ASSERT_TRUE(seen.insert(task).second) << task->Name() << " reached twice";
        ASSERT_GE(list.IndexOf(task), 0) << task->Name() << " linked but not listed";
        if (TCustomTask* before = task->BeforeChild()) {
            EXPECT_EQ(before->Parent(), task);
            EXPECT_EQ(before->GetLinkKind(), LinkKind::Before);
            walk(before);
        }
        if (TCustomTask* next = task->NextChild()) {
            EXPECT_EQ(next->Parent(), task);
            EXPECT_EQ(next->GetLinkKind(), LinkKind::Next);
            walk(next);
        }
    };
    for (int i = 0; i < list.Count(); ++i) {
        TCustomTask* task = list.GetTask(i);
        if (!task->Parent()) {
            EXPECT_EQ(task->GetLinkKind(), LinkKind::Root);
            walk(task);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(list.Count()));
}

// The names along a Next chain from a task.
std::string Chain(TCustomTask* task)
{
    std::string names;
    for (; task; task = task->NextChild())
        names += task->Name();
    return names;
}

constexpr TTaskState Q = TaskState::Queued, S = TaskState::Started, W = TaskState::Working,
                     F = TaskState::Finished, A = TaskState::Aborted;


TEST(TaskSchedulerTest, MaxRunningTwoOverFiveTasksStartsTheNextOneAPassAfterAnEnd)
{
    TCustomTaskManager manager(2);
    for (char name = 'a'; name <= 'e'; ++name)
        manager.AddTask(new FakeTask(&manager, std::string(1, name), 1), nullptr, LinkKind::Next);
    EXPECT_EQ(Chain(manager.Tasks().FirstRoot()), "abcde");

    manager.PrepareTasks();
    EXPECT_EQ(States(manager), std::vector<TTaskState>(5, Q));
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{W, W, Q, Q, Q}));
    EXPECT_EQ(manager.RunningCount(), 2);

    Fake(manager, 1)->FinishJob();
    manager.RunPass();   // b ends in this pass; c waits for the next one
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{W, F, Q, Q, Q}));
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{W, F, W, Q, Q}));

    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 5; ++i)
            if (Fake(manager, i)->GetState() == W)
                Fake(manager, i)->FinishJob();
        manager.RunPass();
        EXPECT_LE(manager.RunningCount(), 2);
    }
    EXPECT_EQ(States(manager), std::vector<TTaskState>(5, F));
    EXPECT_TRUE(manager.IsTerminated());
}

TEST(TaskSchedulerTest, TasksAddedOrMovedDuringARunAreStillFound)
{
    TCustomTaskManager manager(1);
    manager.AddTask(new FakeTask(&manager, "a", 1, false), nullptr, LinkKind::Next);
    manager.AddTask(new FakeTask(&manager, "b", 1, false), nullptr, LinkKind::Next);
    manager.PrepareTasks();
    for (int pass = 0; pass < 6; ++pass)
        manager.RunPass();
    ASSERT_EQ(States(manager), (std::vector<TTaskState>{F, F}));

    // Behind the finished ones, and in front of them as a new first root.
    auto* late = new FakeTask(&manager, "c", 1);
    manager.AddTask(late, nullptr, LinkKind::Next);
    late->SetState(Q);
    manager.RunPass();
    EXPECT_EQ(late->GetState(), W);
    late->FinishJob();
    auto front = std::make_unique<FakeTask>(&manager, "d", 1);
    FakeTask* first = front.get();
    ASSERT_TRUE(manager.Tasks().InsertAt(std::move(front), manager.Tasks().FirstRoot(), LinkKind::Next));
    first->SetState(Q);
    manager.RunPass();
    manager.RunPass();
    EXPECT_EQ(first->GetState(), W);
    EXPECT_EQ(Chain(manager.Tasks().FirstRoot()), "dabc");
}

TEST(TaskSchedulerTest, ATaskWithoutJobsFinishesWithinOnePass)
{
    TCustomTaskManager manager(1);
    auto* task = new FakeTask(&manager, "empty", 0);
    manager.AddTask(task, nullptr, LinkKind::Next);
    std::vector<TTaskState> seen;
    manager.OnTaskState = [&](TCustomTask*, TTaskState state) { seen.push_back(state); };
    manager.PrepareTasks();
    manager.RunPass();
    EXPECT_EQ(seen, (std::vector<TTaskState>{Q, S, TaskState::WaitForJob, F}));
    EXPECT_TRUE(manager.IsTerminated());
}

// A task whose connection is handed to another thread in Start, and is
// authenticated there (the task waits for a job) before Start returns "Started".
class QuickConnectTask : public FakeTask {
public:
    using FakeTask::FakeTask;
    TTaskState Start() override
    {
        std::thread connection([this] { SetState(TaskState::WaitForJob); });
        connection.join();
        return TaskState::Started;
    }
};

TEST(TaskSchedulerTest, ATaskTakenFurtherWhileItStartsIsNotSetBack)
{
    TCustomTaskManager manager(1);
    auto* task = new QuickConnectTask(&manager, "quick", 1, false);
    manager.AddTask(task, nullptr, LinkKind::Next);
    manager.PrepareTasks();
    manager.RunPass();
    manager.RunPass();
    EXPECT_EQ(task->Ran(), std::vector<int32_t>{100});
    EXPECT_EQ(task->GetState(), F);
    EXPECT_TRUE(manager.IsTerminated());
}

TEST(TaskSchedulerTest, JobsRunInOrderAndReachingFinishedClearsTheStatusText)
{
    TCustomTaskManager manager(1);
    auto* task = new FakeTask(&manager, "t", 3, false);
    task->SetStatusText("step");
    manager.AddTask(task, nullptr, LinkKind::Next);
    manager.PrepareTasks();
    for (int pass = 0; pass < 5 && !manager.IsTerminated(); ++pass)
        manager.RunPass();
    EXPECT_EQ(task->Ran(), (std::vector<int32_t>{100, 101, 102}));
    EXPECT_EQ(task->GetState(), F);
    EXPECT_EQ(task->StatusText(), "");
}

// Parent p (one held job) with a Next follower f, whose Before child x must
// end before f, and y after f; MaxRunning 3 so the limit never decides.
struct DependencyCase {
    const char* name;
    uint8_t mode;          // p's dependency mode before the run
    bool abortParent;      // p ends aborted instead of finished
    bool followerEarly;    // f starts while p still runs
    TTaskState follower;   // f after p's end and three passes
    TTaskState last;       // y then
};

class DependencyTest : public ::testing::TestWithParam<DependencyCase> {};

TEST_P(DependencyTest, TheParentsModeGatesItsFollowers)
{
    const DependencyCase& c = GetParam();
    TCustomTaskManager manager(3);
    auto* p = new FakeTask(&manager, "p", 1);
    auto* f = new FakeTask(&manager, "f", 1);
    auto* x = new FakeTask(&manager, "x", 1);
    auto* y = new FakeTask(&manager, "y", 1);
    manager.AddTask(p, nullptr, LinkKind::Root);
    manager.AddTask(f, p, LinkKind::Next);
    manager.AddTask(x, f, LinkKind::Before);
    manager.AddTask(y, f, LinkKind::Next);
    p->SetDependencyMode(c.mode);
    manager.PrepareTasks();
    EXPECT_EQ(p->GetDependencyMode(), c.mode == DependencyMode::Wait ? DependencyMode::Armed : c.mode);
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{W, Q, W, Q}));
    x->FinishJob();
    manager.RunPass();
    manager.RunPass();
    EXPECT_EQ(x->GetState(), F);
    EXPECT_EQ(f->GetState() != Q, c.followerEarly);

    if (c.abortParent)
        p->SetState(A);
    else
        p->FinishJob();
    for (int pass = 0; pass < 3; ++pass)
        manager.RunPass();
    EXPECT_EQ(f->GetState(), c.follower);
    EXPECT_EQ(y->GetState(), c.last);   // f runs and has a Before child: the walk stops there
    if (c.mode == DependencyMode::Wait && !c.abortParent) {
        EXPECT_EQ(p->GetDependencyMode(), DependencyMode::Succeeded);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DependencyTest,
    ::testing::Values(DependencyCase{"none", DependencyMode::None, false, true, W, Q},
                      DependencyCase{"noneAborted", DependencyMode::None, true, true, W, Q},
                      DependencyCase{"waitFinished", DependencyMode::Wait, false, false, W, Q},
                      DependencyCase{"waitAbortedCancelsEveryQueuedTask", DependencyMode::Wait, true, false, A, A}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskSchedulerTest, ABeforeChainRunsFromItsDeepestTaskUpToTheTaskItHangsOn)
{
    TCustomTaskManager manager(5);
    auto* main = new FakeTask(&manager, "main", 1);
    auto* first = new FakeTask(&manager, "first", 1);
    auto* second = new FakeTask(&manager, "second", 1);
    manager.AddTask(main, nullptr, LinkKind::Root);
    manager.AddTask(first, main, LinkKind::Before);
    manager.AddTask(second, main, LinkKind::Before);   // at the end of main's Before chain
    EXPECT_EQ(second->Parent(), first);
    manager.PrepareTasks();
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{Q, Q, W}));
    second->FinishJob();
    manager.RunPass();
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{Q, W, F}));
    first->FinishJob();
    manager.RunPass();
    manager.RunPass();
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{W, F, F}));
}

TEST(TaskSchedulerTest, AnAbortedTaskStaysAbortedAndCancelsItsWork)
{
    TCustomTaskManager manager(1);
    auto* task = new FakeTask(&manager, "t", 1);
    manager.AddTask(task, nullptr, LinkKind::Next);
    task->SetProgress(40, 100);
    task->SetState(A);
    for (TTaskState state : {Q, TaskState::WaitForJob, F}) {
        task->SetState(state);
        EXPECT_EQ(task->GetState(), A);
    }
    EXPECT_EQ(task->cancelled, 3);
    EXPECT_EQ(task->ProgressPosition(), 0);
    EXPECT_EQ(task->ProgressMax(), 0);
    task->SetDependencyMode(DependencyMode::Wait);
    EXPECT_EQ(task->GetDependencyMode(), DependencyMode::None);
}

TEST(TaskSchedulerTest, AddingATaskTwiceGivesMinusOneAndRefreshesItsProgressEvent)
{
    TCustomTaskManager manager(1);
    auto* task = new FakeTask(&manager, "t", 1);
    EXPECT_EQ(manager.AddTask(task, nullptr, LinkKind::Next), 0);
    int events = 0;
    manager.OnTaskProgress = [&](TCustomTask*, int32_t, int32_t) { ++events; };
    EXPECT_EQ(manager.AddTask(task, nullptr, LinkKind::Next), -1);
    task->SetProgress(5, 10);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST(TaskSchedulerTest, AFollowerTakesTheDoneTaskPlaceAndAFailedHeadHasNone)
{
    TCustomTaskManager manager(4);
    for (const char* name : {"head", "failing", "other"})
        manager.AddTask(new FakeTask(&manager, name, 1), nullptr, LinkKind::Next);
    // The followers wait beside the list until their head ends done.
    std::map<const TCustomTask*, std::unique_ptr<TCustomTask>> followers;
    followers[manager.GetTask(0)] = std::make_unique<FakeTask>(&manager, "head follower", 1);
    followers[manager.GetTask(1)] = std::make_unique<FakeTask>(&manager, "failing follower", 1);
    manager.TakeFollower = [&](TCustomTask* done) {
        auto found = followers.find(done);
        if (found == followers.end())
            return std::unique_ptr<TCustomTask>();
        std::unique_ptr<TCustomTask> follower = std::move(found->second);
        followers.erase(found);
        return follower;
    };
    manager.PrepareTasks();
    manager.RunPass();
    Fake(manager, 0)->FinishJob();
    Fake(manager, 1)->SetState(A);
    Fake(manager, 2)->FinishJob();
    manager.RunPass();   // the head ends and its follower is in its place, queued
    EXPECT_EQ(manager.GetTask(0)->Name(), "head follower");
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{Q, A, F}));
    EXPECT_FALSE(manager.IsTerminated());
    ExpectConsistent(manager.Tasks());
    manager.RunPass();
    Fake(manager, 0)->FinishJob();
    manager.RunPass();
    EXPECT_EQ(Fake(manager, 0)->Ran(), std::vector<int32_t>{100});
    EXPECT_EQ(States(manager), (std::vector<TTaskState>{F, A, F}));
    EXPECT_TRUE(manager.IsTerminated());
    ASSERT_EQ(followers.size(), 1u);   // the failed head's follower never ran
    EXPECT_EQ(followers.begin()->second->Name(), "failing follower");
}

// An ended task that holds its place keeps the next one from starting until
// it releases it, also when a follower took its place in the list.
TEST(TaskSchedulerTest, AnEndedTaskHoldingItsPlaceKeepsTheNextWaitingUntilItReleasesIt)
{
    for (bool withFollower : {false, true}) {
        SCOPED_TRACE(withFollower ? "with a follower" : "alone");
        TCustomTaskManager manager(1);
        auto* ending = new FakeTask(&manager, "ending", 1);
        ending->holdsOnEnd = true;
        manager.AddTask(ending, nullptr, LinkKind::Next);
        manager.AddTask(new FakeTask(&manager, "next", 1), nullptr, LinkKind::Next);
        std::unique_ptr<TCustomTask> follower;
        if (withFollower)
            follower = std::make_unique<FakeTask>(&manager, "follower", 1);
        manager.TakeFollower = [&](TCustomTask*) { return std::move(follower); };
        manager.PrepareTasks();
        manager.RunPass();
        ending->FinishJob();
        manager.RunPass();   // it ends, holding its place
        manager.RunPass();
        EXPECT_EQ(States(manager), (std::vector<TTaskState>{withFollower ? Q : F, Q}));
        EXPECT_EQ(manager.RunningCount(), 0);
        ending->ReleasePlace();
        manager.RunPass();
        EXPECT_EQ(States(manager), (std::vector<TTaskState>{withFollower ? W : F, withFollower ? Q : W}));
    }
}

// The manager's thread makes a pass when a task changed state, and none while nothing changes.
class CountingManager : public TCustomTaskManager {
public:
    using TCustomTaskManager::TCustomTaskManager;
    void RunPass() override
    {
        TCustomTaskManager::RunPass();
        ++passes;
    }
    std::atomic<int> passes{0};
};

TEST(TaskManagerThreadTest, TheThreadWakesWhenATaskChangesAndSleepsOtherwise)
{
    CountingManager manager(1);
    auto* task = new FakeTask(&manager, "held", 2);
    manager.AddTask(task, nullptr, LinkKind::Next);
    manager.Run();
    // The first pass starts the task and its job; those changes make a second pass, which finds nothing to do.
    auto settled = [&] { return task->GetState() == W && manager.passes == 2; };
    for (int i = 0; i < 500 && !settled(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(settled()) << manager.passes;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(manager.passes, 2) << "a pass without any change";
    task->FinishJob();
    for (int i = 0; i < 500 && task->Ran().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(task->Ran(), (std::vector<int32_t>{100, 101}));
    task->FinishJob();
    ASSERT_TRUE(manager.WaitFor(5000));
    EXPECT_EQ(task->GetState(), F);
}

TEST(TaskManagerThreadTest, AManagerWithoutTasksStartsAndFinishesAtOnce)
{
    TCustomTaskManager manager(2);
    int started = 0, finished = 0;
    manager.OnStart = [&](TCustomTaskManager*) { ++started; };
    manager.OnFinish = [&](TCustomTaskManager*) { ++finished; };
    manager.Run();
    ASSERT_TRUE(manager.WaitFor(5000));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager.AllSucceeded());
    EXPECT_FALSE(manager.AnyDone());
}

TEST(TaskManagerThreadTest, StopDuringARunAbortsEveryTaskNotFinalAndStartsNoFurtherJob)
{
    TCustomTaskManager manager(2);
    for (int i = 0; i < 4; ++i)
        manager.AddTask(new FakeTask(&manager, std::to_string(i), 2), nullptr, LinkKind::Next);
    int stops = 0;
    manager.OnStop = [&](TCustomTaskManager*) { ++stops; };
    manager.Run();
    auto working = [&] { return Fake(manager, 0)->GetState() == W && Fake(manager, 1)->GetState() == W; };
    for (int i = 0; i < 500 && !working(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(working());
    manager.Suspend();   // a window asks whether to stop: the run holds meanwhile
    manager.Stop();
    manager.Resume();
    ASSERT_TRUE(manager.WaitFor(5000));
    EXPECT_EQ(States(manager), std::vector<TTaskState>(4, A));
    EXPECT_EQ(Fake(manager, 0)->Ran().size(), 1u);
    EXPECT_TRUE(Fake(manager, 2)->Ran().empty());
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(manager.AllSucceeded());
}

TEST(TaskListTest, EditsKeepListAndTreeConsistent)
{
    TCustomTaskManager manager(1);
    TCustomTaskList& list = manager.Tasks();
    std::map<std::string, TCustomTask*> t;
    for (const char* name : {"a", "b", "c", "d"}) {
        t[name] = new FakeTask(&manager, name, 0);
        manager.AddTask(t[name], nullptr, LinkKind::Next);
    }
    ExpectConsistent(list);

    // d moves under b as its Before child.
    ASSERT_TRUE(list.MoveUnder(t["d"], t["b"], LinkKind::Before));
    ExpectConsistent(list);
    EXPECT_EQ(Chain(t["a"]), "abc");
    EXPECT_EQ(t["b"]->BeforeChild(), t["d"]);

    // e takes c's place; c hangs on e as its Next child.
    t["e"] = new FakeTask(&manager, "e", 0);
    ASSERT_TRUE(list.InsertAt(std::unique_ptr<TCustomTask>(t["e"]), t["c"], LinkKind::Next));
    ExpectConsistent(list);
    EXPECT_EQ(Chain(t["a"]), "abec");
    EXPECT_EQ(list.IndexOf(t["e"]), list.IndexOf(t["c"]) - 1);

    // b has a Before child and a Next child: d takes b's place and e follows d.
    std::unique_ptr<TCustomTask> b = list.Unlink(t["b"]);
    ExpectConsistent(list);
    EXPECT_EQ(Chain(t["a"]), "adec");
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(b->NextChild(), nullptr);
    EXPECT_EQ(list.Count(), 4);

    // Back in front of a, which becomes b's Next child.
    ASSERT_TRUE(list.InsertAt(std::move(b), t["a"], LinkKind::Next));
    ExpectConsistent(list);
    EXPECT_EQ(list.FirstRoot(), t["b"]);
    EXPECT_EQ(Chain(t["b"]), "badec");

    ASSERT_TRUE(list.MoveTo(t["c"], t["a"], LinkKind::Before));
    ExpectConsistent(list);
    EXPECT_EQ(t["c"]->BeforeChild(), t["a"]);
    EXPECT_EQ(Chain(t["b"]), "bc");
    EXPECT_EQ(Chain(t["a"]), "ade");

    EXPECT_FALSE(list.MoveTo(t["c"], t["c"], LinkKind::Next));
    list.DeleteTask(t["d"]);
    ExpectConsistent(list);
    EXPECT_EQ(Chain(t["a"]), "ae");
}

TEST(TaskListTest, UnlinkingATaskWithOnlyABeforeChildLeavesThatChildInItsPlace)
{
    TCustomTaskManager manager(1);
    TCustomTaskList& list = manager.Tasks();
    auto* root = new FakeTask(&manager, "root", 0);
    auto* middle = new FakeTask(&manager, "middle", 0);
    auto* before = new FakeTask(&manager, "before", 0);
    manager.AddTask(root, nullptr, LinkKind::Root);
    manager.AddTask(middle, root, LinkKind::Next);
    manager.AddTask(before, middle, LinkKind::Before);
    list.DeleteTask(middle);
    ExpectConsistent(list);
    EXPECT_EQ(root->NextChild(), before);
    EXPECT_EQ(before->GetLinkKind(), LinkKind::Next);
    EXPECT_EQ(before->NextChild(), nullptr);
    EXPECT_EQ(list.GetTask(7), nullptr);
}

} // namespace
