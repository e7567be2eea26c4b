/*
 * Forwards the monitor's startup and single-instance calls to a private toolkit application and
 * relays its messages as this object's own signal. The constructor publishes the object through
 * instance() and the destructor withdraws it, so instance() is null outside that span. The static
 * mayBeRunning needs no application object, because it asks for the lock's state directly.
 */
#include "crosspgui/common/SysTrayApplication.h"

#include "crosspgui/common/SysTrayApplicationPrivate.h"
#include "platform/session/SingleInstance.h"

namespace {

constexpr int DeliveryTimeoutMs = 5000;
SysTrayApplication* theApplication = nullptr;

} // namespace

SysTrayApplication::SysTrayApplication(int& argc, char** argv)
    : application(std::make_unique<SysTrayApplicationPrivate>(argc, argv))
{
    connect(application.get(), &SysTrayApplicationPrivate::messageReceived, this, &SysTrayApplication::messageReceived);
    theApplication = this;
}

SysTrayApplication::~SysTrayApplication()
{
    // Cleared before the application member is destroyed, so code that runs during its teardown
    // gets null from instance().
    theApplication = nullptr;
}

SysTrayApplication* SysTrayApplication::instance()
{
    return theApplication;
}

bool SysTrayApplication::mayBeRunning()
{
    // Only a monitor holding the lock runs: the runtime folder that earlier
    // starts left is none.
    const QString key = SysTrayApplicationPrivate::instanceKey();
    const QString folder = platform::SingleInstance::runtimeFolder(key);
    // An empty folder name answers false without asking for the lock.
    return !folder.isEmpty() && platform::SingleInstance::isClaimed(folder, key);
}

bool SysTrayApplication::isRunning() const
{
    return application->isRunning();
}

bool SysTrayApplication::claim()
{
    return application->claim();
}

void SysTrayApplication::showLockFailure(const QString& title, const QString& product) const
{
    application->showLockFailure(title, product);
}

bool SysTrayApplication::sendMessage(const QString& message)
{
    return application->sendMessage(message, DeliveryTimeoutMs);
}

void SysTrayApplication::setActivationWindow(QWidget* window)
{
    application->setActivationWindow(window);
}

int SysTrayApplication::exec()
{
    return application->execMain();
}
