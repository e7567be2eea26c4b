#include "commonlib/ReadFileBytes.h"

#include "commonlib/AnsiText.h"

#include <QFile>

bool ReadFileBytes(const std::string& fileName, std::string& bytes)
{
    QFile file(AnsiToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    bytes.assign(content.constData(), static_cast<size_t>(content.size()));
    return true;
}
