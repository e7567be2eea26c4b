#include "crosspgui/kinds/system/ZelAlarmClassificationHash.h"

#include "crosspgui/common/NumberedNames.h"

namespace {

// The icons by classification name in lower case, for the tables of every
// appliance (used on the user-interface thread only).
QHash<QString, QIcon>& iconCache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

} // namespace

void ZelAlarmClassificationHash::decode(int)
{
    readNumberedNames(text(), *this);
}

QIcon ZelAlarmClassificationHash::icon(int classification) const
{
    const auto entry = constFind(classification);
    if (entry == cend())
        return QIcon();
    const QString name = entry->toLower();
    QHash<QString, QIcon>& cache = iconCache();
    auto cached = cache.find(name);
    if (cached == cache.end())
        cached = cache.insert(name, QIcon(QStringLiteral(":/Resources/16x16/alarm_%1.png").arg(name)));
    return *cached;
}
