#pragma once

// Follows a local text file as it grows: a thread of its own looks at the
// file every 250 ms and tells its owner, in the owner's thread, of new text,
// of a file that was truncated or rewritten (shown again from its start) and
// of a file that is missing.

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace LogReaderEvent {
constexpr int Missing = 1, Restarted = 2, Text = 3;
}

// event, text (event 3), the file's size and its last write time (0 when unknown).
using TLogReaderNotify = std::function<void(int event, const std::string& text, int64_t size, TDateTime lastWrite)>;

class QObject;

class TLogReader {
public:
    static constexpr int kPeriodMs = 250;
    static constexpr int64_t kChunk = 1048576;

    // Starts scanning; notifications run in context's thread. context owns
    // the reader (it outlives the thread).
    TLogReader(TPath fileName, TLogReaderNotify notify, QObject* context);
    // Ends the thread and waits for it.
    ~TLogReader();
    TLogReader(const TLogReader&) = delete;
    TLogReader& operator=(const TLogReader&) = delete;

    // The next pass reads that file; another name starts from its beginning
    // (Restarted first, so that the view empties), the same name goes on.
    void SetFileName(const TPath& fileName);
    TPath GetFileName() const;
    bool IsScanning() const;
    // Off stops reading within one chunk; on goes on from the last position.
    void SetScanning(bool scanning);

private:
    void Execute();
    void Pass();
    void Deliver(int event, const std::string& text, int64_t size, TDateTime lastWrite);
    bool Stopping() const;

    TLogReaderNotify notify_;
    QObject* context_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    TPath requested_;
    bool scanning_ = true;
    bool terminated_ = false;
    // The thread's own.
    TPath current_;
    int64_t position_ = 0;
    int64_t lastModified_ = 0;   // milliseconds since the epoch
    bool missingTold_ = false;
    std::thread thread_;
};
