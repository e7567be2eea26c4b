/*
 * Serialises messages into the binary layout that QTranslator loads: the magic bytes, a block of
 * sorted hashes with offsets, and a block of message records.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <utility>

// Builds a compiled translation file (.qm) holding the given messages, for
// tests that load translations without the translation tools.
struct QmMessage
{
    QByteArray context;
    QByteArray source;
    QString translation;
};

inline QByteArray qmFile(const QList<QmMessage>& messages)
{
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    // ELF hash of the source text. The top four bits are folded back and cleared at each step, and
    // a result of 0 becomes 1.
    const auto elfHash = [](const QByteArray& text) {
        quint32 h = 0;
        for (const char c : text) {
            h = (h << 4) + static_cast<uchar>(c);
            if (const quint32 g = h & 0xf0000000u)
                h ^= g >> 24;
            h &= ~(h & 0xf0000000u);
        }
        return h ? h : 1u;
    };
    QByteArray records;
    QList<std::pair<quint32, quint32>> offsets;
    for (const QmMessage& message : messages) {
        // Taken before the record is appended, so the offset points at its first byte within the
        // records block.
        offsets.append({elfHash(message.source), quint32(records.size())});
        QByteArray utf16(message.translation.size() * 2, '\0');
        for (qsizetype i = 0; i < message.translation.size(); ++i)
            qToBigEndian(message.translation.at(i).unicode(), utf16.data() + 2 * i);
        // Each field is a tag byte, a big-endian length in bytes and the data; two UTF-16 units
        // give length 4. The lone tag 1 ends the record.
        records += char(3) + be32(utf16.size()) + utf16;
        records += char(6) + be32(message.source.size()) + message.source;
        records += char(7) + be32(message.context.size()) + message.context;
        records += char(1);
    }
    // QTranslator finds a hash by binary search, so unsorted entries would be missed.
    std::sort(offsets.begin(), offsets.end());
    QByteArray hashes;
    for (const auto& [hash, offset] : offsets)
        hashes += be32(hash) + be32(offset);
    static const unsigned char magic[] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                          0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
    QByteArray file(reinterpret_cast<const char*>(magic), sizeof magic);
    file += char(0x42) + be32(hashes.size()) + hashes;
    file += char(0x69) + be32(records.size()) + records;
    return file;
}
