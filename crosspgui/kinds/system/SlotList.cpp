#include "crosspgui/kinds/system/SlotList.h"

#include "crosspgui/common/IniFile.h"

void SlotList::decode(int)
{
    clear();
    IniFile answer;
    answer.loadFromString(text(), false);
    for (const QString& section : answer.sectionNames()) {
        // A section name that is not a number is slot 0.
        const int number = section.toInt();
        insert(number, SlotItem(number, answer.getString(section, QStringLiteral("name"), QString()),
                                answer.getDateTime(section, QStringLiteral("lastmod"), QDateTime())));
    }
}
