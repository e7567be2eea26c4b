/*
 * Checks the SHA-1 code against published digests and against Qt's own implementation. SHA1FileHex
 * hashes a whole file into upper-case hexadecimal; the context functions do it in steps, with
 * SHA1Init first, any number of SHA1Update calls, then SHA1Final.
 */
#include "commonlib/SHA1.h"

#include "TestFiles.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

TEST(SHA1, FileDigestsMatchTheStandardVectors)
{
    TempFolder dir;
    struct Case {
        const char* name;
        QByteArray content;
        std::string digest;
    };
    const Case cases[] = {
        {"empty", "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"two-blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {"million", QByteArray(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SHA1FileHex(dir.Write(c.name, c.content)), c.digest);
    }
    // A file that cannot be read must throw, not give the digest of empty content.
    EXPECT_THROW(SHA1FileHex(dir.Path("missing")), std::runtime_error);
}

TEST(SHA1, BlockBoundaries)
{
    TempFolder dir;
    // Padding takes at least 9 bytes, so 55 is the largest size that fits one 64-byte block and 56
    // needs a second.
    for (int size : {55, 56, 63, 64, 65, 8191, 8192, 8193, 16384}) {
        SCOPED_TRACE(size);
        QByteArray content(size, '\0');
        // The pattern repeats after 256 bytes, so neighbouring blocks differ and a swapped one
        // would show.
        for (int i = 0; i < size; ++i)
            content[i] = char(i * 31 + 7);
        const std::string expected =
            QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toUpper().toStdString();
        EXPECT_EQ(SHA1FileHex(dir.Write("file", content)), expected);

        // The same bytes fed in uneven pieces give the same digest.
        TSHA1Context context;
        SHA1Init(context);
        // 13 does not divide 64, so pieces straddle block ends.
        for (int at = 0; at < size; at += 13)
            SHA1Update(context, content.constData() + at, size_t(std::min(13, size - at)));
        TSHA1Digest digest;
        SHA1Final(context, digest);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest.data()), 20).toHex().toUpper().toStdString(),
                  expected);
    }
}

} // namespace
