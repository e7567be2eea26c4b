#pragma once

#include <QUrl>

class QWidget;

// The monitor's pages and addresses opened in the user's browser: handed to
// the desktop's opener (HandToBrowser, the suite's one hand-off); when no
// browser came up, a warning over parent says so with the address to open.
void openInBrowser(const QUrl& address, QWidget* parent);
