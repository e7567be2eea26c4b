#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace platform {

// One running instance of a program per user: the instance holds the lock
// file "<folder>/<key>.lock" and listens on the local socket
// "<folder>/<key>.socket" beside it; a later start finds the lock taken and
// hands its message, one line of text, to the running one there. The lock
// goes with the process, so the lock and the socket that an ended instance
// left are taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; true once this process holds it. False when another
    // running instance holds it (isRunning) or the lock file cannot be made.
    bool claim();
    // Another running instance held the lock when claim was asked.
    bool isRunning() const { return running_; }
    // Listens for later starts (after claim); false, with errorString, when it cannot.
    bool listen();
    QString errorString() const;

    // Delivers the message to the running instance; true once it answered
    // that it took it, within timeoutMs.
    bool sendMessage(const QString& message, int timeoutMs) const;
    // Restored from minimized, raised and focused at each message, before
    // messageReceived.
    void setActivationWindow(QWidget* window);

    // Whether a running instance holds the lock of this folder and key.
    static bool isClaimed(const QString& folder, const QString& key);
    // The user's runtime folder (XDG_RUNTIME_DIR), or else a folder of the
    // user's own in the temporary folder; makeRuntimeFolder also makes it.
    static QString runtimeFolder();
    static QString makeRuntimeFolder();

signals:
    void messageReceived(const QString& message);

private:
    void receiveConnections();
    void take(QLocalSocket* socket);

    QString lockPath_;
    QString serverName_;
    int lock_ = -1;
    bool running_ = false;
    QLocalServer* server_;
    QPointer<QWidget> activationWindow_;
};

} // namespace platform
