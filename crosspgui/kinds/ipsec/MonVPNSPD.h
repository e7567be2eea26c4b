#pragma once

#include "crosspgui/data/MonObject.h"

#include <QString>

// One IPsec security policy, read from a line of the answer to
// "monitor getspd".
class MonVPNSPD : public MonObject
{
public:
    MonVPNSPD() = default;
    explicit MonVPNSPD(const QString& line);

    // Every key in any order; a missing or unreadable value reads as empty
    // or 0.
    void decode(const QString& line) override;

    // The name, else the address; "[port]" after a blank when a port is set.
    QString sourceText() const;
    QString destinationText() const;
    QString sourceGatewayText() const;
    QString destinationGatewayText() const;
    // "unique:<reqid>" for a unique level (any letter case), else the level.
    QString levelText() const;
    // dir "out" in any letter case.
    bool isOutgoing() const;

    QString src;
    QString srcname;
    int srcmask = 0;
    int srcport = 0;   // 0: none
    QString dst;
    QString dstname;
    int dstmask = 0;
    int dstport = 0;
    QString proto;
    QString dir;
    QString policy;
    qint32 seq = 0;
    qint32 spid = 0;
    qint32 pid = 0;
    QString srcgw;
    QString srcgwname;
    QString dstgw;
    QString dstgwname;
    QString enc;
    QString mode;
    QString level;
    qint32 reqid = 0;
    qint32 lifetime = 0;
    quint64 bytes = 0;
    qint32 maxlifetime = 0;   // seconds; below 1 is not shown
    quint64 maxbytes = 0;
};
