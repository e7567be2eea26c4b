/*
 * Turns one line of blank-separated key=value pairs into the record of a security association, and
 * supplies the text that explains an SA's state. The constructor goes through decode, which reads
 * both SPIs by spiFromText and the other fields straight from the parsed line. The state text
 * stands apart from the record: the caller passes the state in.
 */
#include "crosspgui/kinds/ipsec/MonVPNSA.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>

// The unsigned reading comes first, since values above 2147483647 do not fit a qint32. A negative
// text such as -2 fails there, reads as a signed number and is cast to the same 32 bits,
// 4294967294.
quint32 spiFromText(const QString& text)
{
    bool ok = false;
    const quint32 value = text.toUInt(&ok);
    if (ok)
        return value;
    const qint32 signedValue = text.toInt(&ok);
    return ok ? quint32(signedValue) : 0;
}

MonVPNSA::MonVPNSA(const QString& line)
{
    decode(line);
}

// Each field of this class is assigned, so decoding into a used record leaves nothing of the
// earlier line in them.
void MonVPNSA::decode(const QString& line)
{
    const KeyValueLine values(line, QStringLiteral(" "), QStringLiteral("="));
    src = values.getString(QStringLiteral("src"));
    srcname = values.getString(QStringLiteral("srcname"));
    dst = values.getString(QStringLiteral("dst"));
    dstname = values.getString(QStringLiteral("dstname"));
    type = values.getString(QStringLiteral("type"));
    mode = values.getString(QStringLiteral("mode"));
    spi = spiFromText(values.getString(QStringLiteral("spi")));
    peerspi = spiFromText(values.getString(QStringLiteral("peerspi")));
    reqid = values.getLong(QStringLiteral("reqid"), 0);
    enc = values.getString(QStringLiteral("enc"));
    auth = values.getString(QStringLiteral("auth"));
    state = values.getString(QStringLiteral("state"));
    lifetime = values.getLong(QStringLiteral("lifetime"), 0);
    bytes = values.getULongLong(QStringLiteral("bytes"), 0);
    maxlifetime = values.getLong(QStringLiteral("maxlifetime"), 0);
    maxbytes = values.getULongLong(QStringLiteral("maxbytes"), 0);
}

QString MonVPNSA::stateExplanation(const QString& state)
{
    // QT_TRANSLATE_NOOP marks the texts for extraction without translating them. The lookup
    // happens in the loop below, so it follows the translator installed at that time, and its
    // context must stay the same as the one given here.
    static const struct {
        const char* state;
        const char* text;
    } explanations[] = {
        {"LARVAL", QT_TRANSLATE_NOOP("VPNTunnelsModel",
                                     "The security association is currently in negotiating phase.\n"
                                     "This state must be temporary. If not, please validate the tunnel configuration.")},
        {"MATURE", QT_TRANSLATE_NOOP("VPNTunnelsModel",
                                     "The security association is correctly negotiated, but doesn't not have a matching "
                                     "peer in the opposite traffic direction.\n"
                                     "This state must be temporary. If not, please validate the tunnel configuration.")},
        {"DYING", QT_TRANSLATE_NOOP("VPNTunnelsModel",
                                    "The security association reaches the end of its lifespan. A renewing is necessary "
                                    "to assure tunnel continuation.\n"
                                    "This has maybe already started with a new pair of SA")},
    };
    for (const auto& explanation : explanations) {
        if (state.compare(QLatin1String(explanation.state), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("VPNTunnelsModel", explanation.text);
    }
    return QString();
}
