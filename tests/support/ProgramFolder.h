#pragma once

// Programs of this build in a folder of their own, so that the files beside
// them ("tavrik.ca", plug-ins) are the test's alone: hard links on the build's
// file system, copies elsewhere.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// A program or plug-in of this build, beside the running test program.
inline QString BuiltProgram(const QString& name)
{
    return QFileInfo("/proc/self/exe").canonicalPath() + "/" + name;
}

class ProgramFolder {
public:
    // name: the start of the folder's name (a user's folder may hold "é" and blanks).
    explicit ProgramFolder(const QString& name = "program-folder")
        : dir(QFileInfo("/proc/self/exe").canonicalPath() + "/../" + name + "-XXXXXX")
    {
    }
    QString add(const QString& name)
    {
        const QString linked = dir.filePath(name);
        if (::link(QFile::encodeName(BuiltProgram(name)).constData(), QFile::encodeName(linked).constData()) != 0)
            QFile::copy(BuiltProgram(name), linked);
        return linked;
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};
