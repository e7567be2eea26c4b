/*
 * Loads, imports and saves address books whose files are large, inconsistent or oddly named, and
 * checks that the book keeps what it read or refuses the file. makeBook wraps client elements in a
 * fixed document and stores it, with other entries if given, as AddrBook.ckp in a temporary
 * folder. The tests then work on that path through AddressBook and often read the saved file back
 * with the archive helpers, so a mistake shared by load and save still shows. Two tests look at
 * the files themselves: what a killed write leaves in the folder, and the permissions of an export
 * and a save.
 */
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/tests/AddressBookFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Head and tail belong together: the Client elements placed between them complete a well-formed
// document. Its declared encoding is ISO-8859-1, which is why documentText decodes the bytes as
// Latin-1.
const QByteArray DocumentHead = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<Tavrik>\n"
                                "  <General>\n    <FileFormatVersion>2</FileFormatVersion>\n  </General>\n"
                                "  <Clients>\n";
const QByteArray DocumentTail = "  </Clients>\n</Tavrik>\n";

// A book archive of the given clients and other entries (name, bytes).
QString makeBook(BookFolder& folder, const QByteArray& clients, const QList<QPair<QString, QByteArray>>& others = {})
{
    const QString archive = folder.path("AddrBook.ckp");
    // The document goes first and the others follow in the order given, so a test knows the exact
    // entry list to expect after a save.
    writeArchive(archive, QList<QPair<QString, QByteArray>> { { "AddrBook.rly", DocumentHead + clients + DocumentTail } }
            + others);
    return archive;
}

QString documentText(const QString& archive)
{
    return QString::fromLatin1(archiveEntry(archive, "AddrBook.rly"));
}

} // namespace

TEST(AddressBookHostileFiles, EntriesWithDefaultNamesAndNoIdLoadInTurn)
{
    BookFolder folder;
    QByteArray clients;
    for (int n = 1; n <= 3000; ++n)
        clients += QStringLiteral("<Client><Name>Firewall %1</Name></Client>\n").arg(n).toLatin1();
    // Without an Id element, ids follow the position: the first client gets 0 and the 3000th gets
    // 2999, so the next free id is 3000. The names Firewall 1 to Firewall 3000 are taken, so the
    // next unique one is Firewall 3001.
    AddressBook book("9.1", makeBook(folder, clients));
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    ASSERT_EQ(book.countOfKind(KindFirewall), 3000);
    EXPECT_EQ(book.nthOfKind(2999, KindFirewall)->name(), "Firewall 3000");
    EXPECT_EQ(book.nthOfKind(2999, KindFirewall)->id(), 2999);
    EXPECT_EQ(book.uniqueName(KindFirewall), "Firewall 3001");
    EXPECT_EQ(book.nextFreeId(KindFirewall), 3000);
}

TEST(AddressBookHostileFiles, ImportTakesTheSectionsTheFileHoldsNotTheNumberItClaims)
{
    BookFolder folder;
    // Two billion sections are claimed and none is there. The import still succeeds, with no
    // firewalls; a loop or an allocation sized by the claimed number would make this test crawl or
    // run out of memory.
    writeFile(folder.path("claimed.dat"), "[BOOK]\r\nAddressNumber=2000000000\r\n");
    // Of the claimed sections 1 to 3 only [3] exists. [01] does not count as section 1, and [4]
    // lies past the claimed number, so one firewall comes in. Its id is 0, because ids count the
    // entries taken and not the section numbers.
    writeFile(folder.path("sparse.dat"), "[BOOK]\r\nAddressNumber=3\r\n\r\n[3]\r\nName=Third\r\nType=Firewall\r\n\r\n"
                                         "[01]\r\nName=Not one\r\n\r\n[4]\r\nName=Beyond\r\n");
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    ASSERT_TRUE(book.importFile(folder.path("claimed.dat"), QString()));
    EXPECT_EQ(book.countOfKind(KindFirewall), 0);
    ASSERT_TRUE(book.importFile(folder.path("sparse.dat"), QString()));
    ASSERT_EQ(book.countOfKind(KindFirewall), 1);
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->name(), "Third");
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->id(), 0);
}

TEST(AddressBookHostileFiles, EntriesSharingAnIdKeepTheirOwnElements)
{
    BookFolder folder;
    // Both clients carry Id 4, and each has a Topo element that must survive the save. If save
    // looked up the element to update by id alone, the change to Two could land in One's element,
    // or one Topo could replace the other.
    const QString archive = makeBook(folder, "<Client><Id>4</Id><Name>One</Name><Topo>first</Topo></Client>\n"
                                             "<Client><Id>4</Id><Name>Two</Name><Topo>second</Topo></Client>\n");
    AddressBook book("9.1", archive);
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    book.nthOfKind(1, KindFirewall)->setAddress("10.0.0.2");
    ASSERT_TRUE(book.save());
    QDomDocument document;
    ASSERT_TRUE(document.setContent(documentText(archive)));
    const QDomElement first = document.documentElement().firstChildElement("Clients").firstChildElement("Client");
    const QDomElement second = first.nextSiblingElement("Client");
    EXPECT_EQ(first.firstChildElement("Name").text(), "One");
    EXPECT_EQ(first.firstChildElement("Topo").text(), "first");
    EXPECT_EQ(second.firstChildElement("Name").text(), "Two");
    EXPECT_EQ(second.firstChildElement("Topo").text(), "second");
    EXPECT_EQ(second.firstChildElement("Address").text(), "10.0.0.2");
    EXPECT_TRUE(second.nextSiblingElement("Client").isNull());
}

TEST(AddressBookHostileFiles, EntryNamesAreSavedAsTheyStandOrRefusedAtLoad)
{
    {
        BookFolder folder;
        // A backslash, trailing spaces, a folder entry and an entry below it must come back with
        // the same spelling and in the same order, so a save may not tidy the names of entries it
        // merely carries along.
        const QString archive = makeBook(folder, "<Client><Id>1</Id><Name>A</Name></Client>\n",
            { { "Topo\\1.grp", "g1" }, { "Notes.txt  ", "n" }, { "Views/", "" }, { "Views/a.vie", "v" } });
        AddressBook book("9.1", archive);
        ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
        ASSERT_TRUE(book.save()) << book.lastError().toStdString();
        EXPECT_EQ(archiveEntryNames(archive),
            QStringList({ "AddrBook.rly", "Topo\\1.grp", "Notes.txt  ", "Views/", "Views/a.vie" }));
        EXPECT_EQ(archiveEntry(archive, "Topo\\1.grp"), "g1");
        EXPECT_EQ(archiveEntry(archive, "Views/a.vie"), "v");
    }
    {
        BookFolder folder;
        // The two names differ only in the separator, and the load refuses the archive. A save
        // after that refusal must fail too and leave the bytes alone, or a nearly empty book would
        // replace a file that was never read.
        const QString archive = makeBook(folder, "", { { "Topo\\1.grp", "g1" }, { "Topo/1.grp", "g2" } });
        const QByteArray before = readFile(archive);
        AddressBook book("9.1", archive);
        EXPECT_EQ(book.load(QString()), AddressBook::LoadUnreadable);
        EXPECT_FALSE(book.save());
        EXPECT_EQ(readFile(archive), before);
    }
}

TEST(AddressBookHostileFiles, AnArchiveWithoutDocumentThatLoadsCanBeSaved)
{
    BookFolder folder;
    AddressBook book("9.1", folder.copy("no-document.ckp", "AddrBook.ckp"));
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    book.newFirewall()->setName("New");
    // Taken before the save, so the comparison shows that the missing document is added last and
    // that the entries already there keep their order.
    const QStringList before = archiveEntryNames(folder.path("AddrBook.ckp"));
    ASSERT_TRUE(book.save()) << book.lastError().toStdString();
    EXPECT_EQ(archiveEntryNames(folder.path("AddrBook.ckp")), before + QStringList { "AddrBook.rly" });
    AddressBook again("9.1", folder.path("AddrBook.ckp"));
    ASSERT_EQ(again.load(QString()), AddressBook::LoadDone);
    EXPECT_EQ(again.nthOfKind(0, KindFirewall)->name(), "New");
}

// A kill can land between the link of the finished archive and its rename over
// the book: a whole copy may then stay beside the book, never a partial one.
TEST(AddressBookHostileFiles, ASaveKilledMidwayLeavesNoPartialCopy)
{
    BookFolder folder;
    QByteArray clients;
    for (int n = 0; n < 3000; ++n)
        clients += QStringLiteral("<Client><Id>%1</Id><Name>fw %1</Name><Address>10.%1</Address></Client>\n")
                       .arg(n)
                       .toLatin1();
    const QString archive = makeBook(folder, clients);
    for (int delayMs : { 1, 5, 10, 20, 40 }) {
        SCOPED_TRACE(delayMs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so the signal is what ends it. If it got out, it
            // would go on to run the rest of the tests as a second process.
            for (;;)
                writeArchive(archive, { { "AddrBook.rly", DocumentHead + clients + DocumentTail } });
        }
        usleep(useconds_t(delayMs * 1000));
        kill(child, SIGKILL);
        int status = 0;
        // Once waitpid returns, the child is gone and the folder no longer changes while it is
        // listed.
        waitpid(child, &status, 0);
        // The link name: the book's, ".~", the saving process and eight hex digits.
        const QRegularExpression wholeCopy(QStringLiteral("^AddrBook\\.ckp\\.~[0-9]+-[0-9a-f]{8}$"));
        // Hidden files are listed as well, so a leftover under a dot name would turn up here and
        // fail the pattern.
        for (const QString& name : QDir(folder.path(".")).entryList(QDir::Files | QDir::Hidden)) {
            if (name == "AddrBook.ckp")
                continue;
            EXPECT_TRUE(wholeCopy.match(name).hasMatch()) << name.toStdString();
            // An archive cut short would not read, and archiveEntryNames then gives an empty list,
            // which fails this comparison.
            EXPECT_EQ(archiveEntryNames(folder.path(name)), QStringList({ "AddrBook.rly" })) << name.toStdString();
            QFile::remove(folder.path(name));
        }
        // Whatever the moment of the kill, the book's own name must lead to a whole archive, be it
        // the previous one or the new one.
        EXPECT_EQ(archiveEntryNames(archive), QStringList({ "AddrBook.rly" }));
    }
}

TEST(AddressBookHostileFiles, TheExportInClearIsTheUsersAlone)
{
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    book.newFirewall()->setPassword("secret");
    ASSERT_TRUE(book.exportIni(folder.path("book.dat"), QString()));
    // For a file the process owns, Qt reports the owner and the user flags together, so this
    // stands for mode 0600: nothing for group or others. The saved book below must have the same
    // mode.
    EXPECT_EQ(QFileInfo(folder.path("book.dat")).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    ASSERT_TRUE(book.save());
    EXPECT_EQ(QFileInfo(folder.path("AddrBook.ckp")).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}
