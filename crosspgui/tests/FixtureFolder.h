#pragma once

#include "tests/appliance/ApplianceEmulator.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

// A folder of the emulator's shipped fixtures (those named in except left
// out), for tests that answer some commands with answers of their own.
inline bool copyShippedFixtures(const QString& folder, const QStringList& except = {})
{
    const QDir shipped(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()));
    for (const QString& name : shipped.entryList(QDir::Files)) {
        if (!except.contains(name) && !QFile::copy(shipped.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

// A fixture file answering command with body (its lines, each ending with a
// line feed) between the opening and the closing status lines.
inline bool writeFixture(const QString& folder, const QString& name, const char* command, const char* body)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly)
        && file.write(QByteArray("command: ") + command + "\n101 code=00000000 msg=\"Begin\"\n" + body
                      + ".\n100 code=00000000 msg=\"Ok\"\n")
        > 0;
}
