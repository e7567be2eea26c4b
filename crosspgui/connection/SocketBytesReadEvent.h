#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event BytesRead: bytes read, and whether they belong to a file download.
class SocketBytesReadEvent : public CustomSocketEvent
{
public:
    SocketBytesReadEvent(int connId, qint64 bytes, bool file)
        : CustomSocketEvent(BytesRead, connId)
        , m_bytes(bytes)
        , m_file(file)
    {
    }
    qint64 bytes() const { return m_bytes; }
    bool file() const { return m_file; }

private:
    qint64 m_bytes;
    bool m_file;
};
