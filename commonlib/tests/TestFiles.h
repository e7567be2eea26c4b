#pragma once

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>

// A test's own temporary folder with helpers to make files in it. Its paths
// are file system names, as the library takes them; the names given are 8-bit text.
class TempFolder {
public:
    TPath Path(const char* name) const { return QStringToPath(dir_.filePath(QString::fromLatin1(name))); }
    TPath Write(const char* name, const QByteArray& bytes) const
    {
        const TPath path = Path(name);
        QFile file(PathToQString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    static QByteArray Read(const TPath& path)
    {
        QFile file(PathToQString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TPath Root() const { return QStringToPath(dir_.path()); }

private:
    QTemporaryDir dir_;
};

// The one application object of the test program (offscreen).
class QApplication;
QApplication& TestApp();

// The length-tagged compressed form: a zlib stream, then the plain length in 8 decimal digits.
QByteArray LengthTagged(const QByteArray& plain);
