#pragma once

#include "crosspgui/data/MonObject.h"

#include <QColor>
#include <QString>

// One network interface of an appliance, read from a line of the answer to
// "monitor interface".
class MonInterface : public MonObject
{
public:
    // The counters of an interface, as the appliance reports them (rates in
    // bits per second, connection numbers as current counts).
    struct VariableData {
        // 0 link speed (0: no link), 1 current incoming rate, 2 not shown,
        // 3 maximum rate override (0: none).
        quint64 throughput[4] = {};
        // The same for the outgoing direction; 1 is the current rate.
        quint64 throughputOut[4] = {};
        // Accepted, blocked, fragmented, TCP, UDP, ICMP packets.
        quint64 packets[6] = {};
        // 0 not shown; 1 TCP, 2 UDP, 3 ICMP bytes.
        quint64 bytesIn[4] = {};
        quint64 bytesOut[4] = {};
        quint64 tcpConn = 0;
        quint64 udpConn = 0;
        quint64 tcpConnCount = 0;
        quint64 udpConnCount = 0;

        // The override when set, else the link speed.
        quint64 mediaSpeed() const;
        // The same for the outgoing direction.
        quint64 mediaSpeedOut() const;
        // The incoming rate in percent of the media speed, truncated (may
        // exceed 100); 0 without media speed.
        quint64 bandwidthPercent() const;
    };

    // The address of an interface that has none.
    static const QString NoAddress;

    MonInterface() = default;
    explicit MonInterface(const QString& line);

    // Keys name ("user,system"), addr, type, color, protected, throughput,
    // throughput_out, packet, byte, byte_out, tcpconn, udpconn, tcpconncount
    // and udpconncount; a missing or unreadable value keeps its default.
    void decode(const QString& line) override;

    // The type, with "(protected)" for a protected interface.
    QString typeText() const;
    // Ethernet and VLAN interfaces are up when they have a link; others always.
    bool isUp() const;
    // The system name of an interface with an address: the key of its
    // counter history; empty for the others.
    QString historyKey() const;

    QString name;
    QString systemName;
    QString address;
    QString type;
    QColor color;   // invalid when missing or unreadable
    bool isProtected = false;
    VariableData values;
};
