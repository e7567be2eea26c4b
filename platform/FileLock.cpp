#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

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
    int locked;
    while ((locked = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        result.error = errno;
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
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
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
