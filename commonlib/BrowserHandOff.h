#pragma once

// The one hand-off of a page or an address to the desktop: every program of
// the suite opens a web address, a local page or a file in the user's
// browser (or the desktop's program for it) through here, so that an opener
// that is missing or fails is always seen and said, with the address.

#include <QString>

#include <functional>

class QObject;

// Hands the address (a web address, a "file:" address or a local path) to the
// desktop's opener of links ("xdg-open" on the search path), started as the
// companion programs are, and reads how it ends: failed runs, while context
// lives, when there is no opener, it cannot start or it ends with a non-zero
// status (as it does when no browser came up).
void HandToBrowser(const QString& address, QObject* context, std::function<void()> failed);
