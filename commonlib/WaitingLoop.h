#pragma once

class QWidget;

// Runs the events that are pending (timers, paints, queued calls) while a long
// operation waits, without the user's input: clicks, keys and close requests
// are dropped, except those for the allowed window (a wait window's Cancel
// button) and for a modal window that one of the events opened (a message
// box that waits for its answer), so nothing the operation works on can be
// closed under it.
void ProcessPendingEvents(const QWidget* allowed = nullptr);
