#include "commonlib/TransferFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

std::string TransferFileBeside(const std::string& fileName)
{
    const QFileInfo target(AnsiToQString(fileName));
    QTemporaryFile file(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return QStringToAnsi(file.fileName());
}

bool TTransferFile::Settle(bool arrived, const std::string& fileName)
{
    if (settled_)
        return false;
    settled_ = true;
    std::error_code error;
    if (arrived) {
        std::filesystem::rename(FileSystemName(path_), FileSystemName(fileName), error);
        if (!error)
            return true;
    }
    std::filesystem::remove(FileSystemName(path_), error);
    return false;
}
