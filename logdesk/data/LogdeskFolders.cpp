/*
 * Builds the program's set of folder paths once and gives each caller the same object, and
 * separately makes a documents folder ready on request, creating it at each call if it is missing.
 */
#include "logdesk/data/LogdeskFolders.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QStandardPaths>
#include <stdexcept>

namespace {

TLogdeskFolders ComputeFolders()
{
    const TPath user = GetUserAppDataPath("");
    const TPath common = GetCommonAppDataPath("");
    return TLogdeskFolders{
        user / "DownloadedFiles/",
        common / "Collector_tmp/File4DB/",
        GetCommonAppDataPath("LogCollRel"),
        GetCommonAppDataPath("servAutoReport"),
        user / "Work/",
        user / "rcvdcliproto/",
    };
}

} // namespace

const TLogdeskFolders& LogdeskFolders()
{
    // The local static is initialised once even when threads arrive together. If ComputeFolders
    // throws, it stays uninitialised and the next call tries again.
    static const TLogdeskFolders folders = ComputeFolders();
    return folders;
}

TPath GetDocumentsFolder(const TPath& subFolder)
{
    const TPath documents = QStringToPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    TPath folder = documents.empty() ? GetCommonAppDataPath("Documents") : documents / "";
    if (!subFolder.empty())
        folder = folder / subFolder / "";
    if (!EnsureDirectory(folder))
        throw std::runtime_error("Cannot create " + PathToAnsi(folder));
    return folder;
}
