/*
 * Runs a thread that repeats Pass about every kPeriodMs and posts what it finds to the owner's
 * thread. The owner's calls only change requested_, scanning_ and terminated_ under lock_; the
 * read position and the other file state belong to the thread and need no lock.
 */
#include "console/dialogs/OLogReader.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <cstring>
#include <vector>

TLogReader::TLogReader(TPath fileName, TLogReaderNotify notify, QObject* context)
    : notify_(std::move(notify)), context_(context), requested_(std::move(fileName))
{
    // Started in the body, when all members that Execute uses are initialised.
    thread_ = std::thread([this] { Execute(); });
}

TLogReader::~TLogReader()
{
    {
        std::lock_guard guard(lock_);
        terminated_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TLogReader::SetFileName(const TPath& fileName)
{
    {
        std::lock_guard guard(lock_);
        requested_ = fileName;
    }
    wake_.notify_all();
}

TPath TLogReader::GetFileName() const
{
    std::lock_guard guard(lock_);
    return requested_;
}

bool TLogReader::IsScanning() const
{
    std::lock_guard guard(lock_);
    return scanning_;
}

void TLogReader::SetScanning(bool scanning)
{
    {
        std::lock_guard guard(lock_);
        scanning_ = scanning;
    }
    wake_.notify_all();
}

bool TLogReader::Stopping() const
{
    std::lock_guard guard(lock_);
    return terminated_ || !scanning_;
}

void TLogReader::Execute()
{
    std::unique_lock guard(lock_);
    while (!terminated_) {
        if (scanning_) {
            // Pass takes lock_ itself through GetFileName and Stopping, and the mutex is not
            // recursive, so it must be free here.
            guard.unlock();
            Pass();
            guard.lock();
        }
        // Only terminated_ ends the wait early; a new name or scanning state is seen when the
        // period is over.
        wake_.wait_for(guard, std::chrono::milliseconds(kPeriodMs), [this] { return terminated_; });
    }
}

void TLogReader::Deliver(int event, const std::string& text, int64_t size, TDateTime lastWrite)
{
    // The call is queued with its own copies of the text and of notify_, so the thread never waits
    // for the owner.
    QMetaObject::invokeMethod(
        context_, [notify = notify_, event, text, size, lastWrite] { notify(event, text, size, lastWrite); },
        Qt::QueuedConnection);
}

void TLogReader::Pass()
{
    const TPath name = GetFileName();
    if (name != current_) {
        current_ = name;
        position_ = 0;
        lastModified_ = 0;
        missingTold_ = false;
        Deliver(LogReaderEvent::Restarted, {}, 0, 0);
    }
    QFileInfo info(PathToQString(name));
    QFile file(info.filePath());
    if (!info.exists() || !file.open(QIODevice::ReadOnly)) {
        // A file that comes back is read from its start; the flag below keeps Missing from being
        // sent at every pass.
        position_ = 0;
        lastModified_ = 0;
        if (!missingTold_)
            Deliver(LogReaderEvent::Missing, {}, 0, 0);
        missingTold_ = true;
        return;
    }
    missingTold_ = false;
    const int64_t size = info.size();
    const int64_t modified = info.lastModified().toMSecsSinceEpoch();
    const TDateTime lastWrite = QDateTimeToDateTime(info.lastModified());
    // With 500 bytes read, a size of 300 means truncated, and 500 with a newer time means
    // rewritten; 700 counts as growth and only the last 200 bytes are read.
    if (position_ != 0 && (size < position_ || (size == position_ && modified > lastModified_))) {
        position_ = 0;
        Deliver(LogReaderEvent::Restarted, {}, size, lastWrite);
    }
    lastModified_ = modified;
    if (!file.seek(position_))
        return;
    std::vector<char> chunk(static_cast<size_t>(kChunk));
    // size is fixed for the pass, so text added meanwhile waits for the next one.
    while (position_ < size && !Stopping()) {
        const qint64 read = file.read(chunk.data(), std::min<int64_t>(kChunk, size - position_));
        if (read <= 0)
            break;
        position_ += read;
        const size_t length = strnlen(chunk.data(), static_cast<size_t>(read));
        Deliver(LogReaderEvent::Text, std::string(chunk.data(), length), size, lastWrite);
    }
}
