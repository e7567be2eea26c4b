#pragma once

#include "commonlib/FileSystemName.h"

#include <string>

// The folders of the log analyser, each with a trailing "/". The user data
// folder is the user's data folder of the program (commonlib's
// GetUserAppDataPath), the common one that of all users (GetCommonAppDataPath).
struct TLogdeskFolders {
    TPath LocalLogCache;             // user data folder, "DownloadedFiles"
    TPath CollectorFilesForDatabase; // common data folder, "Collector_tmp/File4DB"
    TPath CollectorFolder;           // common data folder of "LogCollRel"
    TPath AutoReportFolder;          // common data folder of "servAutoReport"
    TPath WorkFolder;                // user data folder, "Work"
    TPath ReceivedFiles;             // user data folder, "rcvdcliproto"
};

// Computed (and the data folders created) at the first call; throws
// std::runtime_error when a data folder cannot be created.
const TLogdeskFolders& LogdeskFolders();

// The user's documents folder (the common data folder of "Documents" when the
// user has none),
// followed by the sub-folder when one is given, created when missing; with a
// trailing "/". Throws std::runtime_error when it cannot be created.
TPath GetDocumentsFolder(const TPath& subFolder = {});
