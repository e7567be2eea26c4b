#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event FileWritten: progress of a file upload.
class SocketFileWrittenEvent : public CustomSocketEvent
{
public:
    SocketFileWrittenEvent(int connId, qint64 bytes, qint64 totalBytes)
        : CustomSocketEvent(FileWritten, connId)
        , m_bytes(bytes)
        , m_totalBytes(totalBytes)
    {
    }
    qint64 bytes() const { return m_bytes; }
    qint64 totalBytes() const { return m_totalBytes; }

private:
    qint64 m_bytes;
    qint64 m_totalBytes;
};
