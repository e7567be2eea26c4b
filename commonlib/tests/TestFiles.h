#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>

// A test's own temporary folder with helpers to make files in it.
class TempFolder {
public:
    std::string Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }
    std::string Write(const char* name, const QByteArray& bytes) const
    {
        const std::string path = Path(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    static QByteArray Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::string Root() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
};

// The one application object of the test program (offscreen).
class QApplication;
QApplication& TestApp();

// The length-tagged compressed form: a zlib stream, then the plain length in 8 decimal digits.
QByteArray LengthTagged(const QByteArray& plain);
