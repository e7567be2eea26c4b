/*
 * Checks texts for characters that would break the framing of a command, each wider check building
 * on isSafeCommandValue().
 */
#include "crosspgui/connection/CommandValue.h"

bool isSafeCommandValue(const QString& value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    }
    return true;
}

bool isSafeQuotedCommandValue(const QString& value)
{
    return isSafeCommandValue(value) && !value.contains(QLatin1Char('"'));
}

bool isSafeCommandLine(const QString& line)
{
    // "LIST\n" passes; "LIST\n\n" fails, as one line feed remains.
    return isSafeCommandValue(line.endsWith(QLatin1Char('\n')) ? line.chopped(1) : line);
}
