/*
 * Keeps every decoded interface in the base list and, beside it, the row numbers of those with an
 * address, through which count() and at() see only the shown ones. An answer is decoded into a
 * separate list, then takeDecoded swaps its records and rows into the published one and rebuilds
 * the swatch table. Searches by name run over all records, shown or not.
 */
#include "crosspgui/kinds/traffic/MonInterfaces.h"

#include <QHash>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int SwatchSize = 16;

template <typename Field>
MonInterface findFirst(const QList<MonInterface>& records, const QString& name, Field field)
{
    const QString wanted = name.toUpper();
    const auto found = std::find_if(records.cbegin(), records.cend(),
                                    [&](const MonInterface& record) { return (record.*field).toUpper() == wanted; });
    return found == records.cend() ? MonInterfaces::emptyInterface() : *found;
}

} // namespace

void MonInterfaces::decode(const QString& text, bool clear)
{
    MonObjectList<MonInterface>::decode(text, clear);
    // The rows are positions in the base list, so they are rebuilt after each decode. With an
    // address on records 0 and 2 only, they are 0 and 2, and at(1) gives record 2.
    addressedRows.clear();
    for (int row = 0; row < size(); ++row) {
        if (MonObjectList::at(row).address != MonInterface::NoAddress)
            addressedRows.append(row);
    }
}

void MonInterfaces::decode(int)
{
    decode(text(), true);
}

void MonInterfaces::takeDecoded(MonInterfaces& decoded)
{
    takeRecords(decoded);
    // The rows must change hands together with the records, or at() would index one list with the
    // positions of another.
    addressedRows.swap(decoded.addressedRows);
    makeSwatchTable();
}

void MonInterfaces::makeSwatchTable()
{
    swatchByName.clear();
    for (const MonInterface& record : std::as_const(*this)) {
        const QString key = record.name.toUpper();
        // The first record of a name wins, as in findByName, even when it has no system name and
        // so stores a null pixmap.
        if (!swatchByName.contains(key))
            swatchByName.insert(key, record.systemName.isEmpty() ? QPixmap() : colorSwatch(record.color));
    }
}

const MonInterface& MonInterfaces::at(int i) const
{
    if (i < 0 || i >= count())
        return emptyInterface();
    return MonObjectList::at(addressedRows.at(i));
}

MonInterface MonInterfaces::findByName(const QString& name) const
{
    return findFirst(*this, name, &MonInterface::name);
}

MonInterface MonInterfaces::findBySystemName(const QString& name) const
{
    return findFirst(*this, name, &MonInterface::systemName);
}

QPixmap MonInterfaces::colorIcon(const QString& name) const
{
    return name.isEmpty() ? QPixmap() : swatchByName.value(name.toUpper());
}

const MonInterface& MonInterfaces::emptyInterface()
{
    static const MonInterface empty{QString()};
    return empty;
}

// The cache belongs to no list, so that the refreshes, which replace lists,
// keep it.
QPixmap MonInterfaces::colorSwatch(const QColor& color)
{
    static QHash<QString, QPixmap> swatches;
    const QString key = color.name();
    const auto cached = swatches.constFind(key);
    if (cached != swatches.cend())
        return *cached;
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel beyond the given size, so it covers pixels 0 to 14; the sunken
    // panel drawn next covers 0 to 15 and leaves the black line visible only inside the right and
    // bottom edges.
    painter.drawRect(0, 0, SwatchSize - 2, SwatchSize - 2);
    qDrawShadePanel(&painter, 0, 0, SwatchSize, SwatchSize, QPalette(), true, 1, nullptr);
    // Painting has to end before the pixmap is copied, so that the cache and the caller can share
    // its pixels.
    painter.end();
    swatches.insert(key, swatch);
    return swatch;
}
