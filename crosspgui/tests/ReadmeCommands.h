#pragma once

#include "crosspgui/tests/TestFiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The command lines of the README's part on trying the monitor against the
// emulator: its indented lines that run a program.
inline QStringList readmeMonitorCommands(const QString& readme)
{
    const QStringList lines = QString::fromUtf8(readFile(readme)).split('\n');
    const int start = lines.indexOf(QRegularExpression("^\\*\\*The monitor\\*\\*.*"));
    QStringList commands;
    for (int i = start + 1;
         start >= 0 && i < lines.size() && !lines.at(i).startsWith('#') && !lines.at(i).startsWith("**"); ++i) {
        if (lines.at(i).startsWith("    ") && lines.at(i).contains("scripts/run.sh "))
            commands << lines.at(i).trimmed();
    }
    return commands;
}

// Reads the emulator program's standard error into banner until the banner
// ends (with the line of its logins): false when the program ended first or
// after 20 seconds.
inline bool readEmulatorBanner(QProcess& emulator, QByteArray& banner)
{
    const QDeadlineTimer deadline(20000);
    while (!banner.contains("logins: ")) {
        if (emulator.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        emulator.waitForReadyRead(100);
        banner += emulator.readAllStandardError();
    }
    return true;
}
