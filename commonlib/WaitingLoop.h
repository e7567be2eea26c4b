#pragma once

class QWidget;

// Runs the events that are pending (timers, paints, queued calls) while a long
// operation waits, without the user's input: clicks, keys and close requests
// are dropped, except those for the allowed window (a wait window's Cancel
// button), so nothing the operation works on can be closed under it.
void ProcessPendingEvents(const QWidget* allowed = nullptr);
