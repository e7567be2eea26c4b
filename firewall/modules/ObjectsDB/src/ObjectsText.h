#pragma once

// The text crossings of the module's windows: the appliance's text shown in
// Qt and the typed text taken back.

#include "commonlib/AnsiText.h"

#include <QLineEdit>
#include <QString>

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

} // namespace objectsui
