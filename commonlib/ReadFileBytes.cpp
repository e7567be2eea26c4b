/*
 * Loads a whole file into a byte string through QFile, and on failure can build a message from the
 * path and Qt's error text.
 */
#include "commonlib/ReadFileBytes.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>

bool ReadFileBytes(const TPath& fileName, std::string& bytes, std::string* error)
{
    QFile file(PathToQString(fileName));
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    // An empty file also gives empty content, so the error state decides; on failure bytes keeps
    // its former value.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = "Cannot read " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
        return false;
    }
    bytes.assign(content.constData(), static_cast<size_t>(content.size()));
    return true;
}
