#include "crosspgui/connection/TavrikProtoResponse.h"

#include "crosspgui/common/KeyValueLine.h"

TavrikProtoResponse::TavrikProtoResponse(const QByteArray& line)
{
    parse(line);
}

void TavrikProtoResponse::parse(const QByteArray& line)
{
    m_number.clear();
    m_code.clear();
    m_message.clear();
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return;
    m_number = QString::fromLatin1(line.left(blank));
    const KeyValueLine values(QString::fromLatin1(line));
    m_code = values.getString(QStringLiteral("code"));
    // The message travels UTF-8 encoded: its characters are the bytes.
    m_message = QString::fromUtf8(values.getString(QStringLiteral("msg")).toLatin1());
}
