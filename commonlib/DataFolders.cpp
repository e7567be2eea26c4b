#include "commonlib/DataFolders.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace {

std::string ParentFolder(const std::string& folder)
{
    const size_t last = folder.find_last_not_of('/');
    const size_t slash = folder.rfind('/', last);
    return slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

} // namespace

std::string SuiteUserDataFolder()
{
    return ParentFolder(GetUserAppDataPath(std::string()));
}

std::string SuiteCommonDataFolder()
{
    return ParentFolder(GetCommonAppDataPath(std::string()));
}

std::string SuiteLevelDataFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QStringLiteral("%1/Tavrik/Helm/%2").arg(user, QLatin1String(kSuiteLevelVersion));
    if (user.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("Cannot create " + PathToAnsi(QStringToPath(folder)));
    return QStringToPath(folder) + "/";
}
