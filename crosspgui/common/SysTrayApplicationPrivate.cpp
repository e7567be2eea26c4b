#include "crosspgui/common/SysTrayApplicationPrivate.h"

#include "platform/ModulePath.h"
#include "platform/session/SessionEnd.h"
#include "platform/session/SingleInstance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <unistd.h>

QString SysTrayApplicationPrivate::instanceKey()
{
    // Asked before the toolkit application exists too (mayBeRunning): the
    // program file as the application names it, from the system.
    return instanceKey(QFileInfo(QFile::decodeName(platform::programPath().c_str())).canonicalFilePath());
}

QString SysTrayApplicationPrivate::instanceKey(const QString& programFile)
{
    const QByteArray identity = programFile.toUtf8() + '\0' + QByteArray::number(getuid());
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

// The runtime folder is made only when a monitor registers (claim), so that
// a start that only prints (-v, --help) leaves no folder behind.
bool SysTrayApplicationPrivate::mayBeRunning()
{
    return QFileInfo(platform::SingleInstance::runtimeFolder(instanceKey())).isDir();
}

bool SysTrayApplicationPrivate::claim()
{
    if (instance)
        return !running;
    instance = std::make_unique<platform::SingleInstance>(platform::SingleInstance::makeRuntimeFolder(instanceKey()), instanceKey());
    // Only a lock that another running monitor holds makes this start hand over.
    const bool claimed = instance->claim();
    running = instance->isRunning();
    if (running)
        return false;
    instance->setActivationWindow(activationWindow);
    connect(instance.get(), &platform::SingleInstance::messageReceived, this,
            &SysTrayApplicationPrivate::messageReceived);
    // The ending signals take the normal shutdown before a later start or a
    // service manager can find the monitor listening.
    sessionEnd = std::make_unique<platform::SessionEnd>(*this);
    if (claimed && !instance->listen())
        qWarning("Cannot listen for further starts of the monitor: %s", qPrintable(instance->errorString()));
    return true;
}

void SysTrayApplicationPrivate::showLockFailure(const QString& title, const QString& product) const
{
    if (instance)
        instance->showLockFailure(title, product);
}

SysTrayApplicationPrivate::~SysTrayApplicationPrivate() = default;

bool SysTrayApplicationPrivate::sendMessage(const QString& message, int timeoutMs)
{
    return running && instance->sendMessage(message, timeoutMs);
}

void SysTrayApplicationPrivate::setActivationWindow(QWidget* window)
{
    activationWindow = window;
    if (instance)
        instance->setActivationWindow(window);
}

int SysTrayApplicationPrivate::execMain()
{
    return sessionEnd ? sessionEnd->exec() : QApplication::exec();
}
