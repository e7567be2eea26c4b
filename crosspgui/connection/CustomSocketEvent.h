#pragma once

#include <QEvent>

// An event of the communication thread for the dispatcher, carrying the
// connection id; its type number says which subclass it is.
class CustomSocketEvent : public QEvent
{
public:
    enum : int {
        StateChanged = 1001,
        Error = 1002,
        IdChange = 1003,
        AutoReconnectPending = 1004,
        ReadyRead = 1005,
        BytesRead = 1006,
        FileWritten = 1007,
        BytesWritten = 1008,
    };

    CustomSocketEvent(int type, int connId)
        : QEvent(QEvent::Type(type))
        , m_connId(connId)
    {
    }
    int connId() const { return m_connId; }

private:
    int m_connId;
};
