#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <gtest/gtest.h>

// Whole-file helpers of the tests.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The monitor warns with a modal box when no "tavrik.ca" lies beside the
// program; the tests run from the program's folder and put one there when it
// is missing. Tests that log in record their own authority in the process.
inline void ensureCaFileBesideProgram(const QString& folder)
{
    const QString path = folder + QStringLiteral("/tavrik.ca");
    if (QFile::exists(path))
        return;
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.commit());
}
