#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "crosspgui/tests/AddressBookFiles.h"

#include <gtest/gtest.h>

// The envelope is a stored format of the suite: the golden files come from
// the OpenSSL command line, not from this code.
TEST(EnvelopeCipher, EnciphersToTheBytesOfTheSuitesFiles)
{
    BookFolder folder;
    const QString path = folder.path("book.dat");
    ASSERT_TRUE(encryptToFile(readFile(goldenPath("console.dat")), path, "Secret#1"));
    EXPECT_EQ(readFile(path), readFile(goldenPath("console-enciphered.dat")));
    EXPECT_TRUE(isEncryptedFile(path));
}

TEST(EnvelopeCipher, DeciphersWithTheRightPasswordOnly)
{
    QByteArray plain;
    EXPECT_TRUE(decryptFile(goldenPath("console-enciphered.dat"), "Secret#1", plain, "[book]"));
    EXPECT_EQ(plain, readFile(goldenPath("console.dat")));
    EXPECT_FALSE(decryptFile(goldenPath("console-enciphered.dat"), "secret#1", plain, "[BOOK]"));
    EXPECT_TRUE(plain.isEmpty());
    // The right password, but not the expected header: refused the same way.
    EXPECT_FALSE(decryptFile(goldenPath("console-enciphered.dat"), "Secret#1", plain, "Tavrik Configuration File"));
    EXPECT_FALSE(decryptFile(goldenPath("console.dat"), "Secret#1", plain, "[BOOK]"));
}

TEST(EnvelopeCipher, KeyCountsTheFirstSixteenCharacters)
{
    BookFolder folder;
    const QString path = folder.path("long.dat");
    ASSERT_TRUE(encryptToFile("\r\n\n  [BOOK]\r\n", path, "0123456789abcdef"));
    QByteArray plain;
    EXPECT_TRUE(decryptFile(path, "0123456789abcdefGHIJ", plain, "[BOOK]"));
    EXPECT_EQ(plain, "\r\n\n  [BOOK]\r\n");
    EXPECT_FALSE(decryptFile(path, "0123456789abcde", plain, "[BOOK]"));
    // An empty password is a key of padding only, and works both ways.
    ASSERT_TRUE(encryptToFile("[BOOK]", path, QString()));
    EXPECT_TRUE(decryptFile(path, QString(), plain, "[BOOK]"));
}

TEST(EnvelopeCipher, ShortFilesAreNoEnvelopes)
{
    BookFolder folder;
    struct Case {
        QByteArray bytes;
        bool encrypted;
    };
    const Case cases[] = {
        { "!ENCRYPT", false },
        { "!ENCRYPT=", true },
        { "!ENCRYPT=\x04", true },
        { "[BOOK]\r\nCopyright=", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        const QString path = folder.path("short.dat");
        writeFile(path, c.bytes);
        EXPECT_EQ(isEncryptedFile(path), c.encrypted);
        QByteArray plain;
        EXPECT_FALSE(decryptFile(path, "x", plain, "[BOOK]"));
    }
    EXPECT_FALSE(isEncryptedFile(folder.path("missing.dat")));
}
