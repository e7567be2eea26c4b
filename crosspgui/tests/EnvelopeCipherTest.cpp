#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "commonlib/AnsiField.h"
#include "crosspgui/tests/AddressBookFiles.h"

#include <QFile>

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

TEST(EnvelopeCipher, PassPhrasesOfEveryScriptNeverShareAKey)
{
    BookFolder folder;
    // Phrases of the 8-bit page keep the key they always had: each opens its
    // own file only.
    const QStringList page = {QStringLiteral("Château"), QStringLiteral("Øresund €"), QStringLiteral("passé"),
                              QStringLiteral("passe"), QStringLiteral("Secret#1")};
    for (int i = 0; i < page.size(); ++i) {
        SCOPED_TRACE(page[i].toStdString());
        const QString path = folder.path(QStringLiteral("page%1.dat").arg(i));
        ASSERT_TRUE(encryptToFile("[BOOK]\r\n", path, page[i]));
        for (int j = 0; j < page.size(); ++j) {
            QByteArray plain;
            EXPECT_EQ(decryptFile(path, page[j], plain, "[BOOK]"), i == j) << page[j].toStdString();
        }
    }
    // A phrase with a letter the page lacks would count that letter as "?":
    // it neither writes a file nor opens one, also one written before under
    // the "?" it became.
    const QString oldBook = folder.path("old.dat");
    ASSERT_TRUE(encryptToFile("[BOOK]\r\n", oldBook, QStringLiteral("?????? ?????")));
    const QStringList foreign = {QStringLiteral("пароль книги"), QStringLiteral("ЙЦУКЕН ФЫВАП"),
                                 QStringLiteral("hasło Łódź"), QStringLiteral("κωδικός"), QStringLiteral("密码"),
                                 QStringLiteral("ключ"), QStringLiteral("Château ß 𝄞")};
    for (const QString& phrase : foreign) {
        SCOPED_TRACE(phrase.toStdString());
        const QString path = folder.path("foreign.dat");
        EXPECT_FALSE(encryptToFile("[BOOK]\r\n", path, phrase));
        EXPECT_FALSE(QFile::exists(path));
        QByteArray plain;
        EXPECT_FALSE(decryptFile(oldBook, phrase, plain, "[BOOK]"));
        EXPECT_NE(NewPassPhraseRefusal(phrase, QStringLiteral("Pass phrase")), "");
    }
    // The key holds the first 16 letters padded with "ÿ" (0xFF): a longer
    // phrase, or one ending in that letter, opens what a shorter one wrote.
    // Such a phrase is refused where a new one is given; each phrase of the
    // page above, and one of 16 letters, is taken.
    struct Shared {
        QString refused;
        QString keyOwner;
    };
    const Shared shared[] = {
        {QStringLiteral("0123456789abcdefGHIJ"), QStringLiteral("0123456789abcdef")},
        {QStringLiteral("0123456789abcdef0"), QStringLiteral("0123456789abcdef")},
        {QStringLiteral("Château ÿ"), QStringLiteral("Château ")},
        {QStringLiteral("secretÿÿ"), QStringLiteral("secret")},
        {QStringLiteral("ÿ"), QString()},
        {QStringLiteral("Øresund € Øresund"), QStringLiteral("Øresund € Øresun")},
    };
    const QString shortBook = folder.path("short.dat");
    for (const Shared& c : shared) {
        SCOPED_TRACE(c.refused.toStdString());
        ASSERT_TRUE(encryptToFile("[BOOK]\r\n", shortBook, c.keyOwner));
        QByteArray plain;
        EXPECT_TRUE(decryptFile(shortBook, c.refused, plain, "[BOOK]"));
        EXPECT_EQ(NewPassPhraseRefusal(c.refused, QStringLiteral("Pass phrase")),
                  "Pass phrase may hold at most 16 letters and may not end in \"\xff\": a longer one, or one ending "
                  "so, would open what a shorter one opens.");
        if (!c.keyOwner.isEmpty())
            EXPECT_EQ(NewPassPhraseRefusal(c.keyOwner, QStringLiteral("Pass phrase")), "");
    }
    for (const QString& phrase : page)
        EXPECT_EQ(NewPassPhraseRefusal(phrase, QStringLiteral("Pass phrase")), "") << phrase.toStdString();
}
