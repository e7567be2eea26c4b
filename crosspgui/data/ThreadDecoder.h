#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class ThreadDecoderObject;

// The one worker that decodes answer bodies, first in first out, at idle
// priority (while the platform grants it), and announces each object it
// finished (or failed to decode).
class ThreadDecoder : public QThread
{
    Q_OBJECT

public:
    // Created and started on first use; its teardown step deletes it.
    static ThreadDecoder* instance();
    static void destroyInstance();

    // Sets the stop flag and waits up to 5000 ms for the thread. Objects
    // still queued are neither decoded nor deleted.
    ~ThreadDecoder() override;

    // Appends the object; false (nothing queued) once the thread is stopping.
    bool queue(ThreadDecoderObject* object);

    // Takes the object out of the queue and, while the thread decodes it, waits
    // until it is done, so that its owner may delete it. Nothing to do when no
    // decoder runs.
    static void forget(ThreadDecoderObject* object);

signals:
    void objectBeforeDecoding(ThreadDecoderObject* object, int id);
    void objectDecoded(ThreadDecoderObject* object, int id);
    // The object's decode threw; its content is whatever the decode left.
    void objectDecodingFailed(ThreadDecoderObject* object, int id, const QString& message);

protected:
    void run() override;

private:
    ThreadDecoder();
    ThreadDecoderObject* next();

    QMutex queueMutex;
    QWaitCondition queued;
    QList<ThreadDecoderObject*> pending;
    ThreadDecoderObject* current = nullptr;   // being decoded, under queueMutex
    QWaitCondition currentDone;
    QMutex stopMutex;
    bool stopping = false;
};
