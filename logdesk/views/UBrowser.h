#pragma once

// The log analyser's pages and addresses opened in the user's browser: handed
// to the desktop's opener (HandToBrowser, the suite's one hand-off); when no
// browser came up, a warning says so with the address to open.

class QUrl;

void OpenInBrowser(const QUrl& address);
