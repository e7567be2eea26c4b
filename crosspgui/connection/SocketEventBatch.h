#pragma once

#include "crosspgui/connection/CustomSocketEvent.h"

#include <memory>
#include <vector>

// What one turn of the communication thread has for the dispatcher, in the
// order it came, posted together: the user interface wakes once per turn,
// not once per event.
class SocketEventBatch : public QEvent
{
public:
    static constexpr int Type = 1009;

    explicit SocketEventBatch(std::vector<std::unique_ptr<CustomSocketEvent>> events)
        : QEvent(QEvent::Type(Type))
        , m_events(std::move(events))
    {
    }
    std::vector<std::unique_ptr<CustomSocketEvent>>& events() { return m_events; }

private:
    std::vector<std::unique_ptr<CustomSocketEvent>> m_events;
};
