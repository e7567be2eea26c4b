#pragma once

// Texts and colours shared by the slot windows.

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/rules/OSlot.h"

#include <QColor>
#include <QLocale>
#include <QString>

#include <string>

inline QString SlotMsg(int32_t number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

inline QString SlotQ(const std::string& text)
{
    return AnsiToQString(text);
}

// The number on two digits, "-" and the name.
inline QString SlotRowName(int32_t number, const QString& name)
{
    return QStringLiteral("%1-%2").arg(number, 2, 10, QLatin1Char('0')).arg(name);
}

// The slot's last modification in the system's short format; empty when the
// appliance gave none.
inline QString SlotModified(const TSlot& slot)
{
    if (slot.LastModification == 0)
        return {};
    return QLocale::system().toString(DateTimeToQDateTime(slot.LastModification), QLocale::ShortFormat);
}

// The eleven slot colours as the settings hold them now.
struct TSlotColors {
    QColor Of[11];
    void Load();
    QColor At(int32_t number) const { return number >= 0 && number <= 10 ? Of[number] : QColor(Qt::black); }
};
