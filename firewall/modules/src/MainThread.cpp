#include "firewall/modules/src/MainThread.h"

#include "platform/MonotonicClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

bool IsMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RunInMainThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

void PostToMainThread(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

TThreadSignal::TThreadSignal() = default;

TThreadSignal::~TThreadSignal() = default;

void TThreadSignal::Notify()
{
    bool mainThreadWaits;
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        mainThreadWaits = !loops_.empty();
    }
    changed_.notify_all();
    // Only the main thread waits in event loops, and a wait registers its
    // loop before it tests its condition for the last time: without a loop
    // registered no wake-up is needed, and the main thread is left alone.
    QCoreApplication* app = QCoreApplication::instance();
    if (!mainThreadWaits || !app || context_.thread() != app->thread())
        return;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            std::lock_guard lock(mutex_);
            for (QEventLoop* loop : loops_)
                loop->quit();
        },
        Qt::QueuedConnection);
}

bool TThreadSignal::WaitUntil(const std::function<bool()>& done, int64_t timeoutMs)
{
    const uint64_t start = platform::monotonicMs();
    auto remaining = [&]() -> int64_t {
        if (timeoutMs < 0)
            return -1;
        int64_t left = timeoutMs - static_cast<int64_t>(platform::monotonicMs() - start);
        return left > 0 ? left : 0;
    };
    if (!IsMainThread()) {
        std::unique_lock lock(mutex_);
        for (;;) {
            uint64_t seen = generation_;
            lock.unlock();
            if (done())
                return true;
            int64_t left = remaining();
            lock.lock();
            if (left == 0)
                return done();
            auto changed = [&] { return generation_ != seen; };
            if (left < 0)
                changed_.wait(lock, changed);
            else
                changed_.wait_for(lock, std::chrono::milliseconds(left), changed);
        }
    }
    for (;;) {
        if (done())
            return true;
        int64_t left = remaining();
        if (left == 0)
            return false;
        QEventLoop loop;
        {
            std::lock_guard lock(mutex_);
            loops_.push_back(&loop);
        }
        QTimer timer;
        if (left > 0) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            timer.start(static_cast<int>(left));
        }
        // A signal given after the registration posts a wake-up, which is
        // delivered inside exec and ends it; one given before it shows here.
        if (!done())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        std::lock_guard lock(mutex_);
        loops_.pop_back();
    }
}

TCallsInProgress::THold::THold(TCallsInProgress& calls, TThreadSignal& signal)
    : calls_(IsMainThread() ? nullptr : &calls), signal_(signal)
{
    if (!calls_)
        return;
    std::lock_guard lock(calls_->mutex_);
    ++calls_->count_;
}

TCallsInProgress::THold::~THold()
{
    if (!calls_)
        return;
    // The signal is given under the count's lock: the owner sees the count
    // fall only once the lock is free, after which nothing here is touched.
    std::lock_guard lock(calls_->mutex_);
    --calls_->count_;
    signal_.Notify();
}

bool TCallsInProgress::Any() const
{
    std::lock_guard lock(mutex_);
    return count_ > 0;
}

void TCallsInProgress::WaitNone(TThreadSignal& signal)
{
    signal.WaitUntil([this] { return !Any(); });
}
