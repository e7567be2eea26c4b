#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// The state and counters of an appliance's cryptographic card, decoded from
// the answer to "monitor cryptocard all".
class CryptoCard : public ThreadDecoderObject
{
public:
    void decode(int id) override;
    // One of the error texts is set (the versions do not count).
    bool hasError() const;

    bool state = false;
    QString stateError;
    QString libraryVersion;
    QString driverVersion;
    QString statsError;
    QString symError;
    QString asymError;
    QString intError;
    int rngFlow = 0;
    int desFlow = 0;
    int rngRequests = 0;
    int dhRequests = 0;
    int rsaRequests = 0;
    int desRequests = 0;
};
