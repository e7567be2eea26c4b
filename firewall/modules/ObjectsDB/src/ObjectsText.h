#pragma once

// The text crossings of the module's windows: the appliance's text shown in
// Qt and the typed text taken back, and the numbered messages.

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <string>

namespace objectsui {

inline QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

inline std::string Text(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

inline std::string Msg(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace objectsui
