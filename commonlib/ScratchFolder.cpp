/*
 * Makes a temporary folder for the running process and sweeps away those of processes that are
 * gone. The constructor sweeps first, then has QTemporaryDir make a folder named by prefix,
 * process number and random ending; the sweep reads the number back from that name.
 */
#include "commonlib/ScratchFolder.h"

#include "platform/ProcessAlive.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("tavrik-scratch-");

} // namespace

TScratchFolder::TScratchFolder()
{
    RemoveStaleScratchFolders();
    dir_ = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(kPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
}

TScratchFolder::~TScratchFolder() = default;

bool TScratchFolder::isValid() const
{
    return dir_->isValid();
}

QString TScratchFolder::path() const
{
    return dir_->path();
}

QString TScratchFolder::filePath(const QString& name) const
{
    return dir_->filePath(name);
}

void RemoveStaleScratchFolders()
{
    const QDir temp(QDir::tempPath());
    for (const QFileInfo& entry : temp.entryInfoList({kPrefix + QStringLiteral("*-*")}, QDir::Dirs | QDir::Hidden)) {
        // The name alone does not show whose entry it is, so links and other users' folders are
        // passed over.
        if (entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        bool number = false;
        // For "tavrik-scratch-1234-AbCdEf" this gives 1234; a name without a number there is left
        // alone.
        const qint64 process = entry.fileName().mid(kPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
        // A folder that cannot be removed now stays for the next sweep.
        if (number && process > 0 && !platform::processAlive(static_cast<pid_t>(process)))
            QDir(entry.filePath()).removeRecursively();
    }
}
