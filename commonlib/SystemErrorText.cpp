#include "commonlib/SystemErrorText.h"

#include "commonlib/AnsiText.h"

#include <QString>

#include <cstring>

std::string SystemErrorText(int error)
{
    char buffer[256];
    // The GNU form: the text is in buffer or in a table of the system's.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return QStringToAnsi(QString::fromLocal8Bit(text));
}
