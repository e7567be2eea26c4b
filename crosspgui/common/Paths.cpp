#include "crosspgui/common/Paths.h"

#include "crosspgui/common/StartupTables.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString ProgramFilesPath = QStringLiteral("/usr/bin");

// Without a home folder the desktop's folders would be derived from the root.
bool homeIsUsable()
{
    const QString home = QDir::homePath();
    return !home.isEmpty() && !QDir(home).isRoot();
}

// The user's home folder: $HOME, else the home of the password database,
// else (an account without a home) the temporary folder; never the root.
QString userHome()
{
    if (homeIsUsable())
        return QDir::homePath();
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        const QString dir = QString::fromLocal8Bit(entry->pw_dir);
        if (!dir.isEmpty() && !QDir(dir).isRoot())
            return dir;
    }
    return QDir::tempPath();
}

// A desktop folder; when $HOME is unusable, the same folder below the home of
// the password database.
QString desktopFolder(QStandardPaths::StandardLocation location, const char* belowHome)
{
    if (homeIsUsable())
        return QStandardPaths::writableLocation(location);
    return userHome() + QLatin1String(belowHome);
}

// An unknown desktop folder is replaced by the home folder.
QString baseFolder(const QString& desktop)
{
    return desktop.isEmpty() ? userHome() : desktop;
}

QString join(const QString& a, const QString& b)
{
    return QDir::toNativeSeparators(QStringLiteral("%1/%2").arg(a, b));
}

} // namespace

QString appDataFolder()
{
    return desktopFolder(QStandardPaths::GenericDataLocation, "/.local/share");
}

// The machine-side folder of this desktop is the same XDG data folder.
QString localAppDataFolder()
{
    return appDataFolder();
}

QString documentsFolder()
{
    return desktopFolder(QStandardPaths::DocumentsLocation, "/Documents");
}

QString programFilesFolder()
{
    return QFileInfo(ProgramFilesPath).isDir() ? ProgramFilesPath : QString();
}

namespace Paths {

QString programFolder(int kind, const QString& version)
{
    const QString suite = QString::fromLatin1(StartupTables::SuiteFolder);
    switch (kind) {
    case 0:
        return QStringLiteral("%1/%2").arg(suite, version);
    case 1:
        return QStringLiteral("%1/%2/%3").arg(suite, version, QString::fromLatin1(StartupTables::MonitorFolder));
    default:
        return QString();
    }
}

QString appDataBase()
{
    return join(baseFolder(appDataFolder()), QString::fromLatin1(StartupTables::MakerFolder));
}

QString localAppDataBase()
{
    return join(baseFolder(localAppDataFolder()),
                QStringLiteral("%1/%2").arg(QString::fromLatin1(StartupTables::LocalTempFolder),
                                            QString::fromLatin1(StartupTables::MakerFolder)));
}

QString documentsBase()
{
    return join(baseFolder(documentsFolder()), QString::fromLatin1(StartupTables::MakerFolder));
}

QString dataDirectory(int kind, const QString& version)
{
    return join(appDataBase(), programFolder(kind, version));
}

QString localDataDirectory(int kind, const QString& version)
{
    return join(localAppDataBase(), programFolder(kind, version));
}

QString documentsProgramDirectory(int kind, const QString& version)
{
    return join(documentsBase(), programFolder(kind, version));
}

QString documentsDirectory(int kind, const QString& version)
{
    return join(documentsProgramDirectory(kind, version), QString::fromLatin1(StartupTables::ReportsFolder));
}

QString logDirectory(int kind, const QString& version)
{
    return join(dataDirectory(kind, version), QString::fromLatin1(StartupTables::LogsFolder));
}

void createDirectories(int kind, const QString& version)
{
    QDir().mkpath(dataDirectory(kind, version));
    QDir().mkpath(localDataDirectory(kind, version));
}

} // namespace Paths
