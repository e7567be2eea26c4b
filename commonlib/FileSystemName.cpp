#include "commonlib/FileSystemName.h"

#include "commonlib/AnsiText.h"

#include <QFile>

std::string FileSystemName(const std::string& fileName)
{
    return QFile::encodeName(AnsiToQString(fileName)).toStdString();
}
