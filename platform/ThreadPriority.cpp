#include "platform/ThreadPriority.h"

#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kIdleNice = 19;

id_t currentThreadId()
{
    return static_cast<id_t>(::syscall(SYS_gettid));
}

} // namespace

bool setCurrentThreadIdlePriority()
{
    return ::setpriority(PRIO_PROCESS, currentThreadId(), kIdleNice) == 0;
}

int currentThreadNice()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, currentThreadId());
}

} // namespace platform
