#include "crosspgui/common/KeyValueLineList.h"

#include <QStringList>

void KeyValueLineList::parse(const QString& text, bool clearFirst)
{
    if (clearFirst)
        clear();
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            append(KeyValueLine(part));
    }
}
