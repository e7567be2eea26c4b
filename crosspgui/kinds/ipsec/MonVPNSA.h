#pragma once

#include "crosspgui/data/MonObject.h"

#include <QString>

// An SPI as the appliance writes it: unsigned 32-bit decimal, or its signed
// form (a negative number stands for the same 32 bits); anything else, 0.
quint32 spiFromText(const QString& text);

// One IPsec security association, read from a line of the answer to
// "monitor getsa".
class MonVPNSA : public MonObject
{
public:
    MonVPNSA() = default;
    explicit MonVPNSA(const QString& line);

    // Every key in any order; a missing or unreadable value reads as empty
    // or 0.
    void decode(const QString& line) override;

    // The texts explaining the states LARVAL, MATURE and DYING (any letter
    // case); empty for any other state.
    static QString stateExplanation(const QString& state);

    QString src;
    QString srcname;
    QString dst;
    QString dstname;
    QString type;
    QString mode;
    quint32 spi = 0;
    quint32 peerspi = 0;   // the spi of the SA of the opposite direction
    qint32 reqid = 0;      // links the SA to its policy
    QString enc;
    QString auth;
    QString state;
    qint32 lifetime = 0;      // seconds
    quint64 bytes = 0;
    qint32 maxlifetime = 0;   // seconds
    quint64 maxbytes = 0;
};
