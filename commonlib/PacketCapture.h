#pragma once

#include <QDateTime>
#include <QString>

class QDataStream;

// What the writer needs of a packet dumped in an alarm log line.
struct PacketRecord {
    int zoneValue = 0;        // written into the file header's time-zone field
    int capturedLength = 0;   // bytes in the dump, as the log line says
    int originalLength = 0;   // length of the packet on the wire
    QDateTime captureTime;    // time of the log line, local time
};

// Writes a classic packet capture file (one record of raw IP packet bytes,
// given as hexadecimal text) to the stream. Writes nothing and returns false
// without a record; false as well when the stream fails.
bool writePacketCapture(QDataStream &stream, const QString &hexText, const PacketRecord *record);
