#include "crosspgui/common/Log.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <limits>

namespace {

constexpr qint64 MinimumSize = 1048576;

// The line in Latin-1, read back whole: a letter Latin-1 lacks is written as
// "\uXXXX" ("\UXXXXXXXX" beyond the 16-bit plane, hexadecimal), and a
// backslash that would start such an escape or stand before another one is
// written twice.
QByteArray latin1Line(const QString& line)
{
    const QList<uint> letters = line.toUcs4();
    QByteArray bytes;
    bytes.reserve(line.size());
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const uint letter = letters[i];
        if (letter == '\\') {
            const uint next = i + 1 < letters.size() ? letters[i + 1] : 0;
            bytes += next == 'u' || next == 'U' || next == '\\' || next > 0xFF ? "\\\\" : "\\";
        } else if (letter <= 0xFF) {
            bytes += static_cast<char>(letter);
        } else {
            const int digits = letter > 0xFFFF ? 8 : 4;
            bytes += (digits == 8 ? "\\U" : "\\u") + QByteArray::number(letter, 16).toUpper().rightJustified(digits, '0');
        }
    }
    return bytes;
}

} // namespace

Log::Log(const QString& fileName, bool rotate, int fileCount, qint64 maximumSize)
    : rotating(rotate)
{
    Log::setFileName(fileName);
    backupLimit = fileCount < 3 ? 2 : fileCount - 1;
    this->maximumSize = static_cast<qint32>(
        qBound(MinimumSize, maximumSize, qint64(std::numeric_limits<qint32>::max())));
}

Log::~Log()
{
    close();
}

void Log::setFileName(const QString& newName)
{
    {
        QMutexLocker lock(&mutex);
        if (newName == name) // a null and an empty name are equal
            return;
    }
    close();
    QString folder;
    {
        QMutexLocker lock(&mutex);
        name = newName;
        if (!name.isEmpty())
            folder = QFileInfo(name).absolutePath();
    }
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
}

QString Log::fileName() const
{
    QMutexLocker lock(&mutex);
    return name;
}

bool Log::write(const QString& text)
{
    if (!ensureOpen())
        return false;
    if (rotateIfNeeded() && !ensureOpen())
        return false;
    QMutexLocker lock(&mutex);
    const QByteArray line = latin1Line(QStringLiteral("%1%2").arg(text, QStringLiteral("\r\n")));
    if (file.write(line) == -1)
        return false;
    file.flush();
    return true;
}

bool Log::isOpen() const
{
    QMutexLocker lock(&mutex);
    return file.isOpen();
}

bool Log::ensureOpen()
{
    QMutexLocker lock(&mutex);
    if (file.isOpen())
        return true;
    if (name.isEmpty())
        return false;
    file.setFileName(name);
    // Logs may hold what the user must not share with everyone: owner only.
    return file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Log::close()
{
    QMutexLocker lock(&mutex);
    if (file.isOpen())
        file.close();
}

bool Log::rotateIfNeeded()
{
    if (!ensureOpen())
        return false;
    QMutexLocker lock(&mutex);
    if (!rotating || file.size() < maximumSize)
        return false;
    rotate();
    return true;
}

void Log::rotate()
{
    const QFileInfo info(name);
    const QDir folder = info.absoluteDir();
    const QString base = info.baseName();
    const QFileInfoList backups =
        folder.entryInfoList({QStringLiteral("%1_*.%2").arg(base, info.completeSuffix())}, QDir::Files,
                             QDir::Unsorted);

    // The oldest backup is the one with the earliest modification time; among
    // equal times the later one in the list. Backups dated in the future
    // compete like the others, so a full set always yields one to reuse.
    QString oldest;
    QDateTime oldestTime;
    int highest = 0;
    for (const QFileInfo& backup : backups) {
        const QDateTime modified = backup.lastModified();
        if (oldest.isEmpty() || modified <= oldestTime) {
            oldest = backup.absoluteFilePath();
            oldestTime = modified;
        }
        highest = qMax(highest, backupIndex(backup));
    }

    if (highest >= backupLimit) {
        QFile::remove(oldest);
        file.rename(oldest);
    } else {
        file.rename(QDir::toNativeSeparators(
            QStringLiteral("%1/%2_%3.log").arg(folder.absolutePath(), base, QString::number(highest + 1))));
    }
    file.close();
}

int Log::backupIndex(const QFileInfo& info)
{
    const QString base = info.baseName();
    const qsizetype underscore = base.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return 0;
    bool ok = false;
    const int index = base.mid(underscore + 1).toInt(&ok, 10);
    return ok ? index : 0;
}
