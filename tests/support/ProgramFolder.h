#pragma once

// Programs of this build in a folder of their own, so that the files beside
// them ("tavrik.ca", plug-ins) are the test's alone: hard links on the build's
// file system, copies elsewhere.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

// A program or plug-in of this build, beside the running test program.
inline QString BuiltProgram(const QString& name)
{
    return QFileInfo("/proc/self/exe").canonicalPath() + "/" + name;
}

class ProgramFolder {
public:
    // name: the start of the folder's name (a user's folder may hold blanks, "é" and letters outside Windows-1252).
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

// Runs the one test of the running test program from a copy of the program
// in a folder whose name holds blanks, "é" and letters outside Windows-1252, with the named files of the
// program folder beside it (the plug-ins it loads from its own folder); what
// it said, and an empty text when it ran and passed.
inline QString FailureFromAnAccentedFolder(const QString& test, const QStringList& beside = {})
{
    ProgramFolder folder(QStringLiteral("programmes de José Дмитрий Łódź 王"));
    const QString program = folder.add(QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).fileName());
    for (const QString& name : beside)
        folder.add(name);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, {"--gtest_filter=" + test});
    if (!run.waitForFinished(120000))
        return program + QStringLiteral(" did not end: ") + run.errorString();
    const QString said = QString::fromLocal8Bit(run.readAll());
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && said.contains("[  PASSED  ] 1 test.")
               ? QString()
               : said;
}
