// Waits of the user-interface thread on a thread signal: every signal that
// makes the condition true ends the wait, whichever thread gives it and
// however close to the start of the wait it comes.

#include "firewall/modules/src/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Far above any wake-up: a wait that ends only by its time-out lost the signal.
constexpr int64_t kLostSignalMs = 5000;

TEST(ThreadSignalTest, MainThreadWaitEndsOnEverySignalOfAnotherThread)
{
    ASSERT_TRUE(IsMainThread());
    TThreadSignal signal;
    // Signals given before, at and after the start of the wait.
    for (int delayUs : {0, 0, 1, 5, 20, 50, 100, 300, 1000, 5000}) {
        for (int round = 0; round < 20; ++round) {
            std::atomic<bool> done{false};
            std::thread worker([&] {
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                done = true;
                signal.Notify();
            });
            const auto start = Clock::now();
            const bool ended = signal.WaitUntil([&] { return done.load(); }, kLostSignalMs);
            const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            worker.join();
            ASSERT_TRUE(ended) << "delay " << delayUs << " us, round " << round;
            ASSERT_LT(waitedMs, kLostSignalMs / 2) << "delay " << delayUs << " us, round " << round;
        }
    }
}

TEST(ThreadSignalTest, SignalOfAHandlerTheWaitServesEndsIt)
{
    TThreadSignal signal;
    bool done = false;
    std::thread worker([&] {
        // Runs in the main thread, inside the wait's event loop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                done = true;
                signal.Notify();
            },
            Qt::QueuedConnection);
    });
    const auto start = Clock::now();
    const bool ended = signal.WaitUntil([&] { return done; }, kLostSignalMs);
    worker.join();
    EXPECT_TRUE(ended);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kLostSignalMs / 2));
}

TEST(ThreadSignalTest, WorkerThreadWaitEndsOnTheMainThreadsSignal)
{
    TThreadSignal signal;
    std::atomic<bool> done{false}, ended{false};
    std::thread worker([&] { ended = signal.WaitUntil([&] { return done.load(); }, kLostSignalMs); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    done = true;
    signal.Notify();
    worker.join();
    EXPECT_TRUE(ended);
}

TEST(ThreadSignalTest, WaitWithoutSignalEndsAtItsTimeOut)
{
    TThreadSignal signal;
    const auto start = Clock::now();
    EXPECT_FALSE(signal.WaitUntil([] { return false; }, 50));
    // The wait counts whole milliseconds: it may end up to one early.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(49));
}

} // namespace
