#include "TestFiles.h"

#include <zlib.h>

QByteArray LengthTagged(const QByteArray& plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(qsizetype(size), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                       reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size())),
              Z_OK);
    packed.resize(qsizetype(size));
    return packed + QByteArray::number(plain.size()).rightJustified(8, '0');
}
