#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event IdChange: a reconnection's new connection id.
class SocketIdChangeEvent : public CustomSocketEvent
{
public:
    SocketIdChangeEvent(int connId, int newConnId)
        : CustomSocketEvent(IdChange, connId)
        , m_newConnId(newConnId)
    {
    }
    int newConnId() const { return m_newConnId; }

private:
    int m_newConnId;
};
