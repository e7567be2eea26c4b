/*
 * Exercises an address book against real files in a temporary folder: default entries, pass
 * phrases, format versions, damage, and saving beside another program. Where a test saves a book,
 * it reads it back with a second object, so that what it checks has passed through the disk. The
 * fixture supplies the folder and the configuration that AddDefaultEntries takes. A failed Open
 * shows in its result, in message boxes and in two state queries, which together tell the causes
 * apart.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogdeskAddressBook.h"

#include "commonlib/MessageTable.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/AddressBookFixtures.h"
#include "logdesk/data/tests/ModalAnswers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogdeskAddressBookTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return QStringToPath(folder_.path() + "/" + name).Bytes(); }

    // Removed with its files when the fixture goes. gtest builds a new fixture for each test, so
    // equal names such as AddrBook.ckp do not meet.
    QTemporaryDir folder_;
    TLogdeskConfiguration configuration_;
};

} // namespace

TEST_F(LogdeskAddressBookTest, DefaultEntriesAreTheThreeLocalServersSavedForTheUserAlone)
{
    TLogdeskAddressBook book(Path("AddrBook.ckp"));
    EXPECT_FALSE(book.FileExists());
    book.AddDefaultEntries(configuration_);
    ASSERT_TRUE(book.SaveWith(""));
    EXPECT_TRUE(book.FileExists());
    // In Qt's permission bits 0x0070 stands for the group and 0x0007 for others, so the mask
    // 0x0077 must leave 0: the file holds logins and passwords.
    EXPECT_EQ(QFileInfo(PathToQString(book.FileName())).permissions() & 0x0077, 0);
    EXPECT_FALSE(QFileInfo::exists(PathToQString(book.FileName().WithSuffix(".partial"))));

    TLogdeskAddressBook read(Path("AddrBook.ckp"));
    ASSERT_TRUE(read.Open("", true));
    ASSERT_EQ(read.Count(), 3);
    struct Case {
        TABItemCategory category;
        const char* name;
        const char* password;
    };
    const Case cases[] = {
        {acCollector, "Local Collector", "korlin"},
        {acDatabase, "Local Database", "tamsquid"},
        {acAutoreport, "Local Autoreport", "korlin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must hold before the entry is dereferenced below.
        ASSERT_EQ(read.CountOfType(c.category), 1);
        const TABItem& entry = *read.GetItemOfType(c.category, 0);
        EXPECT_EQ(entry.GetText(abfName), c.name);
        EXPECT_EQ(entry.GetText(abfAddress), "127.0.0.1");
        if (c.category != acAutoreport) { // the book's form keeps no login of a report server
            EXPECT_EQ(entry.GetText(abfLogin), "logdesk");
            EXPECT_EQ(entry.GetText(abfPassword), c.password);
        }
    }
    EXPECT_EQ(read.GetItemOfType(acCollector, 0)->GetInteger(abfPort), 1380);
    EXPECT_EQ(read.CountOfType(acFirewall), 0);

    read.AddDefaultEntries(configuration_); // nothing to add: each kind has its entry
    EXPECT_EQ(read.Count(), 3);
}

TEST_F(LogdeskAddressBookTest, ABookOfAFormatVersionAboveTwoIsRefusedWithItsMessage)
{
    WriteBookOfVersion(Path("v3.ckp"), 3);

    TLogdeskAddressBook read(Path("v3.ckp"));
    // Starts as true so that a false afterwards can come from Open alone.
    bool opened = true;
    const QStringList shown = TextsOfBoxesShownBy([&] { opened = read.Open("", true); });
    EXPECT_FALSE(opened);
    EXPECT_FALSE(read.HasSupportedVersion());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].toStdString(), GlobalTranslationContainer().GetMessage(1233));
    EXPECT_EQ(shown[0], "File version too recent");
    EXPECT_EQ(read.Count(), 0);
    EXPECT_TRUE(TextsOfBoxesShownBy([&] { read.Open("", false); }).isEmpty()); // no warnings asked
}

TEST_F(LogdeskAddressBookTest, AnEncipheredBookOpensWithItsPassPhraseOnly)
{
    TLogdeskAddressBook book(Path("secret.ckp"));
    book.AddDefaultEntries(configuration_);
    ASSERT_TRUE(book.SaveWith("book phrase"));
    QFile file(PathToQString(book.FileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The word is the default password of the database entry; finding it in the raw bytes would
    // mean that the book was written in the clear.
    EXPECT_FALSE(file.readAll().contains("tamsquid"));

    // One object goes through the three attempts: an empty and a wrong phrase set
    // PassPhraseRefused, and the right one must clear it. HasSupportedVersion is true after the
    // first refusal, which keeps a refused phrase apart from a format that is too new.
    TLogdeskAddressBook read(Path("secret.ckp"));
    EXPECT_FALSE(read.Open("", true));
    EXPECT_TRUE(read.PassPhraseRefused());
    EXPECT_TRUE(read.HasSupportedVersion());
    EXPECT_FALSE(read.Open("wrong", true));
    EXPECT_TRUE(read.PassPhraseRefused());
    ASSERT_TRUE(read.Open("book phrase", true));
    EXPECT_FALSE(read.PassPhraseRefused());
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.CurrentPassPhrase, "book phrase");
}

TEST_F(LogdeskAddressBookTest, ADamagedBookIsReportedAndLeftAsItIs)
{
    QFile damaged(PathToQString(TPath(Path("damaged.ckp"))));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an archive at all");
    damaged.close();
    TLogdeskAddressBook read(Path("damaged.ckp"));
    bool opened = true;
    const QStringList shown = TextsOfBoxesShownBy([&] { opened = read.Open("", true); });
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("File is corrupted.")) << shown[0].toStdString();
    // Damage must not be reported as a wrong phrase, since no phrase would open this file.
    EXPECT_FALSE(read.PassPhraseRefused());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "not an archive at all");
}

TEST_F(LogdeskAddressBookTest, WithoutAConfiguredLocationTheDefaultBookIsUsed)
{
    // The test neither opens nor saves this book, as its file lies outside the temporary folder.
    TLogdeskAddressBook book("");
    EXPECT_EQ(book.FileName(), GetDefaultAddressBookFileName(2));
    EXPECT_NE(book.FileName().Bytes().find("AddrBook.ckp"), std::string::npos);
}

// The console adds an appliance while the log analyser holds the book open:
// the log analyser's save keeps it.
TEST_F(LogdeskAddressBookTest, ASaveKeepsTheApplianceTheConsoleAddedMeanwhile)
{
    const std::string path = Path("AddrBook.ckp");
    {
        TLogdeskAddressBook first(path);
        first.AddDefaultEntries(configuration_);
        ASSERT_TRUE(first.SaveWith("phrase"));
    }
    // Opened before the console saves, so its entries in memory are the three defaults without
    // Paris. A save that simply wrote them out would drop the appliance.
    TLogdeskAddressBook book(path);
    ASSERT_TRUE(book.Open("phrase", true));

    TAddressBookV2Ckp console(true, "");
    ASSERT_TRUE(console.Load(path, "phrase", -1));
    console.AddItem(acFirewall)->SetText(abfName, "Paris");
    ASSERT_TRUE(console.Save(path, true, "phrase"));

    book.GetItemOfType(acCollector, 0)->SetText(abfAddress, "collector.example.net");
    ASSERT_TRUE(book.SaveWith("phrase"));
    TLogdeskAddressBook read(path);
    ASSERT_TRUE(read.Open("phrase", true));
    ASSERT_EQ(read.CountOfType(acFirewall), 1);
    EXPECT_EQ(read.GetItemOfType(acFirewall, 0)->GetText(abfName), "Paris");
    EXPECT_EQ(read.GetItemOfType(acCollector, 0)->GetText(abfAddress), "collector.example.net");
    // Three defaults and Paris: the save neither loses nor doubles an entry.
    EXPECT_EQ(read.Count(), 4);
}
