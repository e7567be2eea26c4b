#pragma once

// The suite holds file names as 8-bit text; the disk has them in UTF-8. A
// name as the suite holds it, in the bytes the disk has, for the Latin-1
// letters tests put in names.

#include <QString>

#include <string>

inline std::string DiskName(const std::string& name)
{
    return QString::fromLatin1(name).toUtf8().toStdString();
}
