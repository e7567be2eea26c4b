#include "platform/ThreadPriority.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kIdleNice = 19;

// Off when the environment says TAVRIK_IDLE_PRIORITY=0, as a test program
// sets it for itself and the programs it starts.
std::atomic<bool> idleGranted{[] {
    const char* value = std::getenv("TAVRIK_IDLE_PRIORITY");
    return !(value && std::string_view(value) == "0");
}()};

id_t currentThreadId()
{
    return static_cast<id_t>(::syscall(SYS_gettid));
}

// The priority of the thread that loads the program.
const int programNice = currentThreadNice();

// The thread that starts threads at the program's priority for threads that
// left it.
class TThreadStarter {
public:
    TThreadStarter()
        : thread_([this] { Run(); })
    {
    }
    ~TThreadStarter()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    TThreadStarter(const TThreadStarter&) = delete;
    TThreadStarter& operator=(const TThreadStarter&) = delete;

    std::thread Start(std::function<void()> body)
    {
        std::packaged_task<std::thread()> start([body = std::move(body)]() mutable { return std::thread(std::move(body)); });
        std::future<std::thread> started = start.get_future();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            starts_.push_back(std::move(start));
        }
        wake_.notify_one();
        return started.get();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return ending_ || !starts_.empty(); });
            if (starts_.empty())
                return;
            std::packaged_task<std::thread()> start = std::move(starts_.front());
            starts_.pop_front();
            lock.unlock();
            start();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::thread()>> starts_;
    bool ending_ = false;
    std::thread thread_;
};

std::once_flag starterMade;
std::atomic<TThreadStarter*> starter{nullptr};

} // namespace

void setIdlePriorityGranted(bool granted)
{
    idleGranted = granted;
}

bool idlePriorityGranted()
{
    return idleGranted;
}

bool setCurrentThreadIdlePriority()
{
    if (!idleGranted)
        return true;
    // Made by the first thread that leaves the program's priority, while it still has it.
    if (currentThreadNice() == programNice)
        std::call_once(starterMade, [] {
            static TThreadStarter made;
            starter = &made;
        });
    return ::setpriority(PRIO_PROCESS, currentThreadId(), kIdleNice) == 0;
}

int currentThreadNice()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, currentThreadId());
}

std::thread startThreadAtProgramPriority(std::function<void()> body)
{
    TThreadStarter* made = starter;
    if (made && currentThreadNice() != programNice)
        return made->Start(std::move(body));
    return std::thread(std::move(body));
}

} // namespace platform
