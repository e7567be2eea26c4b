#pragma once

// The suite's data folders: the parents of the running program's own
// per-user and all-users data folders, shared by the console, the log
// analyser and the monitor. Both end with "/".

#include <string>

// Throws std::runtime_error when the folder cannot be created.
std::string SuiteUserDataFolder();
std::string SuiteCommonDataFolder();
