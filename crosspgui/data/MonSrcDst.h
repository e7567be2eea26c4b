#pragma once

#include "crosspgui/data/MonObject.h"

// The source and destination part of a record (connections, log lines).
class MonSrcDst : public MonObject
{
public:
    // Reads the keys src, srcname, srcport, srcportname, dst, dstname,
    // dstport and dstportname; missing keys give empty texts and port 0.
    void decode(const QString& line) override;

    QString src;
    QString srcName;
    int srcPort = 0;
    QString srcPortName;
    QString dst;
    QString dstName;
    int dstPort = 0;
    QString dstPortName;
};
