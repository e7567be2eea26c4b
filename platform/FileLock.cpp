#include "platform/FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// A look at a lock (fileLocked) holds it for a moment: a lock found held is
// tried again for that long before it counts as another's.
constexpr auto kLookMoment = std::chrono::milliseconds(100);

// Takes the exclusive lock without waiting for a holder: 0, or the system's
// error number.
int lockExclusive(int descriptor)
{
    const auto deadline = std::chrono::steady_clock::now() + kLookMoment;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return 0;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

FileLockResult lockFile(const char* path, LockOpen open)
{
    FileLockResult result;
    const int flags = O_RDWR | O_CLOEXEC | (open == LockOpen::Create ? O_CREAT | O_NOFOLLOW : 0);
    int descriptor = ::open(path, flags, 0600);
    if (descriptor == 0) { // 0 stays free: callers take it for "no lock"
        const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 1);
        ::close(descriptor);
        descriptor = moved;
    }
    if (descriptor < 0) {
        result.error = errno;
        return result;
    }
    if (const int error = lockExclusive(descriptor); error != 0) {
        result.error = error;
        result.outcome = result.error == EWOULDBLOCK ? FileLockResult::HeldByAnother : FileLockResult::CannotLock;
        ::close(descriptor);
        return result;
    }
    result.outcome = FileLockResult::Locked;
    result.descriptor = descriptor;
    return result;
}

bool fileLocked(const char* path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool locked = lockExclusive(descriptor) != 0;
    ::close(descriptor);
    return locked;
}

void unlockFile(int descriptor)
{
    if (descriptor < 0)
        return;
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
}

} // namespace platform
