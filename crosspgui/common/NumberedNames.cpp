#include "crosspgui/common/NumberedNames.h"

#include <QStringList>

namespace {

QString unquoted(QString name)
{
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    return name;
}

} // namespace

void readNumberedNames(const QString& text, QHash<int, QString>& table)
{
    table.clear();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        table.insert(parts.at(0).toInt(), unquoted(parts.at(1)));
    }
}
