#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/MonInterface.h"
#include "crosspgui/kinds/traffic/MonObjectListWithStats.h"

#include <QHash>
#include <QList>
#include <QPixmap>

// The network interfaces of an appliance, decoded from the answer to
// "monitor interface": every interface in answer order, the shown ones
// (those with an address), and the counter history of each shown interface
// that has a system name.
class MonInterfaces : public MonObjectListWithStats<MonInterface, MonInterface::VariableData>,
                      public ThreadDecoderObject
{
public:
    // The records and shown rows of an answer (the histories are the
    // published list's, see takeDecoded).
    void decode(const QString& text, bool clear) override;
    // The decoder thread's entry: the kept answer text, the list cleared first.
    void decode(int id) override;
    // On the user-interface thread: the records and shown rows of decoded
    // become this list's and are sampled into its histories.
    void takeDecoded(MonInterfaces& decoded);

    // The number of shown interfaces.
    int count() const { return int(addressedRows.size()); }
    // Shown interface i; the empty interface outside 0 to count() - 1.
    const MonInterface& at(int i) const;
    // A copy of the first interface (shown or not) of that name, or system
    // name, in any letter case; the empty interface when none has it.
    MonInterface findByName(const QString& name) const;
    MonInterface findBySystemName(const QString& name) const;
    // The 16x16 swatch of the colour of the interface of that name (any
    // letter case); null for an empty name or an interface without system
    // name. A look-up in a table made when the list is published: the
    // connection lists ask it for every cell.
    QPixmap colorIcon(const QString& name) const;

    // The interface with every field empty.
    static const MonInterface& emptyInterface();
    // The swatch of a colour, made once per colour for the whole program.
    static QPixmap colorSwatch(const QColor& color);

private:
    void makeSwatchTable();

    QList<int> addressedRows;
    QHash<QString, QPixmap> swatchByName;   // by upper-case name
};
