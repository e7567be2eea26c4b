#pragma once

// The console's start, in order: the windows of the views, the selection's
// commands and the task windows registered, the security library on the
// certificate authority beside the program, the data folder, the splash, the
// translations, the settings and the command line, the two core modules, the
// main window, the message loop, and what is to run after it.

#include "commonlib/FileSystemName.h"

#include <functional>
#include <string>

class TforMain;

struct TCockpitStart {
    // The folder whose "tavrik.ca" the appliances' certificates are checked
    // against; empty: the running program's folder.
    TPath AuthorityFolder;
    // The folder of the installed help pages; empty: "Documents/Help" beside
    // the running program.
    TPath HelpFolder;
    // The message loop while the main window is up, its result the exit
    // code; none: the application's.
    std::function<int(TforMain& main)> Run;
};

// The start in the application object that exists; the process's exit code.
// A refused certificate authority stops it before any window, its message in
// a box and on the standard error.
int StartCockpit(const TCockpitStart& start = {});

// The program: "--help", the application object, then StartCockpit.
int RunCockpit(int argc, char** argv);
