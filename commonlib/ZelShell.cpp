#include "commonlib/ZelShell.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

int ShellOpenFile(const TPath& fileName, const std::string& parameters, const TPath& folder)
{
    if (fileName.empty() || !SafeFileExists(fileName))
        return kShellOpenNoFile;
    const QFileInfo file(PathToQString(fileName));
    if (!file.isExecutable())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kShellOpenDone
                                                                                       : kShellOpenFailed;
    const QFileInfo workFolder(PathToQString(folder));
    const QString workingDirectory = !folder.empty() && workFolder.isDir() ? workFolder.absoluteFilePath()
                                                                           : file.absolutePath();
    return QProcess::startDetached(file.absoluteFilePath(), QProcess::splitCommand(QString::fromUtf8(parameters)),
                                   workingDirectory)
        ? kShellOpenDone
        : kShellOpenFailed;
}
