#include "crosspgui/addressbook/ZipArchive.h"
#include "crosspgui/tests/AddressBookFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ZipArchive, ListsAndExtractsEntriesWithTheirFoldersAndTimes)
{
    const ZipListing listing = listZip(goldenPath("enciphered.ckp"));
    ASSERT_EQ(listing.error, 0);
    EXPECT_EQ(zipEntryNames(listing), QStringList({ "AddrBook.rly", "AddrBook.vie", "Topo/1.grp" }));
    QTemporaryDir folder;
    ASSERT_EQ(extractZipAll(goldenPath("enciphered.ckp"), folder.path()), 0);
    EXPECT_EQ(readFile(folder.filePath("Topo/1.grp")), "<graph id=\"1\"/>\n");
    EXPECT_EQ(QFileInfo(folder.filePath("AddrBook.vie")).lastModified(),
        QDateTime(QDate(2024, 5, 17), QTime(10, 30), Qt::LocalTime));
}

TEST(ZipArchive, FindsAnEntryByItsExactName)
{
    QTemporaryDir folder;
    EXPECT_EQ(extractZipEntry(goldenPath("enciphered.ckp"), { "addrbook.vie" }, folder.path()), ZipNoSuchEntry);
    EXPECT_EQ(extractZipEntry(goldenPath("enciphered.ckp"), { "Topo/1.grp" }, folder.path()), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Topo/1.grp")));
}

TEST(ZipArchive, RefusesNamesThatLeaveTheFolder)
{
    struct Case {
        const char* golden;
        const char* name;
    };
    const Case cases[] = {
        { "unsafe.ckp", "../escaped.rly" },
        { "absolute.ckp", "/tmp/absolute.rly" },
        { "drive.ckp", "C:/drive.rly" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        QTemporaryDir parent;
        const QString folder = parent.filePath("inside");
        EXPECT_EQ(extractZipAll(goldenPath(c.golden), folder), ZipUnsafeName);
        EXPECT_EQ(extractZipEntry(goldenPath(c.golden), { c.name }, folder), ZipUnsafeName);
        EXPECT_FALSE(QFileInfo::exists(parent.filePath("escaped.rly")));
        EXPECT_TRUE(QDir(parent.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/absolute.rly"));
    EXPECT_EQ(safeEntryPath("Topo/./1.grp"), "Topo/1.grp");
    EXPECT_EQ(safeEntryPath("Topo\\1.grp"), "Topo/1.grp");
    EXPECT_EQ(safeEntryPath("a/../../b"), QString());
}

TEST(ZipArchive, CreatesDeflatedOrStoredArchivesAndKeepsTheOldOneOnFailure)
{
    QTemporaryDir folder;
    const QByteArray text = QByteArray("address book entry\n").repeated(50);
    QDir(folder.path()).mkpath("src/sub");
    writeFile(folder.filePath("src/doc.rly"), text);
    writeFile(folder.filePath("src/sub/2.grp"), "graph");
    struct Case {
        int level;
        bool literal;
    };
    const Case cases[] = { { 0, true }, { 5, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const QString archive = folder.filePath("book.ckp");
        ASSERT_EQ(createZip(folder.filePath("src"), { "doc.rly", "sub/2.grp" }, archive, c.level), 0);
        EXPECT_EQ(readFile(archive).contains(text), c.literal);
        EXPECT_EQ(zipEntryNames(listZip(archive)), QStringList({ "doc.rly", "sub/2.grp" }));
        QTemporaryDir out;
        ASSERT_EQ(extractZipAll(archive, out.path()), 0);
        EXPECT_EQ(readFile(out.filePath("doc.rly")), text);
    }
    const QByteArray before = readFile(folder.filePath("book.ckp"));
    EXPECT_EQ(createZip(folder.filePath("src"), { "doc.rly", "missing" }, folder.filePath("book.ckp"), 5),
        ZipCannotOpenSource);
    EXPECT_EQ(readFile(folder.filePath("book.ckp")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST(ZipArchive, ReportsUnreadableArchives)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("not.ckp"), "not an archive at all");
    EXPECT_EQ(listZip(folder.filePath("not.ckp")).error, ZipCannotOpen);
    EXPECT_EQ(listZip(QString()).error, ZipEmptyPath);
    EXPECT_EQ(extractZipAll(folder.filePath("missing.ckp"), folder.path()), ZipCannotOpen);
}
