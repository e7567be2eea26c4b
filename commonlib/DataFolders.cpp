/*
 * The two parent folders come from stepping one level up from the program's own data folders; the
 * suite level folder is built on Qt's generic data location and created at each call if absent.
 */
#include "commonlib/DataFolders.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

TPath SuiteUserDataFolder()
{
    return GetUserAppDataPath(std::string()).Folder();
}

TPath SuiteCommonDataFolder()
{
    return GetCommonAppDataPath(std::string()).Folder();
}

TPath SuiteLevelDataFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QStringLiteral("%1/Tavrik/Helm/%2").arg(user, QLatin1String(kSuiteLevelVersion));
    // mkpath also succeeds when the folder exists already, so repeated calls are harmless.
    if (user.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("Cannot create " + PathToAnsi(QStringToPath(folder)));
    return QStringToPath(folder + "/");
}
