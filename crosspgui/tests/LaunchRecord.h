#pragma once

#include <QFile>
#include <QStringList>
#include <QTest>

// What the launch recorder (tests/launch-recorder) wrote into the file once
// it ended, without its final "end"; what it had written after the wait
// when it did not end.
inline QStringList launchRecord(const QString& path, int waitMs = 10000)
{
    QStringList lines;
    const bool ended = QTest::qWaitFor(
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return !lines.isEmpty() && lines.last() == "end";
        },
        waitMs);
    if (ended)
        lines.removeLast();
    return lines;
}
