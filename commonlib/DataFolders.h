#pragma once

// The suite's data folders: the parents of the running program's own
// per-user and all-users data folders, and the suite level of the per-user
// data folder that the console, the log analyser and the monitor share
// whatever their own version ("Tavrik/Helm/9.1"). All end with "/".

#include "commonlib/FileSystemName.h"

#include <string_view>

// The version that names the suite level.
inline constexpr std::string_view kSuiteLevelVersion = "9.1";

// Throws std::runtime_error when the folder cannot be created.
TPath SuiteUserDataFolder();
TPath SuiteCommonDataFolder();
TPath SuiteLevelDataFolder();
