#include "firewall/modules/src/bind/ModuleMenu.h"

#include "commonlib/ZelConfig.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Runs apply on the sub-items of item, from the last to the first, down to depth.
void forSubItems(QAction* item, int depth, const std::function<void(QAction*, int)>& apply)
{
    if (depth == 0 || !item->menu())
        return;
    const QList<QAction*> subItems = item->menu()->actions();
    for (auto it = subItems.rbegin(); it != subItems.rend(); ++it)
        apply(*it, depth - 1);
}

} // namespace

void SetMenuImageIndex(QAction* item, int imageIndex, int depth)
{
    forSubItems(item, depth, [imageIndex](QAction* sub, int d) { SetMenuImageIndex(sub, imageIndex, d); });
    item->setProperty(kMenuImageIndexProperty, imageIndex);
}

void EnableMenuByContent(QAction* item, int depth)
{
    forSubItems(item, depth, [](QAction* sub, int d) { EnableMenuByContent(sub, d); });
    item->setEnabled(item->menu() && !item->menu()->actions().isEmpty());
}

bool IsGlobalConfigurationShown(bool globalMode)
{
    return globalMode || TTavrikConfiguration().GetShowGlobalConfiguration();
}
