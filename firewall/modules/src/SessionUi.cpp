/*
 * Keeps the installed user interface in an atomic pointer, null until one is set, and pairs a wait
 * scope's ShowWait with one HideWait.
 */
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

TWaitScope::TWaitScope(IWaitForm* wait, const std::optional<std::string>& text) : wait_(wait)
{
    if (wait_)
        wait_->ShowWait(text);
}

TWaitScope::~TWaitScope()
{
    if (wait_)
        wait_->HideWait(false);
}
