#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;
class SysTrayApplicationPrivate;

// The monitor's application object: one running monitor per user, to which
// a later start hands its message ("raise"); the source of messageReceived.
class SysTrayApplication : public QObject
{
    Q_OBJECT
public:
    SysTrayApplication(int& argc, char** argv);
    ~SysTrayApplication() override;

    static SysTrayApplication* instance();
    // False when no monitor of this program and user holds its lock, so
    // that none can be running; asking makes nothing, unlike constructing
    // the toolkit application.
    static bool mayBeRunning();

    // Another monitor of this program already runs for this user.
    bool isRunning() const;
    // Makes this process the running monitor when no monitor ran at
    // construction (the runtime folder did not exist yet); false when another
    // start took that place meanwhile. A lock that cannot be made is none:
    // the start goes on (showLockFailure).
    bool claim();
    // When the single-instance lock could not be made: says so, naming the
    // lock, on standard error and in a warning box of that title
    // (SingleInstance::showLockFailure).
    void showLockFailure(const QString& title, const QString& product) const;
    // Delivers the text to the running monitor within 5000 ms; true when delivered.
    bool sendMessage(const QString& message);
    // Restored, raised and focused whenever a message arrives.
    void setActivationWindow(QWidget* window);
    // Runs the main event loop until the program quits, the desktop session
    // ends or SIGTERM comes (also when they came before it started).
    int exec();

signals:
    void messageReceived(const QString& message);

private:
    std::unique_ptr<SysTrayApplicationPrivate> application;
};
