/*
 * Carries a one-line request and a one-byte answer over a local socket. The running instance
 * listens from its constructor on and handles each connection in Answer; a later start connects,
 * sends the request and waits. Both sides build the socket's name with ServerName, so they must
 * see the same runtime folder.
 */
#include "logdesk/views/LogdeskInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr char kBringForward[] = "forward\n";
constexpr char kDone = '\x06';

// Beside the program's lock, in the user's own runtime folder.
QString ServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + "/tavrik-logdesk.socket";
}

} // namespace

TLogdeskInstance::TLogdeskInstance(QWidget& window, QObject* parent)
    : QObject(parent), window_(&window), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed instance would make listen fail, so it is removed first.
    QLocalServer::removeServer(ServerName());
    if (server_->listen(ServerName()))
        connect(server_, &QLocalServer::newConnection, this, &TLogdeskInstance::Answer);
}

bool TLogdeskInstance::IsListening() const
{
    return server_->isListening();
}

QString TLogdeskInstance::ErrorString() const
{
    return server_->errorString();
}

void TLogdeskInstance::Answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto take = [this, socket] {
            // The request may arrive in pieces; until its line end is there, the next readyRead
            // tries again.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kBringForward && window_) {
                window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
                window_->show();
                window_->raise();
                window_->activateWindow();
                socket->write(&kDone, 1);
                socket->flush();
            }
            // When the window is gone, the connection closes without the answer byte, and the
            // later start gets false.
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        take(); // the request may have come with the connection
    }
}

bool TLogdeskInstance::BringRunningInstanceForward(int timeoutMs)
{
    // One deadline covers all the waits: of 5000 ms, a connection that took 1200 leaves 3800 for
    // the rest.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kBringForward);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kDone;
}
