#pragma once

#include "crosspgui/tests/TestFiles.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// An archive of the entries (name, bytes) in turn, in place of the file.
inline void writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    TProjectArchive archive;
    for (const auto& [name, bytes] : entries)
        archive.Entries.push_back({ QStringToAnsi(name), bytes });
    archive.Write(QStringToPath(path));
}

// The names of the archive's entries in turn; none when it does not read.
inline QStringList archiveEntryNames(const QString& path)
{
    TProjectArchive archive;
    QStringList names;
    if (archive.Read(QStringToPath(path)))
        for (const TArchiveEntry& entry : archive.Entries)
            names << AnsiToQString(entry.Name);
    return names;
}

// The bytes of the archive's entry of that exact name.
inline QByteArray archiveEntry(const QString& path, const QString& name)
{
    TProjectArchive archive;
    EXPECT_TRUE(archive.Read(QStringToPath(path))) << path.toStdString();
    for (const TArchiveEntry& entry : archive.Entries)
        if (AnsiToQString(entry.Name) == name)
            return entry.Data;
    ADD_FAILURE() << "no entry " << name.toStdString();
    return QByteArray();
}
