/*
 * Keeps at most one destroy callback per step: registering a step again replaces its callback, and
 * running it removes it.
 */
#include "crosspgui/common/TeardownSteps.h"

#include <map>

namespace {

std::map<TeardownStep, std::function<void()>>& steps()
{
    static std::map<TeardownStep, std::function<void()>> registered;
    return registered;
}

} // namespace

void setTeardownStep(TeardownStep step, std::function<void()> destroy)
{
    steps()[step] = std::move(destroy);
}

void runTeardownStep(TeardownStep step)
{
    const auto it = steps().find(step);
    if (it == steps().end())
        return;
    // Moved out and erased before the call, so a nested run of the same step finds nothing to
    // repeat.
    const std::function<void()> destroy = std::move(it->second);
    steps().erase(it);
    if (destroy)
        destroy();
}
