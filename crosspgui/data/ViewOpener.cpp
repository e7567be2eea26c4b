/*
 * Keeps one borrowed pointer, which setShell replaces without deleting the former.
 */
#include "crosspgui/data/ViewOpener.h"

namespace {

ViewOpener* registered = nullptr;

} // namespace

ViewOpener* ViewOpener::shell()
{
    return registered;
}

void ViewOpener::setShell(ViewOpener* opener)
{
    registered = opener;
}
