#pragma once

namespace platform {

// Exclusive locks on files (flock): a lock goes with the process that holds
// it, so one left by an ended process blocks nothing. The only place of the
// suite that takes such a lock.

// What came of taking a lock.
struct FileLockResult {
    enum Outcome { Locked, HeldByAnother, CannotOpen, CannotLock };
    Outcome outcome = CannotOpen;
    int descriptor = -1; // holds the lock when Locked (never 0), else -1
    int error = 0;       // the system's error number when the file could not be opened or locked

    bool locked() const { return outcome == Locked; }
};

enum class LockOpen {
    Create,       // a lock file of the program's own: made readable by the user alone when missing,
                  // never opened through a symbolic link
    ExistingOnly, // a file the user named, opened as named; a missing file gives CannotOpen
};

// Opens the file for reading and writing and locks it without waiting for a
// holder; a lock that a look holds for its moment is waited for (at most
// 100 ms), so that a look never makes it another's.
FileLockResult lockFile(const char* path, LockOpen open = LockOpen::Create);
// Whether some open descriptor holds the lock of an existing file; false for
// a file that cannot be opened. The look takes the lock for a moment; another
// look at the same time is no holder to it either.
bool fileLocked(const char* path);
// Gives the lock back and closes the descriptor (nothing for -1).
void unlockFile(int descriptor);

} // namespace platform
