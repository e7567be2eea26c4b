/*
 * Starts programs or opens documents and links, and offers named mutexes that are built on lock
 * files. The string forms of the launch split their parameters and end in the overload that takes
 * an argument list, which decides between running and opening and then does the waiting. A process
 * object is owned by that call until the wait is given up; after that the application object owns
 * it until the program ends. The mutex functions share only the mapping from a name to a file
 * path, so they agree as long as mutexFile gives the same path for the same name.
 */
#include "compo/ZelProcess.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"
#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A started program outlives the wait: it is freed when it ends.
void releaseWhenEnded(QProcess* process)
{
    // Destroying a QProcess kills a program that is still running, so the object must live on
    // after the caller has returned. deleteLater frees it once the event loop runs after the end.
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

// The lock file of a mutex name, inside the user's runtime folder whatever the name holds.
QString mutexFile(const std::string& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the temporary folder takes its place.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    // Lower-casing comes before hashing, so "Book" and "BOOK" share one file. The hex digest has a
    // fixed length and no path separators, whatever the name contains.
    const QByteArray digest
        = QCryptographicHash::hash(QByteArray::fromStdString(LowerCaseStr(name)), QCryptographicHash::Sha256).toHex();
    return folder + "/tavrik-mutex-" + QString::fromLatin1(digest) + ".lock";
}

} // namespace

uint8_t ShellExecuteAndWait(QWidget*, const std::string& file, const std::string& parameters, uint16_t waitSeconds)
{
    return ExecuteFile(file, parameters, waitSeconds);
}

uint8_t ExecuteFile(const std::string& file, const std::string& parameters, uint16_t waitSeconds)
{
    // Quotes hold words together: -a "b c" becomes the two arguments -a and b c.
    std::vector<std::string> arguments;
    // Each argument in the system's bytes, as a program takes it.
    for (const QString& argument : QProcess::splitCommand(AnsiToQString(parameters)))
        arguments.push_back(QFile::encodeName(argument).toStdString());
    return ExecuteFile(file, arguments, waitSeconds);
}

uint8_t ExecuteFile(const std::string& file, const std::vector<std::string>& arguments, uint16_t waitSeconds)
{
    const QString path = PathToQString(TPath(file));   // a file's name as the disk has it, or an address
    const QFileInfo info(path);
    if (path.trimmed().isEmpty())
        return kExecuteLaunchFailed;
    // A folder, a plain document and an address all go to the desktop. An existing path becomes a
    // file URL, and other text is read as a URL. There is no process to watch here, so the wait
    // limit has no effect.
    if (!info.isFile() || !info.isExecutable()) {
        const QUrl url = info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl(path);
        return QDesktopServices::openUrl(url) ? kExecuteNotAwaited : kExecuteLaunchFailed;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(info.absoluteFilePath());
    QStringList list;
    for (const std::string& argument : arguments)
        list << PathToQString(TPath(argument));   // the disk's names, as a command line takes them
    process->setArguments(list);
    process->setWorkingDirectory(info.absolutePath());
    process->start();
    if (!process->waitForStarted())
        return kExecuteLaunchFailed;
    if (waitSeconds == 0) {
        // release() gives up ownership; otherwise the unique_ptr would destroy the process on
        // return and kill the program.
        releaseWhenEnded(process.release());
        return kExecuteNotAwaited;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // Waits in slices of up to 200 ms and checks the limit between them, so the wait can run over
    // by about one slice. A limit of 5 ends the loop after 5000 ms, and kExecuteWaitForever skips
    // the time check.
    while (process->state() != QProcess::NotRunning
        && (waitSeconds == kExecuteWaitForever || elapsed.elapsed() < qint64(waitSeconds) * 1000))
        process->waitForFinished(200);
    if (process->state() == QProcess::NotRunning)
        return kExecuteEnded;
    releaseWhenEnded(process.release());
    return kExecuteStillRunning;
}

TMutexHandle CreateNamedMutex(const std::string& name)
{
    const platform::FileLockResult lock = platform::lockFile(QFile::encodeName(mutexFile(name)).constData());
    // The handle is the descriptor of the locked file, which ReleaseNamedMutex needs to unlock it.
    return lock.locked() ? lock.descriptor : 0;
}

bool IsNamedMutexInUse(const std::string& name)
{
    return platform::fileLocked(QFile::encodeName(mutexFile(name)).constData());
}

void ReleaseNamedMutex(TMutexHandle handle)
{
    // The 0 of a failed CreateNamedMutex is ignored, so callers may pass it on unchecked.
    if (handle > 0)
        platform::unlockFile(static_cast<int>(handle));
}
