/*
 * Reads one VPN log line, key by key, into the fields of the entry, the shared source and
 * destination part first.
 */
#include "crosspgui/kinds/system/MonVpnLog.h"

MonVpnLog::MonVpnLog(const QString& line)
{
    // Inside a constructor the virtual call runs this class's decode, even for a derived object.
    decode(line);
}

void MonVpnLog::decode(const QString& line)
{
    const KeyValueLine values(line);
    MonSrcDst::decode(values);
    time = values.getDateTime(QStringLiteral("time"));
    // A line without this key counts as information, level 0.
    errorLevel = values.getInt(QStringLiteral("error"), 0);
    phase = values.getInt(QStringLiteral("phase"), 0);
    message = values.getString(QStringLiteral("msg"));
    peerIdentity = values.getString(QStringLiteral("user"));
    spiIn = values.getString(QStringLiteral("spi_in"));
    spiOut = values.getString(QStringLiteral("spi_out"));
    initiatorCookie = values.getString(QStringLiteral("cookie_i"));
    responderCookie = values.getString(QStringLiteral("cookie_r"));
    side = values.getString(QStringLiteral("side"));
    localNetwork = values.getString(QStringLiteral("localnet"));
    remoteNetwork = values.getString(QStringLiteral("remotenet"));
    rank = values.getInt(QStringLiteral("rank"), -1);
    decodeDateChange(values);
}
