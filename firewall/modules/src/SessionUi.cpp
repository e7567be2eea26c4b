#include "firewall/modules/src/SessionUi.h"

#include <atomic>

namespace {
std::atomic<ISessionUi*> installedUi{nullptr};
}

ISessionUi* SessionUi()
{
    return installedUi.load();
}

void SetSessionUi(ISessionUi* ui)
{
    installedUi.store(ui);
}
