/*
 * Decodes software lines from any of three answers; the key that carries the name also decides the
 * type.
 */
#include "crosspgui/kinds/pvm/PvmSoftwareList.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

PvmSoftware::PvmSoftware(const QString& text)
{
    const KeyValueLine line(text);
    // An operating system's name wins over a service's, which wins over a product's.
    const struct {
        const char* key;
        int type;
    } names[] = {{"productname", ClientSoftware}, {"servicename", ServerSoftware}, {"osname", OsSoftware}};
    // There is no early exit: a later match overwrites an earlier one, so "productname=a" with
    // "osname=b" yields "b" and OsSoftware.
    for (const auto& n : names) {
        const QString value = line.getString(QLatin1String(n.key));
        if (!value.isEmpty()) {
            name = value;
            type = n.type;
        }
    }
    displayName = underscoresToBlanks(name);
    family = line.getString(QStringLiteral("family"));
    count = line.getInt(QStringLiteral("count"), 0);
    typeText = softwareTypeText(type);
}

void PvmSoftwareList::decode(int)
{
    // false keeps the entries of the answers decoded before.
    MonObjectList<PvmSoftware>::decode(text(), false);
}
