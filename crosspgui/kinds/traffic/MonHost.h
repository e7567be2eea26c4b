#pragma once

#include <QDateTime>
#include <QPair>
#include <QString>

// One host an appliance has seen behind its interfaces: its traffic ("monitor
// host") and the vulnerability manager's summary of it ("monitor pvm host").
class MonHost
{
public:
    MonHost() = default;
    // A host with the traffic of a "monitor host" line.
    explicit MonHost(const QString& line);

    void decodeTraffic(const QString& line);
    // Every vulnerability-manager field from a "monitor pvm host" line (a key
    // the line lacks resets its field); the name and the address only when
    // the host had none.
    void mergeVulnerabilityLine(const QString& line);
    // The description of the host in lines.
    QString toolTip() const;

    const QString& name() const { return m_name; }
    const QString& address() const { return m_address; }
    // The vulnerability manager's id of the host; empty when it knows none.
    const QString& pvmHostId() const { return m_pvmHostId; }
    const QString& interfaceName() const { return m_interfaceName; }
    quint64 bytesIn() const { return m_bytesIn; }
    quint64 bytesOut() const { return m_bytesOut; }
    // Bits per second first; the second value is kept as the appliance sent it.
    QPair<quint64, quint64> throughputIn() const { return m_throughputIn; }
    QPair<quint64, quint64> throughputOut() const { return m_throughputOut; }
    quint64 packets() const { return m_packets; }
    quint64 connections() const { return m_connections; }
    int vulnerabilityCount() const { return m_vulnerabilityCount; }
    int informationCount() const { return m_informationCount; }
    int openPortCount() const { return m_openPortCount; }
    int clientSoftwareCount() const { return m_clientSoftwareCount; }
    int serverSoftwareCount() const { return m_serverSoftwareCount; }
    QDateTime lastEvent() const { return m_lastEvent; }
    const QString& osName() const { return m_osName; }
    // The operating-system texts with blanks for the underscores.
    QString osNameText() const { return m_osNameText; }
    QString os() const { return m_os; }
    QString osText() const { return m_osText; }
    QString detectedOs() const { return m_detectedOs; }
    QString detectedOsText() const { return m_detectedOsText; }

private:
    QString m_name;
    QString m_address;
    QString m_pvmHostId;
    QString m_interfaceName;
    quint64 m_bytesIn = 0;
    quint64 m_bytesOut = 0;
    QPair<quint64, quint64> m_throughputIn {0, 0};
    QPair<quint64, quint64> m_throughputOut {0, 0};
    quint64 m_packets = 0;
    quint64 m_connections = 0;
    int m_vulnerabilityCount = 0;
    int m_informationCount = 0;
    int m_openPortCount = 0;
    int m_clientSoftwareCount = 0;
    int m_serverSoftwareCount = 0;
    QDateTime m_lastEvent;
    QString m_osName;
    QString m_osNameText;
    QString m_os;
    QString m_osText;
    QString m_detectedOs;
    QString m_detectedOsText;
};
