#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event StateChanged: the socket state and the login state of a connection.
class SocketStateChangedEvent : public CustomSocketEvent
{
public:
    SocketStateChangedEvent(int connId, int socketState, int authState)
        : CustomSocketEvent(StateChanged, connId)
        , m_socketState(socketState)
        , m_authState(authState)
    {
    }
    int socketState() const { return m_socketState; }
    int authState() const { return m_authState; }

private:
    int m_socketState;
    int m_authState;
};
