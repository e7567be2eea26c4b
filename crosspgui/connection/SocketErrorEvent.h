#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event Error: a socket error of a connection.
class SocketErrorEvent : public CustomSocketEvent
{
public:
    SocketErrorEvent(int connId, int socketError)
        : CustomSocketEvent(Error, connId)
        , m_socketError(socketError)
    {
    }
    int socketError() const { return m_socketError; }

private:
    int m_socketError;
};
