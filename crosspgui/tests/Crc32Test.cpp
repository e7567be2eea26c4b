/*
 * Checks the CRC-32 helpers for byte arrays, continued sums and files, with zlib as the reference
 * for the files. The results are the register before its final complement, and -1 stands for
 * nothing read.
 */
#include "crosspgui/common/Crc32.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The usual CRC-32 of the bytes, complemented: what the register must hold.
qint64 expectedRegister(const QByteArray& bytes)
{
    // The mask keeps the result within 32 bits, so a real register is never negative and cannot be
    // mistaken for -1.
    return ~crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()) & 0xFFFFFFFFu;
}

QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Adding i / 251 shifts the 256-byte cycle little by little, so that swapped or repeated
    // blocks change the sum.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

TEST(Crc32, CheckValueWholeAndInTwoParts)
{
    // The well-known CRC-32 of these digits is 0xCBF43926; its complement is 0x340BC6D9.
    EXPECT_EQ(crc32OfBytes("123456789"), 0x340BC6D9);
    EXPECT_EQ(updateCrc32OfBytes("6789", crc32OfBytes("12345")), 0x340BC6D9);
    // Only the register's low 32 bits are continued.
    EXPECT_EQ(updateCrc32OfBytes("6789", crc32OfBytes("12345") | (qint64(5) << 32)), 0x340BC6D9);
}

TEST(Crc32, EmptyBytesGiveMinusOne)
{
    EXPECT_EQ(crc32OfBytes(QByteArray()), -1);
    // The register passed in is not handed back when there is nothing to add.
    EXPECT_EQ(updateCrc32OfBytes(QByteArray(), 0x12345678), -1);
}

TEST(Crc32, FilesAroundTheBlockSize)
{
    QTemporaryDir dir;
    struct Case {
        int size;
    };
    const Case cases[] = {{1}, {121600}, {121601}, {3 * 121600 + 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = patternBytes(c.size);
        QFile file(dir.filePath("data.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The file was closed above, so the function opens it itself and leaves it open at its
        // end.
        EXPECT_EQ(crc32OfFile(file), expectedRegister(bytes));
        EXPECT_TRUE(file.isOpen());
        EXPECT_TRUE(file.atEnd());
        // An open file positioned in the middle is checksummed from its start.
        ASSERT_TRUE(file.seek(c.size / 2));
        EXPECT_EQ(crc32OfFile(file), expectedRegister(bytes));
    }
}

TEST(Crc32, EmptyMissingAndUnreadableFilesGiveMinusOne)
{
    QTemporaryDir dir;
    QFile empty(dir.filePath("empty"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(crc32OfFile(empty), -1);

    QFile missing(dir.filePath("missing"));
    EXPECT_EQ(crc32OfFile(missing), -1);

    QFile folder(dir.path()); // exists, but reading it fails
    EXPECT_EQ(crc32OfFile(folder), -1);
}
