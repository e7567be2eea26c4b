#pragma once

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QString>

// A text log file whose size is bounded by rotation: once the file has
// reached its maximum size it is renamed to a numbered backup beside it
// (<base>_<n>.log) and writing goes on in a new file of the log's own name;
// when the numbers are used up the oldest backup is replaced. Usable from
// several threads: every step that touches the file holds the mutex.
class Log
{
public:
    // fileCount: the current file and the backups together (at least 3);
    // maximumSize: the rotation size in bytes (at least 1 MiB, at most 2 GiB - 1).
    Log(const QString& fileName, bool rotate, int fileCount, qint64 maximumSize);
    virtual ~Log();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    virtual void setFileName(const QString& name);
    // Appends the text and CR LF (Latin-1, other letters escaped); false when it cannot be written.
    virtual bool write(const QString& text);

    QString fileName() const;
    bool isOpen() const;

    static int backupIndex(const QFileInfo& info);

protected:
    bool ensureOpen();
    void close();
    bool rotateIfNeeded();

private:
    void rotate();

    QFile file;
    QString name;
    mutable QMutex mutex;
    bool rotating;
    int backupLimit;
    qint32 maximumSize;
};
