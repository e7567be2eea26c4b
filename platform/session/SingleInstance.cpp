/*
 * Lets the first start of a program own a lock file and a local socket, and lets later starts pass
 * it one line of text. makeRuntimeFolder picks the folder for both; claim must take the lock
 * before listen opens the socket, since listen first removes whatever socket is there. On the
 * other side, sendMessage writes a line and waits for one byte, which take sends before it raises
 * the window and emits messageReceived. The folder made for a single start is remembered in a
 * process-wide string, so that the destructor can remove it.
 */
#include "platform/session/SingleInstance.h"

#include "platform/FileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A message is its UTF-8 text ended by a line feed; the receiver answers one
// byte once it has taken the message.
constexpr char MessageEnd = '\n';
constexpr char Acknowledge = '\x06';

// The folders that may hold the lock and the socket, in order; made: whether
// makeRuntimeFolder makes the folder when it is missing.
struct Candidate {
    QString folder;
    bool made;
};

QList<Candidate> Candidates()
{
    QList<Candidate> candidates;
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!named.isEmpty() && QDir::isAbsolutePath(named))
        candidates.push_back({QDir::cleanPath(named), false});
    // The temporary folder may be shared between users, so the user id keeps their names apart.
    candidates.push_back({QDir::tempPath() + QStringLiteral("/tavrik-runtime-%1").arg(getuid()), true});
    if (QDir::isAbsolutePath(QDir::homePath()) && QDir::homePath() != QDir::rootPath())
        candidates.push_back({QDir::homePath() + QStringLiteral("/.tavrik-runtime"), true});
    return candidates;
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder makeRuntimeFolder made for this process alone, if any: it goes with the instance in it.
QString& FreshFolder()
{
    static QString folder;
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent),
      folder_(folder),
      lockPath_(folder.isEmpty() ? QString() : folder + QLatin1Char('/') + key + QStringLiteral(".lock")),
      serverName_(folder + QLatin1Char('/') + key + QStringLiteral(".socket")),
      server_(new QLocalServer(this))
{
    // Set before listen, because the option decides the access rights the socket is created with.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receiveConnections);
}

SingleInstance::~SingleInstance()
{
    // The socket closes while the lock is still held: once the lock is free, a new start may put
    // its own socket at the same path, which a later close here could remove.
    server_->close();
    unlockFile(lock_);
    // The test for an empty folder_ matters: it would equal an unset FreshFolder(), and QDir of an
    // empty path is the current directory, which would then be removed with its contents.
    if (!folder_.isEmpty() && folder_ == FreshFolder() && QDir(folder_).removeRecursively())
        FreshFolder().clear();
}

bool SingleInstance::claim()
{
    if (lock_ >= 0)
        return true;
    if (lockPath_.isEmpty()) {
        lockError_ = tr("no folder of the user's own can hold it");
        return false;
    }
    const FileLockResult lock = lockFile(QFile::encodeName(lockPath_).constData());
    lock_ = lock.descriptor;
    running_ = lock.outcome == FileLockResult::HeldByAnother;
    // An error text is kept only for a real failure; when another instance holds the lock,
    // running_ alone tells it, and showLockFailure stays silent.
    lockError_ = lock.locked() || running_ ? QString() : SystemError(lock.error);
    return lock_ >= 0;
}

bool SingleInstance::listen()
{
    if (server_->isListening())
        return true;
    if (lock_ < 0)   // the socket is the lock holder's alone
        return false;
    // The lock is ours, so a socket left there is an ended instance's.
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

void SingleInstance::showLockFailure(const QString& title, const QString& product) const
{
    if (running_ || lockError_.isEmpty())
        return;
    const QString later = tr("A later start of %1 starts another one instead of bringing this window forward.").arg(product);
    const QString told = lockPath_.isEmpty() ? tr("The single-instance lock cannot be made (%1).").arg(lockError_)
                                             : tr("The single-instance lock %1 cannot be made (%2).").arg(lockPath_, lockError_);
    qWarning("%s %s", qPrintable(told), qPrintable(later));
    // The path stands alone on one line, blanks and dashes kept: a wrapped path reads as two.
    QString text = lockPath_.isEmpty()
        ? QStringLiteral("<p>%1</p>").arg(told.toHtmlEscaped())
        : QStringLiteral("<p>%1</p><p style=\"white-space:pre\">%2</p>")
              .arg(tr("The single-instance lock cannot be made (%1):").arg(lockError_).toHtmlEscaped(), lockPath_.toHtmlEscaped());
    text += QStringLiteral("<p>%1</p>").arg(later.toHtmlEscaped());
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    // The text is read as markup, which is why the path, the error and the product are escaped
    // above; a "<" or "&" in a folder name would otherwise garble them.
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QString SingleInstance::errorString() const
{
    if (lock_ < 0)
        return tr("the lock %1 is not held (%2)").arg(lockPath_, lockError_.isEmpty() ? tr("another instance holds it") : lockError_);
    return server_->errorString();
}

void SingleInstance::receiveConnections()
{
    // One signal may stand for several waiting connections, so all of them are fetched.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A message and its line end, no more: a peer that sends more without one is cut off (take).
        socket->setReadBufferSize(kMaxMessageBytes + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { take(socket); });
        take(socket); // the message may have come with the connection
    }
}

void SingleInstance::take(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        // The limit leaves the line end out: 4096 bytes without one may still be a whole message
        // whose end is on its way, while 4097 cannot be. The abort leads to disconnected, and
        // deleteLater frees the socket only afterwards, so the caller's pointer outlives this
        // call.
        if (socket->bytesAvailable() > kMaxMessageBytes)
            socket->abort();
        return;
    }
    const QString message = QString::fromUtf8(socket->readLine()).chopped(1);
    // Taken: the later start is answered at once, whatever the window and the
    // handlers of the message then do (a main window that takes its time to show).
    socket->write(&Acknowledge, 1);
    // Sends the byte now; left in the buffer, it would wait for the event loop, which a slow
    // handler of messageReceived holds up.
    socket->flush();
    if (activationWindow_) {
        // Clears the minimized flag alone, so a maximized window comes back maximized.
        activationWindow_->setWindowState(activationWindow_->windowState() & ~Qt::WindowMinimized);
        activationWindow_->raise();
        activationWindow_->activateWindow();
    }
    emit messageReceived(message);
}

bool SingleInstance::sendMessage(const QString& message, int timeoutMs) const
{
    // One deadline covers all the waits: of 2000 ms, a connection that took 500 leaves 1500 for
    // the writing and the answer together.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    // The message must hold no line feed of its own, since take ends it at the first one.
    socket.write(message.toUtf8() + MessageEnd);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    // The answer may already have come in during the wait for the write; waiting for new data
    // first would then run into the deadline.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Acknowledge;
}

void SingleInstance::setActivationWindow(QWidget* window)
{
    activationWindow_ = window;
}

bool SingleInstance::isClaimed(const QString& folder, const QString& key)
{
    // The path must be built exactly as the constructor builds lockPath_, or the two would look at
    // different locks.
    return fileLocked(QFile::encodeName(folder + QLatin1Char('/') + key + QStringLiteral(".lock")).constData());
}

QString SingleInstance::unfitRuntimeFolder(const QString& folder, const QString& key)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    // lstat looks at the link itself, where stat would report the folder it points to.
    if (::lstat(path.constData(), &info) != 0)
        return tr("cannot be looked at (%1)").arg(SystemError(errno));
    if (S_ISLNK(info.st_mode))
        return tr("is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return tr("is not a folder");
    if (info.st_uid != geteuid())
        return tr("belongs to another user");
    // Any right for group or others disqualifies the folder: 0700 passes, 0750 leaves 050 and
    // fails.
    if ((info.st_mode & 077) != 0)
        return tr("is open to other users");
    const qsizetype socketPath = QFile::encodeName(folder + QLatin1Char('/') + key + QStringLiteral(".socket")).size();
    // Equality fails too, because the terminating null needs a byte: with the 108 bytes of Linux,
    // a path may have at most 107.
    if (socketPath >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return tr("is too long a path for a local socket");
    return QString();
}

QString SingleInstance::runtimeFolder(const QString& key)
{
    for (const Candidate& candidate : Candidates()) {
        if (unfitRuntimeFolder(candidate.folder, key).isEmpty())
            return candidate.folder;
        // exists follows links and so is false for a dangling one. mkdir would find that name
        // taken and makeRuntimeFolder would pass it by, so the search goes on here as well.
        if (candidate.made && !QFileInfo::exists(candidate.folder) && !QFileInfo(candidate.folder).isSymLink())
            return QString();   // makeRuntimeFolder would make this one
    }
    return QString();
}

QString SingleInstance::makeRuntimeFolder(const QString& key)
{
    QStringList passed;
    const auto chosen = [&passed](const QString& folder, const QString& note) {
        if (!passed.isEmpty())
            qWarning("%s", qPrintable(tr("The runtime folder %1 is used%2: %3.").arg(folder, note, passed.join(QStringLiteral("; ")))));
        return folder;
    };
    for (const Candidate& candidate : Candidates()) {
        const QByteArray path = QFile::encodeName(candidate.folder);
        // A name already taken is no failure yet: what stands there, made just now or long ago,
        // has to pass unfitRuntimeFolder next.
        if (candidate.made && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
            passed << tr("%1 cannot be made (%2)").arg(candidate.folder, SystemError(errno));
            continue;
        }
        const QString unfit = unfitRuntimeFolder(candidate.folder, key);
        if (unfit.isEmpty())
            return chosen(candidate.folder, QString());
        passed << candidate.folder + QLatin1Char(' ') + unfit;
    }
    QByteArray fresh = QFile::encodeName(QStringLiteral("/tmp/tavrik-runtime-%1-XXXXXX").arg(getuid()));
    // mkdtemp writes the final name over the X's in this buffer and makes the folder with mode
    // 0700.
    if (::mkdtemp(fresh.data())) {
        FreshFolder() = QFile::decodeName(fresh);
        return chosen(FreshFolder(), tr(", made for this start alone (later starts do not find it)"));
    }
    passed << tr("no new folder can be made in /tmp (%1)").arg(SystemError(errno));
    qWarning("%s", qPrintable(tr("No runtime folder of the user's own can be had: %1.").arg(passed.join(QStringLiteral("; ")))));
    return QString();
}

} // namespace platform
