#pragma once

// The console's start, in order: the security library on the certificate
// authority beside the program, the data folder, the splash, the
// translations, the settings and the command line, the two core modules,
// the main window, the message loop, and what is to run after it.

// The process's exit code.
int RunCockpit(int argc, char** argv);
