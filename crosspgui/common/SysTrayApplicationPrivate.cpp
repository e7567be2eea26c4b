#include "crosspgui/common/SysTrayApplicationPrivate.h"

#include "platform/session/SessionEnd.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {

// A message is its UTF-8 text ended by a line feed; the receiver answers one
// byte once it has taken the message.
constexpr char MessageEnd = '\n';
constexpr char Acknowledge = '\x06';

// The user's runtime folder, or else a folder of the user's own in the
// temporary folder. It is made only when a monitor registers (claim), so
// that a start that only prints (-v, --help) leaves no folder behind.
QString runtimeFolder()
{
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (named.isEmpty() || !QDir::isAbsolutePath(named))
        return QDir::tempPath() + QStringLiteral("/tavrik-runtime-%1").arg(getuid());
    return named;
}

QString makeRuntimeFolder()
{
    const QString folder = runtimeFolder();
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo info(folder);
    if (!info.isDir() || info.ownerId() != getuid())
        qWarning("The runtime folder %s is not the user's own", qPrintable(folder));
    return folder;
}

// Where the running monitor listens for later starts.
QString serverName()
{
    return runtimeFolder() + QLatin1Char('/') + SysTrayApplicationPrivate::instanceKey() + QStringLiteral(".socket");
}

} // namespace

QString SysTrayApplicationPrivate::instanceKey()
{
    const QByteArray identity = QCoreApplication::applicationFilePath().toUtf8() + '\0' + QByteArray::number(getuid());
    return QStringLiteral("tavrik-monitor-%1-%2")
        .arg(getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16)));
}

SysTrayApplicationPrivate::SysTrayApplicationPrivate(int& argc, char** argv)
    : QApplication(argc, argv)
{
    if (mayBeRunning())
        claim();
}

bool SysTrayApplicationPrivate::mayBeRunning()
{
    return QFileInfo(runtimeFolder()).isDir();
}

bool SysTrayApplicationPrivate::claim()
{
    if (lock)
        return !running;
    lock
        = std::make_unique<QLockFile>(makeRuntimeFolder() + QLatin1Char('/') + instanceKey() + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    running = !lock->tryLock(0);
    if (running)
        return false;
    listen();
    sessionEnd = std::make_unique<platform::SessionEnd>(*this);
    return true;
}

SysTrayApplicationPrivate::~SysTrayApplicationPrivate() = default;

void SysTrayApplicationPrivate::listen()
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket left by a crashed monitor is stale.
    QLocalServer::removeServer(serverName());
    if (!server->listen(serverName())) {
        qWarning("Cannot listen for further starts of the monitor: %s", qPrintable(server->errorString()));
        return;
    }
    connect(server, &QLocalServer::newConnection, this, &SysTrayApplicationPrivate::receiveConnection);
}

void SysTrayApplicationPrivate::receiveConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto takeMessage = [this, socket] {
            if (!socket->canReadLine())
                return;
            const QString message = QString::fromUtf8(socket->readLine()).chopped(1);
            socket->write(&Acknowledge, 1);
            socket->flush();
            activateWindow();
            emit messageReceived(message);
        };
        connect(socket, &QLocalSocket::readyRead, this, takeMessage);
        takeMessage(); // the message may have arrived with the connection
    }
}

bool SysTrayApplicationPrivate::sendMessage(const QString& message, int timeoutMs)
{
    if (!running)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName());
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

void SysTrayApplicationPrivate::setActivationWindow(QWidget* window)
{
    activationWindow = window;
}

void SysTrayApplicationPrivate::activateWindow()
{
    if (!activationWindow)
        return;
    activationWindow->setWindowState(activationWindow->windowState() & ~Qt::WindowMinimized);
    activationWindow->raise();
    activationWindow->activateWindow();
}

int SysTrayApplicationPrivate::execMain()
{
    return sessionEnd ? sessionEnd->exec() : QApplication::exec();
}
