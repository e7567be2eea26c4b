#include "crosspgui/common/SysTrayApplication.h"

#include "crosspgui/common/SysTrayApplicationPrivate.h"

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
    theApplication = nullptr;
}

SysTrayApplication* SysTrayApplication::instance()
{
    return theApplication;
}

bool SysTrayApplication::mayBeRunning()
{
    return SysTrayApplicationPrivate::mayBeRunning();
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
