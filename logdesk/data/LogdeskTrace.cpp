/*
 * Appends text lines to one trace file whose path is worked out anew for each operation, so no
 * handle or path is kept between calls. TraceWhenActive checks the configuration, then stamps the
 * text and passes it to AppendTraceLine.
 */
#include "logdesk/data/LogdeskTrace.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "platform/WriteAll.h"

#include <QDateTime>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

TPath TraceFilePath()
{
    const QString program = QFileInfo(PathToQString(GetProgramFileName())).completeBaseName();
    return GetUserAppDataPath("") / "log" / QStringToPath(program + ".tra");
}

bool AppendTraceLine(const std::string& text)
{
    const TPath path = TraceFilePath();
    if (!EnsureDirectory(path.Folder()))
        return false;
    // O_APPEND puts each write at the current end of the file, even when another process has added
    // lines since.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = platform::writeAll(fd, text + "\r\n");
    ::close(fd);
    return written;
}

bool EmptyTraceFile()
{
    const TPath path = TraceFilePath();
    // A missing file already counts as emptied, so deletion is tried only when there is one.
    return !SafeFileExists(path) || DeleteFileForced(path);
}

std::string TraceDateTime()
{
    return QStringToAnsi(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

std::string TraceStamp()
{
    return QStringToAnsi(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz ")));
}

void TraceWhenActive(const TLogdeskConfiguration& configuration, const std::string& text)
{
    if (configuration.Read(TLogdeskFlag::TraceActived))
        AppendTraceLine(TraceStamp() + text);
}
