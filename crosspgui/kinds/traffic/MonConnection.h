#pragma once

#include "crosspgui/data/MonSrcDst.h"

#include <QDateTime>
#include <QString>

// One connection an appliance tracks, read from a line of the answer to
// "monitor connection". Byte counts and rates are 64-bit: a long transfer
// passes 2^31 bytes, and the lists sort on the sum of the two rates.
class MonConnection : public MonSrcDst
{
public:
    MonConnection() = default;
    explicit MonConnection(const QString& line);

    // The source and destination keys, then time, id, parentid, proto,
    // sent, rcvd, duration, op, arg, srcif, dstif, rtid, rtidname,
    // slotlevel (0 to 5, else -1), ruleid and state. With a duration, the
    // rates are the byte counts per second times 8.
    void decode(const QString& line) override;

    // Store the rate; a rate above 0 also sets the throughput text to the
    // sum of both rates per second.
    void setReceivedRate(qint64 bitsPerSecond);
    void setSentRate(qint64 bitsPerSecond);

    qint64 totalRate() const { return receivedRate + sentRate; }

    QDateTime time;
    qint32 id = 0;
    qint32 parentId = 0;   // 0: top level
    QString protocol;
    qint64 sent = 0;       // bytes
    qint64 received = 0;   // bytes
    qint32 duration = 0;   // seconds
    QString operation;
    QString argument;
    QString sourceInterface;
    QString destinationInterface;
    qint32 routerId = 0;
    QString routerName;
    qint32 slotLevel = 0;   // 0 to 5, -1 for any other level
    qint32 ruleId = 0;
    QString state;
    QString totalRateText;
    qint64 receivedRate = 0;   // bits per second
    qint64 sentRate = 0;
};
