#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

// Results of ShellOpenFile: above 32 is success, as the shell counts.
constexpr int kShellOpenNoFile = -1;
constexpr int kShellOpenFailed = 0;
constexpr int kShellOpenDone = 33;

// Starts fileName with parameters when it is a program (in folder when that exists,
// else in the program's folder); opens any other file with the desktop's application
// for it. kShellOpenNoFile when fileName is empty or no such file exists. The
// parameters are a command line as the system takes it (file names as they are).
int ShellOpenFile(const TPath& fileName, const std::string& parameters, const TPath& folder);
