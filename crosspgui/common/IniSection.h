#pragma once

#include <QString>
#include <QStringList>

// One section of an IniFile: its non-blank lines (trimmed, in text order),
// its name as written in the header and the header's comment.
struct IniSection
{
    QStringList lines;
    QString name;
    QString comment;
};
