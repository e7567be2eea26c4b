#include "crosspgui/common/Crc32.h"

#include <QByteArray>
#include <QFile>

#include <zlib.h>

namespace {

constexpr qint64 BlockSize = 121600;

// zlib hands out the inverted register and takes it back the same way.
quint32 updateRegister(quint32 crc, const QByteArray& bytes)
{
    const uLong zlibValue = crc32_z(~crc & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(bytes.constData()),
                                    static_cast<z_size_t>(bytes.size()));
    return ~static_cast<quint32>(zlibValue);
}

} // namespace

qint64 crc32OfBytes(const QByteArray& bytes)
{
    return updateCrc32OfBytes(bytes, 0xFFFFFFFFu);
}

qint64 updateCrc32OfBytes(const QByteArray& bytes, qint64 crc)
{
    if (bytes.isEmpty())
        return -1;
    return updateRegister(static_cast<quint32>(crc & 0xFFFFFFFF), bytes);
}

qint64 crc32OfFile(QFile& file)
{
    if (!file.exists())
        return -1;
    if (!file.isOpen()) {
        if (!file.open(QIODevice::ReadOnly))
            return -1;
    } else if (!file.reset()) {
        return -1;
    }
    QByteArray block = file.read(BlockSize);
    if (block.isEmpty())
        return -1;
    qint64 crc = crc32OfBytes(block);
    while (!(block = file.read(BlockSize)).isEmpty())
        crc = updateCrc32OfBytes(block, crc);
    if (file.error() != QFileDevice::NoError)
        return -1; // a failed read must not pass for the end of the file
    return crc;
}
