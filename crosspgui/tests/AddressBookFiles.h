#pragma once

#include "crosspgui/tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The golden address-book files (made by data/addressbook/make-golden.py
// with tools other than the monitor's code) and a folder to copy them to.
inline QString goldenPath(const QString& name)
{
    return QStringLiteral(CROSSPGUI_TEST_DATA "/addressbook/") + name;
}

class BookFolder {
public:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // A copy of a golden file under the given name.
    QString copy(const QString& golden, const QString& name)
    {
        const QString target = path(name);
        QFile::remove(target);
        QFile::copy(goldenPath(golden), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

private:
    QTemporaryDir folder;
};
