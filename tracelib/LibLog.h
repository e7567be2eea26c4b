#pragma once

#include "commonlib/FileSystemName.h"
#include "tracelib/PasswordCmd.h"

#include <cstdint>
#include <mutex>
#include <string>

// Where the host program's debug log goes (file system names, as every path of the suite).
struct TLogPaths {
    TPath DataFolder; // <XDG data>/Tavrik/Helm/<major.minor>/<program>/, empty when it cannot be made
    TPath LogFile;    // DataFolder + "log/" + program + ".log"
    TPath FlagFile;   // DataFolder + program + ".dbg"; logging is on while it exists
};

// The paths of the program that loaded the library, with their folders created.
TLogPaths InitLogPaths();

// Moves the log at `path` to the first free numbered name "<name>_NN<ext>"
// (01 to maxFiles) beside it, or over the oldest of them when all exist.
// False when there is no log or it could not be moved.
bool RotateLogFile(const TPath& path, int maxFiles);

// The log writer: one line per call while the flag file exists, the stream
// kept open between calls, rotated when it grows past one mebibyte.
class TLibLog {
public:
    explicit TLibLog(TLogPaths paths);
    ~TLibLog();
    TLibLog(const TLibLog&) = delete;
    TLibLog& operator=(const TLibLog&) = delete;

    // Never throws; a line that cannot be written whole is left out of the
    // log and reported on standard error.
    void WriteLog(const char* id, const char* text, int32_t type) noexcept;
    bool FlagFileExists() const;

private:
    bool OpenStream();
    void CloseStream();

    const TLogPaths paths_;
    std::mutex lock_;
    int fd_ = -1;
    TPasswordCmd mask_;
};
