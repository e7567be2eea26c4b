/*
 * Names the log file after the running program and writes time-stamped lines to it through the
 * base Log.
 */
#include "crosspgui/common/ApplicationLog.h"

#include "crosspgui/common/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

ApplicationLog::ApplicationLog(int programKind, const QString& programVersion)
    : Log(QString(), true, 100, 1048576)
{
    // Set here because the base is built with an empty name. baseName() cuts at the first dot, so
    // "monitor.exe" logs to "monitor.log".
    setFileName(QDir::toNativeSeparators(
        QStringLiteral("%1/%2.log")
            .arg(Paths::logDirectory(programKind, programVersion),
                 QFileInfo(QCoreApplication::applicationFilePath()).baseName())));
}

bool ApplicationLog::log(const QString& text)
{
    if (!(levels & 1))
        return false;
    return write(QStringLiteral("%1: %2").arg(QDateTime::currentDateTime().toString(Qt::ISODate), text));
}
