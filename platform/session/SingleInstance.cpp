#include "platform/session/SingleInstance.h"

#include "platform/FileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace platform {

namespace {

// A message is its UTF-8 text ended by a line feed; the receiver answers one
// byte once it has taken the message.
constexpr char MessageEnd = '\n';
constexpr char Acknowledge = '\x06';

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent),
      lockPath_(folder + QLatin1Char('/') + key + QStringLiteral(".lock")),
      serverName_(folder + QLatin1Char('/') + key + QStringLiteral(".socket")),
      server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receiveConnections);
}

SingleInstance::~SingleInstance()
{
    server_->close();
    unlockFile(lock_);
}

bool SingleInstance::claim()
{
    if (lock_ < 0) {
        const FileLockResult lock = lockFile(QFile::encodeName(lockPath_).constData());
        lock_ = lock.descriptor;
        running_ = lock.outcome == FileLockResult::HeldByAnother;
    }
    return lock_ >= 0;
}

bool SingleInstance::listen()
{
    if (server_->isListening())
        return true;
    // The lock is ours, so a socket left there is an ended instance's.
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

QString SingleInstance::errorString() const
{
    return server_->errorString();
}

void SingleInstance::receiveConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { take(socket); });
        take(socket); // the message may have come with the connection
    }
}

void SingleInstance::take(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QString message = QString::fromUtf8(socket->readLine()).chopped(1);
    if (activationWindow_) {
        activationWindow_->setWindowState(activationWindow_->windowState() & ~Qt::WindowMinimized);
        activationWindow_->raise();
        activationWindow_->activateWindow();
    }
    emit messageReceived(message);
    socket->write(&Acknowledge, 1);
    socket->flush();
}

bool SingleInstance::sendMessage(const QString& message, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message.toUtf8() + MessageEnd);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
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
    return fileLocked(QFile::encodeName(folder + QLatin1Char('/') + key + QStringLiteral(".lock")).constData());
}

QString SingleInstance::runtimeFolder()
{
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (named.isEmpty() || !QDir::isAbsolutePath(named))
        return QDir::tempPath() + QStringLiteral("/tavrik-runtime-%1").arg(getuid());
    return named;
}

QString SingleInstance::makeRuntimeFolder()
{
    const QString folder = runtimeFolder();
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo info(folder);
    if (!info.isDir() || info.ownerId() != getuid())
        qWarning("The runtime folder %s is not the user's own", qPrintable(folder));
    return folder;
}

} // namespace platform
