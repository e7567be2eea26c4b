/*
 * Holds the helpers the tests share: the application object, made at the first call, and the
 * length-tagged packing.
 */
#include "TestFiles.h"

#include <QApplication>

#include <zlib.h>

QApplication& TestApp()
{
    // QApplication keeps references to these, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "commonlib_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

QByteArray LengthTagged(const QByteArray& plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(qsizetype(size), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                       reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size())),
              Z_OK);
    // compress() has set size to the bytes really used; 1234 plain bytes then add the tag
    // 00001234.
    packed.resize(qsizetype(size));
    return packed + QByteArray::number(plain.size()).rightJustified(8, '0');
}
