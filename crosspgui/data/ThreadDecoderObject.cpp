/*
 * Stores text and id before queueing, because the thread may read them at once.
 */
#include "crosspgui/data/ThreadDecoderObject.h"

#include "crosspgui/data/ThreadDecoder.h"

ThreadDecoderObject::~ThreadDecoderObject() = default;

bool ThreadDecoderObject::queueDecoding(const QString& text, int id)
{
    m_text = text;
    m_id = id;
    return ThreadDecoder::instance()->queue(this);
}
