#pragma once

#include <QString>

// Per-user folders of the desktop (XDG data and documents folders; below the
// home of the password database when $HOME is unusable), and the folder of
// installed programs (empty when it does not exist).
QString appDataFolder();
QString localAppDataFolder();
QString documentsFolder();
QString programFilesFolder();

// The folders the monitor writes to: <base>/Tavrik/<program folder>, where
// the program folder depends on the program kind (1 the monitor, 0 the suite
// level). A base folder that the desktop cannot name is replaced by the
// user's home folder, so no result starts at the file-system root.
namespace Paths {

QString programFolder(int kind, const QString& version);

QString appDataBase();
QString localAppDataBase();
QString documentsBase();

QString dataDirectory(int kind, const QString& version);
QString localDataDirectory(int kind, const QString& version);
QString documentsProgramDirectory(int kind, const QString& version);
QString documentsDirectory(int kind, const QString& version);
QString logDirectory(int kind, const QString& version);

// Creates the data folder and the local data folder with their parents; a
// folder that cannot be created is missing afterwards.
void createDirectories(int kind, const QString& version);

} // namespace Paths
