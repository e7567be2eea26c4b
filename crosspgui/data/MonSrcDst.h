#pragma once

#include "crosspgui/data/MonObject.h"

class KeyValueLine;

// An end (an address, a port, an interface) as shown: its name, else its
// address or number.
QString nameOrAddress(const QString& name, const QString& address);

// The source and destination part of a record (connections, log lines).
class MonSrcDst : public MonObject
{
public:
    // Reads the keys src, srcname, srcport, srcportname, dst, dstname,
    // dstport and dstportname; missing keys give empty texts and port 0.
    void decode(const QString& line) override;
    // The same keys of a line already cut into its tokens.
    void decode(const KeyValueLine& values);

    QString src;
    QString srcName;
    int srcPort = 0;
    QString srcPortName;
    QString dst;
    QString dstName;
    int dstPort = 0;
    QString dstPortName;
};
