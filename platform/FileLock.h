#pragma once

namespace platform {

// Exclusive locks on files (flock): a lock goes with the process that holds
// it, so one left by an ended process blocks nothing.

// Opens the file (made readable by the user alone when missing) and locks
// it; the descriptor that holds the lock, never 0, or -1 when another holds
// it or the file cannot be opened.
int lockFile(const char* path);
// Whether some open descriptor holds the lock of an existing file.
bool fileLocked(const char* path);
// Gives the lock back and closes the descriptor (nothing for -1).
void unlockFile(int descriptor);

} // namespace platform
