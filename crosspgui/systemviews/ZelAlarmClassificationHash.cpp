#include "crosspgui/systemviews/ZelAlarmClassificationHash.h"

namespace {

// The icons by classification name in lower case, for the tables of every
// appliance (used on the user-interface thread only).
QHash<QString, QIcon>& iconCache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QString unquoted(QString name)
{
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    return name;
}

} // namespace

void ZelAlarmClassificationHash::decode(int)
{
    clear();
    const QStringList lines = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char('='), Qt::SkipEmptyParts);
        // A line without a name names nothing.
        if (parts.size() < 2)
            continue;
        insert(parts.at(0).toInt(), unquoted(parts.at(1)));
    }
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
