#include "platform/ProcessAlive.h"

#include <cerrno>
#include <signal.h>

namespace platform {

bool processAlive(pid_t process)
{
    return ::kill(process, 0) == 0 || errno != ESRCH;
}

} // namespace platform
