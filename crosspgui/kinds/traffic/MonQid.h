#pragma once

#include "crosspgui/data/MonObject.h"

#include <QColor>
#include <QString>

// One QoS queue of an appliance, read from a line of the answer to
// "monitor qos". Keys without suffix are the incoming direction, those
// with "_out" the outgoing one.
class MonQid : public MonObject
{
public:
    // The counters of a queue; throughputs in bits per second, each as the
    // appliance's two numbers (the second is kept, shown nowhere).
    struct VariableData {
        quint64 packetsIn = 0;
        quint64 packetsOut = 0;
        quint64 dropsIn = 0;
        quint64 dropsOut = 0;
        quint64 bytesIn = 0;
        quint64 bytesOut = 0;
        quint64 throughputIn = 0;
        quint64 throughputInSecond = 0;
        quint64 throughputOut = 0;
        quint64 throughputOutSecond = 0;
    };

    MonQid() = default;
    explicit MonQid(const QString& line);

    // Keys qid, color (hexadecimal RGB; missing or unreadable: black),
    // packet, packet_out, drops, drops_out, byte, byte_out, throughput and
    // throughput_out ("first,second"; another form gives 0 and 0).
    void decode(const QString& line) override;

    // The key of the queue's counter history: its name.
    QString historyKey() const { return name; }

    QString name;
    QColor color;   // invalid until decoded
    VariableData values;
};
