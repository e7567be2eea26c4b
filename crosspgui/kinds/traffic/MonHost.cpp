/*
 * Builds a host from two kinds of answer lines and describes it as text. The traffic line sets the
 * name, address, interface and counters; the vulnerability line is merged on top and fills its own
 * fields. MonHosts merges either into a host it already knows or into an empty one, so the merge
 * has to work without earlier traffic. The readable operating-system texts are derived during the
 * merge, next to the raw ones.
 */
#include "crosspgui/kinds/traffic/MonHost.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// "in,out": two decimal numbers; any other form gives 0 and 0.
QPair<quint64, quint64> throughputOf(const QString& text)
{
    // Only the number of parts is checked here: "1200,3400" gives 1200 and 3400, while "1200"
    // alone gives 0 and 0. A part that is not a number becomes 0 by itself, so "x,5" gives 0 and
    // 5.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return {0, 0};
    return {parts.at(0).toULongLong(), parts.at(1).toULongLong()};
}

} // namespace

MonHost::MonHost(const QString& line)
{
    decodeTraffic(line);
}

// Overwrites every traffic field and leaves the vulnerability fields as they are.
void MonHost::decodeTraffic(const QString& text)
{
    const KeyValueLine line(text);
    m_name = line.getString(QStringLiteral("name"));
    m_address = line.getString(QStringLiteral("addr"));
    m_interfaceName = line.getString(QStringLiteral("interface"));
    // The keys without a suffix carry the incoming direction, those ending in _out the outgoing
    // one.
    m_bytesIn = line.getULongLong(QStringLiteral("byte"), 0);
    m_bytesOut = line.getULongLong(QStringLiteral("byte_out"), 0);
    m_throughputIn = throughputOf(line.getString(QStringLiteral("throughput")));
    m_throughputOut = throughputOf(line.getString(QStringLiteral("throughput_out")));
    m_packets = line.getULongLong(QStringLiteral("packet"), 0);
    m_connections = line.getULongLong(QStringLiteral("conn"), 0);
}

void MonHost::mergeVulnerabilityLine(const QString& text)
{
    const KeyValueLine line(text);
    // MonHosts finds the host to merge into by comparing this id with the known addresses.
    m_pvmHostId = line.getString(QStringLiteral("hostid"));
    // A host known from its traffic keeps its address and name. A new one must get its address
    // here, since MonHosts files it under that address right after the merge.
    if (m_address.isEmpty())
        m_address = line.getString(QStringLiteral("addr"));
    if (m_name.isEmpty())
        m_name = line.getString(QStringLiteral("name"));
    m_informationCount = line.getInt(QStringLiteral("info"), 0);
    m_vulnerabilityCount = line.getInt(QStringLiteral("vuln"), 0);
    m_clientSoftwareCount = line.getInt(QStringLiteral("product"), 0);
    m_serverSoftwareCount = line.getInt(QStringLiteral("service"), 0);
    m_openPortCount = line.getInt(QStringLiteral("port"), 0);
    m_lastEvent = line.getDateTime(QStringLiteral("lastEvent"));
    // The tool tip shows osname as the system and os as its version.
    m_os = line.getString(QStringLiteral("os"));
    m_osText = underscoresToBlanks(m_os);
    m_osName = line.getString(QStringLiteral("osname"));
    m_osNameText = underscoresToBlanks(m_osName);
    m_detectedOs = line.getString(QStringLiteral("detectedos"));
    m_detectedOsText = underscoresToBlanks(m_detectedOs);
}

QString MonHost::toolTip() const
{
    // Only the first value of each pair is shown. A rate of 0 is written as a bare 0, without a
    // unit or "/s".
    const QString in = m_throughputIn.first != 0 ? QCoreApplication::translate("MonHost", "Throughput in: %1/s").arg(formatBits(m_throughputIn.first))
                                                  : QCoreApplication::translate("MonHost", "Throughput in: %1").arg(0);
    const QString out = m_throughputOut.first != 0 ? QCoreApplication::translate("MonHost", "Throughput out: %1/s").arg(formatBits(m_throughputOut.first))
                                                    : QCoreApplication::translate("MonHost", "Throughput out: %1").arg(0);
    // The two empty strings become blank lines once joined, which set the address, the
    // vulnerability summary and the traffic apart.
    return QStringList {
        QCoreApplication::translate("MonHost", "Address: %1").arg(m_address),
        QString(),
        QCoreApplication::translate("MonHost", "Vulnerabilities: %1").arg(m_vulnerabilityCount),
        QCoreApplication::translate("MonHost", "Informations: %1").arg(m_informationCount),
        QCoreApplication::translate("MonHost", "Opened port: %1").arg(m_openPortCount),
        QCoreApplication::translate("MonHost", "Applications: %1").arg(m_clientSoftwareCount),
        QCoreApplication::translate("MonHost", "Services: %1").arg(m_serverSoftwareCount),
        QCoreApplication::translate("MonHost", "Last veyrac event: %1").arg(formatDate(m_lastEvent)),
        QCoreApplication::translate("MonHost", "Os: %1").arg(m_osNameText),
        QCoreApplication::translate("MonHost", "Os version: %1").arg(m_osText),
        QString(),
        QCoreApplication::translate("MonHost", "Interface: %1").arg(m_interfaceName),
        QCoreApplication::translate("MonHost", "Bytes in: %1").arg(formatBytes(m_bytesIn)),
        QCoreApplication::translate("MonHost", "Bytes out: %1").arg(formatBytes(m_bytesOut)),
        in,
        out,
    }.join(QLatin1Char('\n'));
}
