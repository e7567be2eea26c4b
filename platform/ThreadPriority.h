#pragma once

#include <functional>
#include <thread>

namespace platform {

// Whether threads that ask for idle priority get it: true unless turned off,
// or the environment holds TAVRIK_IDLE_PRIORITY=0 when the process starts. A
// test program sets that for itself and every program it starts: on a loaded
// machine an idle thread may wait many seconds for a processor, and a test
// that waits for its work would fail by the load alone.
void setIdlePriorityGranted(bool granted);
bool idlePriorityGranted();

// Gives the calling thread the lowest scheduling priority of ordinary
// threads (nice 19), so that it runs when nothing more urgent wants the
// processor; false, with errno set, when the system refuses. Changes
// nothing (and is true) while idle priority is not granted.
bool setCurrentThreadIdlePriority();

// The nice value of the calling thread.
int currentThreadNice();

// Runs body on a new thread at the program's own priority, also when the
// calling thread runs at idle priority: a new thread takes on its creator's
// priority here, and an ordinary user cannot raise it again, so such a thread
// is made by one that stayed at the program's priority, started by the first
// thread that asked for idle priority from the program's own.
std::thread startThreadAtProgramPriority(std::function<void()> body);

} // namespace platform
