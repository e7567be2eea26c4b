/*
 * Reads one policy line into its record and derives display texts from it. Endpoint texts go
 * through nameOrAddress and then withPort, while gateway texts carry no port. The direction and
 * level tests ignore letter case, as the fields keep the spelling of the line. isOutgoing also
 * settles which SA of a VPNTunnel counts as outgoing.
 */
#include "crosspgui/kinds/ipsec/MonVPNSPD.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/data/MonSrcDst.h"

namespace {

// A port of 0 or below leaves the text as it is: lan with 443 gives lan [443], lan with 0 stays
// lan.
QString withPort(const QString& text, int port)
{
    return port > 0 ? QStringLiteral("%1 [%2]").arg(text).arg(port) : text;
}

} // namespace

MonVPNSPD::MonVPNSPD(const QString& line)
{
    decode(line);
}

// As in MonVPNSA, each field is assigned, so a record can be decoded again.
void MonVPNSPD::decode(const QString& line)
{
    const KeyValueLine values(line, QStringLiteral(" "), QStringLiteral("="));
    src = values.getString(QStringLiteral("src"));
    srcname = values.getString(QStringLiteral("srcname"));
    srcmask = values.getInt(QStringLiteral("srcmask"), 0);
    srcport = values.getInt(QStringLiteral("srcport"), 0);
    dst = values.getString(QStringLiteral("dst"));
    dstname = values.getString(QStringLiteral("dstname"));
    dstmask = values.getInt(QStringLiteral("dstmask"), 0);
    dstport = values.getInt(QStringLiteral("dstport"), 0);
    proto = values.getString(QStringLiteral("proto"));
    dir = values.getString(QStringLiteral("dir"));
    policy = values.getString(QStringLiteral("policy"));
    seq = values.getLong(QStringLiteral("seq"), 0);
    spid = values.getLong(QStringLiteral("spid"), 0);
    pid = values.getLong(QStringLiteral("pid"), 0);
    srcgw = values.getString(QStringLiteral("srcgw"));
    srcgwname = values.getString(QStringLiteral("srcgwname"));
    dstgw = values.getString(QStringLiteral("dstgw"));
    dstgwname = values.getString(QStringLiteral("dstgwname"));
    enc = values.getString(QStringLiteral("enc"));
    mode = values.getString(QStringLiteral("mode"));
    level = values.getString(QStringLiteral("level"));
    reqid = values.getLong(QStringLiteral("reqid"), 0);
    lifetime = values.getLong(QStringLiteral("lifetime"), 0);
    bytes = values.getULongLong(QStringLiteral("bytes"), 0);
    maxlifetime = values.getLong(QStringLiteral("maxlifetime"), 0);
    maxbytes = values.getULongLong(QStringLiteral("maxbytes"), 0);
}

QString MonVPNSPD::sourceText() const
{
    return withPort(nameOrAddress(srcname, src), srcport);
}

QString MonVPNSPD::destinationText() const
{
    return withPort(nameOrAddress(dstname, dst), dstport);
}

QString MonVPNSPD::sourceGatewayText() const
{
    return nameOrAddress(srcgwname, srcgw);
}

QString MonVPNSPD::destinationGatewayText() const
{
    return nameOrAddress(dstgwname, dstgw);
}

QString MonVPNSPD::levelText() const
{
    // The level keeps its own letter case in the result: Unique with reqid 5 gives Unique:5.
    if (level.compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1:%2").arg(level).arg(reqid);
    return level;
}

bool MonVPNSPD::isOutgoing() const
{
    // An empty or unknown dir also counts as not outgoing.
    return dir.compare(QLatin1String("OUT"), Qt::CaseInsensitive) == 0;
}
