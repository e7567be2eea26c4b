#pragma once

namespace platform {

// Gives the calling thread the lowest scheduling priority of ordinary
// threads (nice 19), so that it runs when nothing more urgent wants the
// processor; false, with errno set, when the system refuses.
bool setCurrentThreadIdlePriority();

// The nice value of the calling thread.
int currentThreadNice();

} // namespace platform
