#pragma once

// Runs the module test host of the program folder and keeps what it printed.

#include "platform/ModulePath.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct TRun {
    int ExitCode = -1;
    QString Out;
    QByteArray Bytes; // what it printed, as printed
};

inline TRun RunModHost(const QStringList& arguments)
{
    QProcess process;
    process.start(QFile::decodeName(platform::programPath().Folder().c_str()) + "modhost", arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    TRun run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Bytes = process.readAllStandardOutput();
    run.Out = QString::fromLocal8Bit(run.Bytes);
    return run;
}
