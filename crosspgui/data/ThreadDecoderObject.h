#pragma once

#include <QMetaType>
#include <QString>

// A unit of work of the decoder thread: the answer text to decode and the
// number its sender gave it. From queueDecoding until the thread announces
// it, the object belongs to the decoder thread.
class ThreadDecoderObject
{
public:
    virtual ~ThreadDecoderObject();

    // Stores text and id and queues the object; false (nothing queued) when
    // the decoder thread is stopping.
    bool queueDecoding(const QString& text, int id);

    // Parses text into the object's own content. May throw a
    // std::exception: the thread then reports the failure.
    virtual void decode(int id) = 0;

    const QString& text() const { return m_text; }
    int id() const { return m_id; }
    void clearText() { m_text.clear(); }

private:
    QString m_text;
    int m_id = 0;
};

Q_DECLARE_METATYPE(ThreadDecoderObject*)
