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
// left are taken over. The folder is one of the user's own, which no other
// user can put a lock or a socket into (makeRuntimeFolder).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The longest message a later start may hand over, in bytes of UTF-8: a
    // peer that sends more without a line end loses its connection.
    static constexpr qint64 kMaxMessageBytes = 4096;

    // Takes the lock; true once this process holds it. False when another
    // running instance holds it (isRunning) or the lock file cannot be made
    // (lockError says why).
    bool claim();
    // Another running instance held the lock when claim was asked.
    bool isRunning() const { return running_; }
    // Why the lock file could not be made or locked; empty when it could.
    QString lockError() const { return lockError_; }
    QString lockPath() const { return lockPath_; }
    // When claim could not make the lock (no other instance runs): says so
    // on standard error and in a warning box of that title: later starts of
    // product then start another one instead of bringing this one forward.
    // The box gives the lock's path on a line of its own, which can be
    // selected and copied. Nothing when the lock was made.
    void showLockFailure(const QString& title, const QString& product) const;
    // Listens for later starts once claim took the lock; false, with
    // errorString, when it cannot (also without the lock).
    bool listen();
    QString errorString() const;

    // Delivers the message to the running instance; true once it answered
    // that it took it (before it handles it), within timeoutMs.
    bool sendMessage(const QString& message, int timeoutMs) const;
    // Restored from minimized, raised and focused at each message, before
    // messageReceived.
    void setActivationWindow(QWidget* window);

    // Whether a running instance holds the lock of this folder and key.
    static bool isClaimed(const QString& folder, const QString& key);
    // The folder of the user's own for the lock and the socket: the first
    // of XDG_RUNTIME_DIR, "tavrik-runtime-<uid>" in the temporary folder and
    // ".tavrik-runtime" in the home folder that is a folder (not a link) of
    // the user's, closed to group and others, where the key's socket path
    // fits a local socket address. makeRuntimeFolder makes the last two when
    // missing, or else a new one in "/tmp", and warns of each one it passes
    // by; runtimeFolder makes nothing and gives the folder that
    // makeRuntimeFolder would use when it exists already, empty otherwise.
    static QString runtimeFolder(const QString& key);
    static QString makeRuntimeFolder(const QString& key);
    // Why the folder is not one for the lock and the socket ("is a symbolic
    // link", "belongs to another user", ...); empty when it is.
    static QString unfitRuntimeFolder(const QString& folder, const QString& key);

signals:
    void messageReceived(const QString& message);

private:
    void receiveConnections();
    void take(QLocalSocket* socket);

    QString folder_;
    QString lockPath_;
    QString lockError_;
    QString serverName_;
    int lock_ = -1;
    bool running_ = false;
    QLocalServer* server_;
    QPointer<QWidget> activationWindow_;
};

} // namespace platform
