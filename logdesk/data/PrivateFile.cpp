/*
 * Writes through a QSaveFile, whose commit puts the new content in place only after the writing
 * steps have succeeded.
 */
#include "logdesk/data/PrivateFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QSaveFile>
#include <QString>
#include <sys/stat.h>

bool WritePrivateFile(const TPath& path, const std::string& bytes)
{
    QSaveFile file(PathToQString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The mode is narrowed while the file is still empty, so no bytes are ever written under wider
    // permissions.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
