#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

// Event ReadyRead: an answer of the connection is ready to be taken.
class SocketReadyReadEvent : public CustomSocketEvent
{
public:
    explicit SocketReadyReadEvent(int connId)
        : CustomSocketEvent(ReadyRead, connId)
    {
    }
};
