#include "commonlib/TransferFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

TPath TransferFileBeside(const TPath& fileName)
{
    const QFileInfo target(PathToQString(fileName));
    QTemporaryFile file(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return QStringToPath(file.fileName());
}

bool TTransferFile::Settle(bool arrived, const TPath& fileName)
{
    if (settled_)
        return false;
    settled_ = true;
    std::error_code error;
    if (arrived) {
        std::filesystem::rename(path_.Bytes(), fileName.Bytes(), error);
        if (!error)
            return true;
    }
    std::filesystem::remove(path_.Bytes(), error);
    return false;
}
