#include "platform/ThreadPriority.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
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
    return ::setpriority(PRIO_PROCESS, currentThreadId(), kIdleNice) == 0;
}

int currentThreadNice()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, currentThreadId());
}

} // namespace platform
