/*
 * Runs one worker thread over a list of object pointers. queue() appends and wakes the thread,
 * run() takes the first object through next(), decodes it outside the locks and emits the outcome,
 * and forget() lets an owner withdraw an object. pending and current are guarded by queueMutex,
 * stopping by stopMutex, and no method holds both locks at once.
 */
#include "crosspgui/data/ThreadDecoder.h"

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/common/TeardownSteps.h"

#include "platform/ThreadPriority.h"

#include <exception>
#include <memory>

namespace {

constexpr int IdleWaitMs = 10;
constexpr int StopWaitMs = 5000;

std::unique_ptr<ThreadDecoder> theInstance;

} // namespace

ThreadDecoder* ThreadDecoder::instance()
{
    if (!theInstance) {
        // Registers the pointer type so that the signals can carry it across threads.
        qRegisterMetaType<ThreadDecoderObject*>();
        theInstance.reset(new ThreadDecoder());
        // Idle in the program; a test program grants no idle priority.
        theInstance->start(platform::idlePriorityGranted() ? QThread::IdlePriority : QThread::NormalPriority);
        setTeardownStep(TeardownStep::ThreadDecoder, &ThreadDecoder::destroyInstance);
    }
    return theInstance.get();
}

void ThreadDecoder::destroyInstance()
{
    theInstance.reset();
}

ThreadDecoder::ThreadDecoder() = default;

ThreadDecoder::~ThreadDecoder()
{
    {
        QMutexLocker lock(&stopMutex);
        stopping = true;
    }
    {
        QMutexLocker lock(&queueMutex);
        queued.wakeAll();
    }
    wait(StopWaitMs);
}

bool ThreadDecoder::queue(ThreadDecoderObject* object)
{
    {
        QMutexLocker lock(&stopMutex);
        if (stopping)
            return false;
    }
    QMutexLocker lock(&queueMutex);
    pending.append(object);
    queued.wakeOne();
    return true;
}

// The first object queued, or null after waiting a turn on an empty queue.
ThreadDecoderObject* ThreadDecoder::next()
{
    QMutexLocker lock(&queueMutex);
    // The 10 ms limit makes run() test the stop flag again even if no wake-up comes.
    if (pending.isEmpty())
        queued.wait(&queueMutex, IdleWaitMs);
    current = pending.isEmpty() ? nullptr : pending.takeFirst();
    return current;
}

void ThreadDecoder::forget(ThreadDecoderObject* object)
{
    if (!theInstance)
        return;
    ThreadDecoder& decoder = *theInstance;
    QMutexLocker lock(&decoder.queueMutex);
    decoder.pending.removeAll(object);
    // Must not be called from the decoder thread for its current object: run() clears current only
    // after its signals, so the wait would not end.
    while (decoder.current == object)
        decoder.currentDone.wait(&decoder.queueMutex);
}

void ThreadDecoder::run()
{
    for (;;) {
        {
            QMutexLocker lock(&stopMutex);
            if (stopping)
                return;
        }
        ThreadDecoderObject* object = next();
        if (!object)
            continue;
        const int id = object->id();
        try {
            emit objectBeforeDecoding(object, id);
            object->decode(id);
            object->clearText();
            emit objectDecoded(object, id);
        } catch (const std::exception& e) {
            object->clearText();
            emit objectDecodingFailed(object, id, QString::fromUtf8(e.what()));
        } catch (...) {
            object->clearText();
            emit objectDecodingFailed(object, id, QStringLiteral("unknown decoding error"));
        }
        // Reached after success and failure alike, since a forget() waiting on this object is
        // released only here.
        QMutexLocker lock(&queueMutex);
        current = nullptr;
        currentDone.wakeAll();
    }
}
