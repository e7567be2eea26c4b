#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event AutoReconnectPending: the seconds before a lost connection is reopened.
class SocketAutoReconnectPendingEvent : public CustomSocketEvent
{
public:
    SocketAutoReconnectPendingEvent(int connId, int seconds)
        : CustomSocketEvent(AutoReconnectPending, connId)
        , m_seconds(seconds)
    {
    }
    int seconds() const { return m_seconds; }

private:
    int m_seconds;
};
