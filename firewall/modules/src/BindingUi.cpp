/*
 * Holds one process-wide interface pointer, atomically swapped and read from any thread.
 */
#include "firewall/modules/src/BindingUi.h"

#include <atomic>

namespace {
std::atomic<IBindingUi*> installedUi { nullptr };
}

IBindingUi* BindingUi()
{
    return installedUi.load();
}

void SetBindingUi(IBindingUi* ui)
{
    installedUi.store(ui);
}
