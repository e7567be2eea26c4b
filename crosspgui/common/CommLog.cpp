/*
 * Writes the traffic of the connections as masked, time-stamped lines to the application log.
 * openCommLog() creates that log and derives the flag file's path from its name; an empty path
 * means closed. Each line passes through writeLine(), which needs the log open, level 1 on and the
 * flag file on disk, so logging can be switched while the program runs by creating or deleting
 * that file.
 */
#include "crosspgui/common/CommLog.h"

#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/CommandMasking.h"
#include "crosspgui/common/Paths.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Guards flagPath. openCommLog() takes the lock of ApplicationDebug while holding this one, so the
// two must not be taken in the opposite order.
QMutex flagMutex;
QString flagPath;

QString currentFlagPath()
{
    QMutexLocker lock(&flagMutex);
    return flagPath;
}

} // namespace

void CommLog::openCommLog(int programKind, const QString& programVersion)
{
    QMutexLocker lock(&flagMutex);
    // Already open: the first call's path stays until closeCommLog().
    if (!flagPath.isEmpty())
        return;
    // Must come before the path is built, since fileName() is empty without an instance.
    ApplicationDebug::createInstance(programKind, programVersion);
    flagPath = QDir::toNativeSeparators(QStringLiteral("%1/%2.dbg").arg(
        Paths::dataDirectory(programKind, programVersion), QFileInfo(ApplicationDebug::fileName()).baseName()));
}

void CommLog::closeCommLog()
{
    {
        QMutexLocker lock(&flagMutex);
        // Cleared before the log goes, so new lines stop here; one already past the check finds no
        // instance and is dropped by ApplicationDebug::log().
        flagPath.clear();
    }
    ApplicationDebug::destroyInstance();
}

QString CommLog::flagFile()
{
    return currentFlagPath();
}

bool CommLog::isCommLogActive()
{
    // The flag file last: a look on disk for every line costs a connection's
    // thread more than the line itself.
    const QString path = currentFlagPath();
    return !path.isEmpty() && ApplicationDebug::isEnabled(1) && QFileInfo::exists(path);
}

bool CommLog::logWrite(const QString& connId, const QString& text, const QString& login, const QString& peer)
{
    return writeLine(Write, connId, text, login, peer);
}

bool CommLog::logRead(const QString& connId, const QString& text, const QString& login, const QString& peer)
{
    return writeLine(Read, connId, text, login, peer);
}

bool CommLog::logOther(const QString& connId, const QString& text, const QString& login, const QString& peer)
{
    return writeLine(Other, connId, text, login, peer);
}

// Takes the text as it is, without masking, so callers must not pass secrets.
bool CommLog::logDebug(const QString& text)
{
    return isCommLogActive() && ApplicationDebug::log(text);
}

bool CommLog::writeLine(Direction direction, const QString& connId, const QString& text, const QString& login,
                        const QString& peer)
{
    // Tells a log that was not opened, which is warned about on the console, from one that is
    // merely switched off, which is silent.
    if (currentFlagPath().isEmpty()) {
        qWarning("CommLog not initialized!");
        return false;
    }
    if (!isCommLogActive())
        return false;
    // Commands are masked by their prefix; answers and banners by their keys.
    const QString masked = direction == Write ? maskAnswerSecrets(maskSecrets(text)) : maskAnswerSecrets(text);
    // These three tables are indexed by Direction, so their order must follow Read, Write, Other.
    static const char* const Open[] = {"<r>", "<w>", ""};
    static const char* const Close[] = {"</r>", "</w>", ""};
    static const char* const Words[] = {"read", "write", ""};
    // Connection 7 of login bob at host gives "[7:bob@host] ", then the time with milliseconds,
    // the direction's word and the masked text.
    const QString line = QLatin1String(Open[direction]) + QLatin1Char('[') + connId + QLatin1Char(':') + login +
                         QLatin1Char('@') + peer + QLatin1String("] ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz")) +
                         QLatin1String(": ") + QLatin1String(Words[direction]) + QLatin1Char(' ') + masked +
                         QLatin1String(Close[direction]);
    return ApplicationDebug::log(line);
}
