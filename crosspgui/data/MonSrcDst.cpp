#include "crosspgui/data/MonSrcDst.h"

#include "crosspgui/common/KeyValueLine.h"

QString nameOrAddress(const QString& name, const QString& address)
{
    return name.isEmpty() ? address : name;
}

void MonSrcDst::decode(const QString& line)
{
    decode(KeyValueLine(line, QStringLiteral(" "), QStringLiteral("=")));
}

void MonSrcDst::decode(const KeyValueLine& values)
{
    src = values.getString(QStringLiteral("src"));
    srcName = values.getString(QStringLiteral("srcname"));
    srcPort = values.getInt(QStringLiteral("srcport"), 0);
    srcPortName = values.getString(QStringLiteral("srcportname"));
    dst = values.getString(QStringLiteral("dst"));
    dstName = values.getString(QStringLiteral("dstname"));
    dstPort = values.getInt(QStringLiteral("dstport"), 0);
    dstPortName = values.getString(QStringLiteral("dstportname"));
}
