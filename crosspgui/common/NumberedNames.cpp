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
        // A name may hold "=" itself: only the first one ends the number.
        const QString piece = line.trimmed();
        const qsizetype assignment = piece.indexOf(QLatin1Char('='));
        if (assignment <= 0 || assignment == piece.size() - 1)
            continue;
        table.insert(piece.left(assignment).toInt(), unquoted(piece.mid(assignment + 1)));
    }
}
