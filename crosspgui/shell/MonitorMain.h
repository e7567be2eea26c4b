#pragma once

// The monitor's entry: one monitor per user, the version option, the
// configuration, the splash window, the main window and the event loop, then
// the teardown in its fixed order. Returns the process exit code.
int monitorMain(int& argc, char** argv);

// The teardown after the event loop, in its fixed order: the configuration
// (saved), the connection dispatcher, the cryptographic library, the
// data-source model, the knowledge-base links, the main window, the client
// registry, the address book, the application debug log, the data manager and
// the decoder thread.
void shutdownMonitor();
