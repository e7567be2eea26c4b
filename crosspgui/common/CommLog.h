#pragma once

#include <QString>

// The communication debug log: every command sent, answer read and session
// banner, written to the application debug log while its flag file
// "<data folder>/<log base name>.dbg" exists (tested before every line).
// Secrets are masked in commands and answers. Safe from any thread.
class CommLog
{
public:
    static void openCommLog(int programKind, const QString& programVersion);
    static void closeCommLog();
    static bool isCommLogActive();

    // One line in the direction write, read or other (banners); true when a
    // line was written.
    static bool logWrite(const QString& connId, const QString& text, const QString& login, const QString& peer);
    static bool logRead(const QString& connId, const QString& text, const QString& login, const QString& peer);
    static bool logOther(const QString& connId, const QString& text, const QString& login, const QString& peer);

    // A trace line of the program itself (no connection): written only while
    // the log is active, never to the console.
    static bool logDebug(const QString& text);

    // The flag file's path; empty while the log is not open.
    static QString flagFile();

private:
    enum Direction { Read = 0, Write = 1, Other = 2 };
    static bool writeLine(Direction direction, const QString& connId, const QString& text, const QString& login,
                          const QString& peer);
};
