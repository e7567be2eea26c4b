#pragma once

#include <sys/types.h>

namespace platform {

// Whether a process of this number runs (a process of another user counts).
bool processAlive(pid_t process);

} // namespace platform
