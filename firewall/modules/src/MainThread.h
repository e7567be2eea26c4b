#pragma once

// Calls into the user-interface thread (Qt's main thread) and waits that keep
// it responsive.

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QEventLoop;

// True on the thread of the application object.
bool IsMainThread();
// Runs fn in the main thread and returns when it has run: a direct call when
// already there, otherwise a blocking queued call.
void RunInMainThread(const std::function<void()>& fn);
// Runs fn in the main thread without waiting for it: a direct call when
// already there, otherwise a queued call, which comes after the calls this
// thread queued before it and before those it queues later.
void PostToMainThread(std::function<void()> fn);

// A condition that other threads change and signal. In the main thread the
// wait runs a local event loop (user input excluded) that the signal ends, so
// handlers called into the main thread meanwhile are served; on another
// thread it waits on a condition variable.
class TThreadSignal {
public:
    // Made in the main thread.
    TThreadSignal();
    ~TThreadSignal();
    TThreadSignal(const TThreadSignal&) = delete;
    TThreadSignal& operator=(const TThreadSignal&) = delete;

    // Wakes every wait to test its condition again; any thread.
    void Notify();
    // Until done() holds or timeoutMs passed (negative: no limit); done()'s last value.
    bool WaitUntil(const std::function<bool()>& done, int64_t timeoutMs = -1);

private:
    QObject context_;                  // lives in the main thread; queued wake-ups target it
    std::vector<QEventLoop*> loops_;   // the waits running in the main thread, innermost last
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t generation_ = 0;
};

// The calls that threads other than the main thread are making on an object,
// so that its owner lets it go only once they have left it. A call of the
// main thread is not counted: the owner runs there, and such a call can only
// be one that the owner's own wait runs inside.
class TCallsInProgress {
public:
    // Counts the calling thread in from its construction to its destruction,
    // which is the call's last touch of the object.
    class THold {
    public:
        THold(TCallsInProgress& calls, TThreadSignal& signal);
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TCallsInProgress* calls_;   // null in the main thread
        TThreadSignal& signal_;
    };

    bool Any() const;
    // Until every counted call has left; in the main thread the handlers
    // called into it meanwhile are served.
    void WaitNone(TThreadSignal& signal);

private:
    mutable std::mutex mutex_;
    int count_ = 0;
};
