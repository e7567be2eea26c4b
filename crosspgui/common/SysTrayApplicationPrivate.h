#pragma once

#include <QApplication>
#include <QPointer>

#include <memory>

class QWidget;

namespace platform {
class SessionEnd;
class SingleInstance;
}

// The toolkit application of the monitor, one per program and user: the
// first process is the program's single instance in the user's runtime
// folder; later ones find it running and hand their message to it. The end of the desktop session and SIGTERM quit the event
// loop, so the program ends through its normal shutdown.
class SysTrayApplicationPrivate : public QApplication
{
    Q_OBJECT
public:
    SysTrayApplicationPrivate(int& argc, char** argv);
    ~SysTrayApplicationPrivate() override;

    bool isRunning() const { return running; }
    // Registers this process as the running monitor (once); false when
    // another one holds the registration. A lock that cannot be made is no
    // other monitor: the start goes on without it (showLockFailure).
    bool claim();
    // Says that the lock could not be made (SingleInstance::showLockFailure).
    void showLockFailure(const QString& title, const QString& product) const;
    bool sendMessage(const QString& message, int timeoutMs);
    void setActivationWindow(QWidget* window);
    // The main event loop; it ends at once, with 0, when the end of the
    // session or SIGTERM came while only a window's own loop ran (a message
    // box before the main window is up), which that loop alone would swallow.
    int execMain();

    // False when no monitor of this user can run: its runtime folder, which a
    // running one has made, does not exist.
    static bool mayBeRunning();

    // Identity of the program and user that the lock and the socket are named by.
    static QString instanceKey();
    // That of the program file's monitor.
    static QString instanceKey(const QString& programFile);

signals:
    void messageReceived(const QString& message);

private:
    std::unique_ptr<platform::SingleInstance> instance;
    bool running = false;
    QPointer<QWidget> activationWindow;
    std::unique_ptr<platform::SessionEnd> sessionEnd;
};
