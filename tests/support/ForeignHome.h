#pragma once

// A fresh home for a program the test starts, named in letters that
// Windows-1252 lacks (Cyrillic, Polish, Greek, CJK) beside blanks, alone in a
// folder of its own so that a folder made beside it shows; with the
// environment that puts the program's settings and data in it.

#include "TavrikVersion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class ForeignHome {
public:
    ForeignHome()
        : home_(QDir(parent_.path()).filePath(QString::fromUtf8("Дмитрий Петров Łukasz Σοφία 王伟")))
    {
        for (const char* folder : {"/.config", "/.local/share", "/.cache", "/tmp"})
            QDir().mkpath(home_ + folder);
    }

    const QString& Path() const { return home_; }

    // The test's own environment but for the home and its folders.
    QProcessEnvironment Environment(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const
    {
        environment.insert("HOME", home_);
        environment.insert("XDG_CONFIG_HOME", home_ + "/.config");
        environment.insert("XDG_DATA_HOME", home_ + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home_ + "/.cache");
        environment.insert("TMPDIR", home_ + "/tmp");
        environment.insert("TAVRIK_TEST_HOME", home_);
        return environment;
    }

    // The program's own data folder (where its flag file of the debug log lies).
    QString DataFolder(const QString& program) const
    {
        return QStringLiteral("%1/.local/share/Tavrik/Helm/%2.%3/%4/")
            .arg(home_)
            .arg(TAVRIK_VERSION_MAJOR)
            .arg(TAVRIK_VERSION_MINOR)
            .arg(program);
    }

    // Switches the program's debug log on by its flag file.
    bool PutFlagFile(const QString& program) const
    {
        QDir().mkpath(DataFolder(program));
        QFile flag(DataFolder(program) + program + ".dbg");
        return flag.open(QIODevice::WriteOnly);
    }

    // The files under the home whose name is that (paths relative to the home).
    QStringList Found(const QString& name) const
    {
        QStringList found;
        QDirIterator it(home_, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(home_).relativeFilePath(it.next());
        return found;
    }

    // What stands beside the home: a program that lost the home's name made it.
    QStringList Beside() const
    {
        QStringList beside = QDir(parent_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        beside.removeAll(QDir(home_).dirName());
        return beside;
    }

private:
    QTemporaryDir parent_;
    QString home_;
};

} // namespace testsupport
