#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// What the appliance reports of its 3G modem.
enum GprsState {
    GprsNone = 0,        // no modem information
    GprsUnplugged = 1,   // the operator is "unknown": the modem is unplugged
    GprsPlugged = 2,     // an operator is reported
};

// The 3G modem state of an appliance, decoded from the answer to
// "monitor gprs". A new or cleared record has no operator, quality 0 and
// state GprsNone.
class MonGprs : public ThreadDecoderObject
{
public:
    // The first section of an answer body: its "Operator" and
    // "SignalQuality" (held to 0 to 5); no section leaves the record empty.
    void decode(const QString& body);
    // The decoder thread's entry: the kept answer text.
    void decode(int id) override;
    void clear();

    const QString& operatorName() const { return m_operatorName; }
    int signalQuality() const { return m_signalQuality; }
    GprsState state() const { return m_state; }

private:
    QString m_operatorName;
    int m_signalQuality = 0;
    GprsState m_state = GprsNone;
};
