#pragma once

#include <QtGlobal>

class QByteArray;
class QFile;

// CRC-32 register values of the transferred files: the reflected CRC-32 with
// the standard polynomial, started at all ones and without the final
// inversion (the complement of the usual CRC-32). Each returns the unsigned
// 32-bit register, or -1 when there is nothing to checksum.

qint64 crc32OfBytes(const QByteArray& bytes);

// Continues a register (its low 32 bits) over more bytes.
qint64 updateCrc32OfBytes(const QByteArray& bytes, qint64 crc);

// The register over the whole file, read in bounded blocks from its start;
// -1 for a missing, unreadable or empty file. The file is left open at its end.
qint64 crc32OfFile(QFile& file);
