#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event BytesWritten: bytes written.
class SocketBytesWrittenEvent : public CustomSocketEvent
{
public:
    SocketBytesWrittenEvent(int connId, qint64 bytes)
        : CustomSocketEvent(BytesWritten, connId)
        , m_bytes(bytes)
    {
    }
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes;
};
