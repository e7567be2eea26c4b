/*
 * Exercises the address book end to end: lookups and generated names, the edit snapshot, loading,
 * saving, and merging with what another program wrote to the same file. Each test that touches the
 * disk works in a BookFolder of its own, usually on a copy of a golden archive, so the golden
 * files stay as they are. Saved results are checked through a second AddressBook that loads the
 * file again, or as raw XML and archive entries, which also covers sections the tests never read
 * through the book. Password dialogs are answered by a ModalScript, and the file watcher is fired
 * by hand instead of waiting for its timer.
 */
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/ModalScript.h"

#include <QDomDocument>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Lists the names in the order the book numbers its entries within the kind, so one comparison
// with this list checks count, order and content together.
QStringList names(const AddressBook& book, int kind)
{
    QStringList result;
    for (int i = 0; i < book.countOfKind(kind); ++i)
        result << book.nthOfKind(i, kind)->name();
    return result;
}

// A negative id, the default, keeps the Id that newFirewall gave the entry. Negative Ids therefore
// cannot be set through this helper; the test that needs one loads it from XML.
AddressBookEntry* addFirewall(AddressBook& book, const QString& name, int id = -1)
{
    AddressBookEntry* entry = book.newFirewall();
    entry->setName(name);
    if (id >= 0)
        entry->setId(id);
    return entry;
}

// The document of a book archive, deciphered with the password when it is
// enciphered.
QDomDocument documentOf(const QString& archive, const QString& password = QString())
{
    // The entry has to go through a real file because isEncryptedFile and decryptFile take a path.
    // The folder and the clear text in it disappear when the function returns.
    QTemporaryDir folder;
    QDomDocument document;
    // An archive without a .rly entry gives back an empty document. With several, the last one
    // read would win, since setContent replaces what the document held.
    for (const QString& name : archiveEntryNames(archive)) {
        if (!name.endsWith(".rly"))
            continue;
        const QString path = folder.filePath("document.rly");
        writeFile(path, archiveEntry(archive, name));
        QByteArray bytes = readFile(path);
        if (isEncryptedFile(path)) {
            EXPECT_TRUE(decryptFile(path, password, bytes, "Tavrik Configuration File\r\n"));
            // The deciphered bytes still start with the header given to decryptFile: 25 characters
            // plus CR and LF, so 27 bytes. They have to go because an XML declaration must stand
            // at the very start of the text.
            bytes = bytes.mid(27);
        }
        EXPECT_TRUE(document.setContent(bytes));
    }
    return document;
}

QByteArray entryBytes(const QString& archive, const QString& name)
{
    return archiveEntry(archive, name);
}

// Writes the section out again with a fixed indent of 2, so two documents are compared by their
// elements and text rather than by the layout of the files they came from.
QString subtree(const QDomDocument& document, const QString& name)
{
    QString text;
    QTextStream stream(&text);
    document.documentElement().firstChildElement(name).save(stream, 2);
    return text;
}

// The children of the entries below the section in before that after does
// not hold with the same text, as "entry/child".
QStringList lostChildren(const QDomDocument& before, const QDomDocument& after, const QString& section)
{
    QStringList lost;
    QDomElement kept = after.documentElement().firstChildElement(section).firstChildElement();
    // Entries are paired by position, not by Id, so both documents must list them in the same
    // order. When after has fewer entries, kept becomes a null element with an empty tag name, and
    // every child of the unmatched entry is reported. Extra entries at the end of after are not
    // reported.
    for (QDomElement entry = before.documentElement().firstChildElement(section).firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement(), kept = kept.nextSiblingElement()) {
        for (QDomElement child = entry.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (kept.tagName() != entry.tagName() || kept.firstChildElement(child.tagName()).text() != child.text())
                lost << entry.tagName() + "/" + child.tagName();
        }
    }
    return lost;
}

// Calls the slot by name, as the timer would. The book lives in the calling thread, so the call is
// direct and any signal it emits has been counted by the spies when this returns.
void fireWatcher(AddressBook& book)
{
    QMetaObject::invokeMethod(&book, "watcherTimeout");
}

// Carries the path of the book to the child process, and its presence alone decides which of the
// two cooperating tests runs: the child's part runs when it is set, the parent's when it is not.
constexpr char ChildBookEnv[] = "CROSSPGUI_OTHER_PROGRAM_BOOK";

} // namespace

TEST(AddressBook, NextFreeIdFillsTheFirstGap)
{
    struct Case {
        QList<int> ids;
        int expected;
    };
    // The lowest unused number from 0 is expected, not the highest plus one: { 0, 1, 3 } gives 2
    // and { 5 } gives 0. A duplicate takes up one number only, so { 0, 0 } gives 1.
    const Case cases[]
        = { { { 0, 1, 3 }, 2 }, { { 0, 1, 2 }, 3 }, { {}, 0 }, { { 5 }, 0 }, { { 0 }, 1 }, { { 0, 0 }, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ids.size() << " ids, expected " << c.expected);
        AddressBook book("9.1", "unused.ckp");
        for (int id : c.ids)
            addFirewall(book, "x", id);
        // A collector holding exactly the expected Id must not change the answer, which shows that
        // Ids are counted separately for each kind.
        book.newEntry(KindCollector)->setId(c.expected);
        EXPECT_EQ(book.nextFreeId(KindFirewall), c.expected);
    }
}

TEST(AddressBook, GeneratedNamesAndLookups)
{
    AddressBook book("9.1", "unused.ckp");
    addFirewall(book, "Firewall 1");
    addFirewall(book, "firewall 2");
    // The lower-case "firewall 2" still blocks the number 2, so generated names are compared
    // without regard to case.
    EXPECT_EQ(book.uniqueName(KindFirewall), "Firewall 3");
    AddressBook other("9.1", "unused.ckp");
    addFirewall(other, "Firewall 2");
    addFirewall(other, "Main");
    // The first free number is used, not the number of entries: with "Firewall 2" and "Main"
    // present, 1 is still free.
    EXPECT_EQ(other.uniqueName(KindFirewall), "Firewall 1");
    EXPECT_EQ(other.newEntry(KindCollector)->name(), "Collector 1");
    // KindAny serves as a filter in lookups, but no entry can be made of it. The count on the next
    // line, one collector and two firewalls, shows that the refused call added nothing.
    EXPECT_EQ(other.newEntry(KindAny), nullptr);
    EXPECT_EQ(other.countOfKind(KindCollector) + other.countOfKind(KindFirewall), 3);

    AddressBookEntry* entry = book.nthOfKind(1, KindFirewall);
    entry->setAddress("FW.example");
    entry->setLogin("Admin");
    // The two lookups differ on purpose: find ignores the case of address and login, while
    // indexOfEntryAddressLogin wants both exactly as stored and answers -1 otherwise.
    const QList<AddressBookEntry*> found = book.find("fw.EXAMPLE", "admin", KindFirewall);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(indexOfEntryAddressLogin(found, "fw.EXAMPLE", "admin"), -1);
    EXPECT_EQ(indexOfEntryAddressLogin(found, "FW.example", "Admin"), 0);
    EXPECT_TRUE(book.find("fw.example", "admin", KindDatabase).isEmpty());
    EXPECT_EQ(book.find("fw.example", "admin", KindAny).size(), 1);
    EXPECT_EQ(book.findByName("FIREWALL 2", KindAny), entry);
    EXPECT_EQ(book.indexWithinKind(entry), 1);
    book.remove(entry);
    // Positions within a kind close up after a removal, so an index taken before a remove must not
    // be used after it.
    EXPECT_EQ(book.indexWithinKind(book.nthOfKind(0, KindFirewall)), 0);
    EXPECT_EQ(book.countOfKind(KindFirewall), 1);
}

TEST(AddressBook, EditSnapshotComparesEveryField)
{
    AddressBook book("9.1", "unused.ckp");
    addFirewall(book, "A")->setComment("comment");
    // Without a snapshot there is nothing to compare with, so the book counts as unmodified
    // although an entry was just added and changed.
    EXPECT_FALSE(book.isModified());
    book.beginEdit();
    EXPECT_FALSE(book.isModified());
    // Only the case of one letter changes, which the comparison with the snapshot has to notice
    // even though the lookups ignore case.
    book.nthOfKind(0, KindFirewall)->setComment("Comment");
    EXPECT_TRUE(book.isModified());
    addFirewall(book, "B");
    // Cancelling has to undo both kinds of change: the added entry "B" goes and the old comment of
    // "A" returns. The entry is looked up again afterwards instead of being held across the call.
    book.cancelEdit();
    EXPECT_FALSE(book.isModified());
    EXPECT_EQ(names(book, KindFirewall), QStringList({ "A" }));
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->comment(), "comment");
}

TEST(AddressBook, AMissingFileOpensAsAnEmptyEncipheredBookAndIsWatched)
{
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    EXPECT_TRUE(book.open(false, QString()));
    EXPECT_TRUE(book.isLoaded());
    EXPECT_TRUE(book.isEncrypted());
    EXPECT_EQ(book.password(), QString());
    QSignalSpy changed(&book, &AddressBook::fileChanged);
    // The file is still missing, as it was when the book was opened, so the watcher has no change
    // to report.
    fireWatcher(book);
    EXPECT_EQ(changed.count(), 0);
    folder.copy("plain.ckp", "AddrBook.ckp");
    // The file has now appeared. The first tick reports it and the second stays silent, because
    // one change is announced once even if nobody has reloaded the book yet.
    fireWatcher(book);
    fireWatcher(book);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(book.open(true, QString()));
    EXPECT_EQ(names(book, KindFirewall), QStringList({ "Zürich", "Lyon" }));
    // A file that vanishes is not announced, so the signal count stays at 1 and the entries
    // already loaded are not given up.
    QFile::remove(folder.path("AddrBook.ckp"));
    fireWatcher(book);
    EXPECT_EQ(changed.count(), 1);
}

TEST(AddressBook, EncipheredGoldenBookOpensWithItsPasswordOnly)
{
    BookFolder folder;
    const QString path = folder.copy("enciphered.ckp", "AddrBook.ckp");
    EXPECT_TRUE(AddressBook::isArchiveEncrypted(path));
    EXPECT_FALSE(AddressBook::isArchiveEncrypted(goldenPath("plain.ckp")));
    AddressBook book("9.1", path);
    {
        ModalScript script;
        // The script must exist before open is called, because open shows its dialogs while it
        // runs. It types the password first and then answers the message that follows the refusal.
        script.typePassword("wrong").answerMessage();
        EXPECT_FALSE(book.open(false, QString()));
        EXPECT_EQ(script.messages, QStringList({ "Wrong password" }));
    }
    EXPECT_FALSE(book.isLoaded());
    EXPECT_EQ(book.countOfKind(KindFirewall), 0);
    {
        ModalScript script;
        script.typePassword("Secret#1");
        EXPECT_TRUE(book.open(false, QString()));
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(book.isEncrypted());
    EXPECT_EQ(book.password(), "Secret#1");
    EXPECT_EQ(names(book, KindFirewall), QStringList({ "Zürich", "Lyon" }));
    const AddressBookEntry* zurich = book.nthOfKind(0, KindFirewall);
    EXPECT_EQ(zurich->id(), 3);
    // The blank line inside the comment has to survive loading, so an empty line element counts as
    // a line of its own.
    EXPECT_EQ(zurich->comment(), "Head office\n\nRack 2");
    EXPECT_EQ(zurich->password(), "p#ss \"w\"");
    EXPECT_EQ(zurich->serial(), "VG200A0001");
    EXPECT_EQ(book.nthOfKind(1, KindFirewall)->comment(), QString());
    EXPECT_EQ(book.nthOfKind(0, KindCollector)->port(), 1380);
    EXPECT_EQ(book.nthOfKind(0, KindDatabase)->login(), "logdesk");
    EXPECT_EQ(names(book, KindAutoreport), QStringList({ "Reports" }));
    // A reload after a change on disk uses the known password.
    EXPECT_TRUE(book.open(true, QString()));
    // A failed load into a book that already holds entries leaves them alone: both firewalls are
    // still there after the wrong password.
    EXPECT_EQ(book.load("wrong"), AddressBook::LoadWrongPassword);
    EXPECT_EQ(book.countOfKind(KindFirewall), 2);
}

TEST(AddressBook, LoadResultsOfOtherArchives)
{
    struct Case {
        const char* golden;
        int result;
        int firewalls;
    };
    // The entry "before" tells the outcomes apart. Golden content replaces it (2 firewalls), a too
    // recent file empties the book (0), and an unreadable archive leaves it in place (1). An
    // archive without a document reports LoadDone and yet keeps it too.
    const Case cases[] = {
        { "plain.ckp", AddressBook::LoadDone, 2 },
        { "too-recent.ckp", AddressBook::LoadTooRecent, 0 },
        { "no-document.ckp", AddressBook::LoadDone, 1 },
        { "console.dat", AddressBook::LoadUnreadable, 1 },
        { "unsafe.ckp", AddressBook::LoadUnreadable, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        BookFolder folder;
        AddressBook book("9.1", folder.copy(c.golden, "AddrBook.ckp"));
        addFirewall(book, "before");
        EXPECT_EQ(book.load(QString()), c.result);
        EXPECT_EQ(book.countOfKind(KindFirewall), c.firewalls);
    }
}

TEST(AddressBook, SavingKeepsWhatTheMonitorDoesNotKnow)
{
    BookFolder folder;
    const QString path = folder.copy("enciphered.ckp", "AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load("Secret#1"), AddressBook::LoadDone);
    const QDomDocument before = documentOf(goldenPath("enciphered.ckp"), "Secret#1");
    AddressBookEntry* lyon = book.nthOfKind(1, KindFirewall);
    lyon->setSerial("VG100C0007");
    lyon->setComment("one\n\nthree");
    ASSERT_TRUE(book.save()) << book.lastError().toStdString();

    EXPECT_EQ(archiveEntryNames(path), QStringList({ "AddrBook.rly", "AddrBook.vie", "Topo/1.grp" }));
    // Archive entries other than the document are compared byte for byte, since a save has to
    // carry them over without interpreting them.
    EXPECT_EQ(entryBytes(path, "AddrBook.vie"), entryBytes(goldenPath("enciphered.ckp"), "AddrBook.vie"));
    EXPECT_EQ(entryBytes(path, "Topo/1.grp"), entryBytes(goldenPath("enciphered.ckp"), "Topo/1.grp"));
    const QDomDocument after = documentOf(path, "Secret#1");
    EXPECT_EQ(lostChildren(before, after, "LogdeskClients"), QStringList());
    EXPECT_EQ(subtree(after, "Unknown"), subtree(before, "Unknown"));
    EXPECT_EQ(subtree(after, "Topology"), subtree(before, "Topology"));
    const QDomElement zurich = after.documentElement().firstChildElement("Clients").firstChildElement("Client");
    EXPECT_EQ(zurich.firstChildElement("Enabled").text(), "1");
    // The text of an Attribut element joins the texts of its Name and Value children, so "Model"
    // and "V200" read as "ModelV200". The serial below works the same way.
    EXPECT_EQ(zurich.firstChildElement("Attributs").firstChildElement("Attribut").text(), "ModelV200");
    const QDomElement lyonElement = zurich.nextSiblingElement("Client");
    // The comment "one\n\nthree" is stored as one element per line, the blank one included, which
    // makes 3.
    EXPECT_EQ(lyonElement.firstChildElement("Comment").elementsByTagName("line").size(), 3);
    EXPECT_EQ(lyonElement.firstChildElement("Attributs").firstChildElement("Attribut").text(), "SerialVG100C0007");

    AddressBook reread("9.1", path);
    ASSERT_EQ(reread.load("Secret#1"), AddressBook::LoadDone);
    EXPECT_EQ(reread.nthOfKind(1, KindFirewall)->comment(), "one\n\nthree");
    EXPECT_EQ(reread.nthOfKind(0, KindFirewall)->name(), "Zürich");
    EXPECT_EQ(reread.countOfKind(KindCollector), 1);
}

TEST(AddressBook, ANewBookIsOneArchiveEntryNamedAfterTheFile)
{
    BookFolder folder;
    const QString path = folder.path("AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    addFirewall(book, "Paris")->setComment(QString());
    // The null path means the book's own file. A missing file opens as an enciphered book, so the
    // second argument is what makes this one plain.
    ASSERT_TRUE(book.saveAs(QString(), false, QString()));
    EXPECT_FALSE(book.isEncrypted());
    EXPECT_EQ(archiveEntryNames(path), QStringList({ "AddrBook.rly" }));
    const QByteArray text = entryBytes(path, "AddrBook.rly");
    // The whole text is fixed, including the CRLF line ends, the order of the elements and the
    // separate closing tags of empty ones. Any change to the writer's layout shows up here.
    EXPECT_EQ(text,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n<!-- Tavrik configuration file -->\r\n"
        "\r\n<Tavrik>\r\n  <General>\r\n    <Name>AddressBook</Name>\r\n    <FileFormatVersion>2</FileFormatVersion>\r\n"
        "  </General>\r\n  <Topology>\r\n    <Name>Root</Name>\r\n    <Id>0</Id>\r\n  </Topology>\r\n  <Clients>\r\n"
        "    <Client>\r\n      <Id>0</Id>\r\n      <Name>Paris</Name>\r\n      <Address></Address>\r\n"
        "      <Comment></Comment>\r\n      <Enabled>1</Enabled>\r\n      <Login></Login>\r\n"
        "      <Password></Password>\r\n      <Attributs>\r\n        <Attribut>\r\n          <Name>Serial</Name>\r\n"
        "          <Value></Value>\r\n        </Attribut>\r\n      </Attributs>\r\n    </Client>\r\n  </Clients>\r\n"
        "  <LogdeskClients></LogdeskClients>\r\n</Tavrik>\r\n");
    // Saving with another password also makes it the book's current one, which later saves and
    // reloads then use.
    ASSERT_TRUE(book.saveAs(QString(), true, "new"));
    EXPECT_TRUE(AddressBook::isArchiveEncrypted(path));
    EXPECT_EQ(book.password(), "new");
}

TEST(AddressBook, SaveRefusesADocumentItCannotRead)
{
    BookFolder folder;
    const QString path = folder.copy("enciphered.ckp", "AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load("Secret#1"), AddressBook::LoadDone);
    // Another program changes the password of the file meanwhile.
    AddressBook other("9.1", path);
    ASSERT_EQ(other.load("Secret#1"), AddressBook::LoadDone);
    ASSERT_TRUE(other.saveAs(QString(), true, "changed"));
    const QByteArray onDisk = readFile(path);
    addFirewall(book, "Mine");
    // A save reads the document on disk first in order to merge with it. The book still holds the
    // old password, so that reading fails, and the file must stay as the other program left it.
    EXPECT_FALSE(book.save());
    EXPECT_FALSE(book.lastError().isEmpty());
    EXPECT_EQ(readFile(path), onDisk);

    writeFile(path, "no archive");
    EXPECT_FALSE(book.save());
    EXPECT_EQ(readFile(path), "no archive");
    const QString recent = folder.copy("too-recent.ckp", "recent.ckp");
    // The target of a saveAs is read before writing as well, so an existing file of a newer format
    // is refused and kept unchanged.
    EXPECT_FALSE(book.saveAs(recent, false, QString()));
    EXPECT_EQ(book.lastError(), AddressBook::loadResultText(AddressBook::LoadTooRecent));
    EXPECT_EQ(readFile(recent), readFile(goldenPath("too-recent.ckp")));
}

TEST(AddressBook, SavingKeepsEntriesAnotherProgramAddedMeanwhile)
{
    BookFolder folder;
    const QString path = folder.copy("plain.ckp", "AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    AddressBook other("9.1", path);
    ASSERT_EQ(other.load(QString()), AddressBook::LoadDone);
    AddressBookEntry* theirs = other.newFirewall();
    theirs->setName("Theirs");
    other.newEntry(KindDatabase)->setName("Their DB");
    ASSERT_TRUE(other.save());
    ASSERT_EQ(theirs->id(), 0);

    // The monitor removes Lyon and adds an entry that takes the same free Id.
    book.remove(book.nthOfKind(1, KindFirewall));
    AddressBookEntry* mine = addFirewall(book, "Mine");
    // This book has not seen the other program's entry, so both give their new firewall the Id 0.
    // The save has to resolve the clash.
    ASSERT_EQ(mine->id(), 0);
    ASSERT_TRUE(book.save()) << book.lastError().toStdString();
    EXPECT_EQ(names(book, KindFirewall), QStringList({ "Zürich", "Mine", "Theirs" }));
    // The entry already on disk keeps its Id and the one being added gives way, so the mine
    // pointer sees a new Id after the save. Lyon does not return either, although the file still
    // held it.
    EXPECT_NE(mine->id(), 0);

    AddressBook reread("9.1", path);
    ASSERT_EQ(reread.load(QString()), AddressBook::LoadDone);
    // The order differs between the two sides: the file keeps its own entries first and appends
    // "Mine", while the book in memory appends "Theirs".
    EXPECT_EQ(names(reread, KindFirewall), QStringList({ "Zürich", "Theirs", "Mine" }));
    EXPECT_EQ(reread.findByName("Theirs", KindFirewall)->id(), 0);
    EXPECT_EQ(names(reread, KindDatabase), QStringList({ "Logs DB", "Their DB" }));
    // Saved again, nothing comes twice.
    ASSERT_TRUE(book.save());
    ASSERT_EQ(reread.load(QString()), AddressBook::LoadDone);
    EXPECT_EQ(reread.countOfKind(KindFirewall), 3);
}

TEST(AddressBook, SavingLetsGoOfEntriesAnotherProgramRemovedMeanwhile)
{
    BookFolder folder;
    const QString path = folder.copy("plain.ckp", "AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    const QStringList firewalls = names(book, KindFirewall);
    ASSERT_GE(firewalls.size(), 2);
    AddressBook other("9.1", path);
    ASSERT_EQ(other.load(QString()), AddressBook::LoadDone);
    other.remove(other.findByName(firewalls[0], KindFirewall));
    other.remove(other.nthOfKind(0, KindDatabase));
    ASSERT_TRUE(other.save());

    // The monitor changes another entry and saves: what the other program
    // removed stays removed, and leaves the monitor's book too.
    const AddressBookEntry* removed = book.findByName(firewalls[0], KindFirewall);
    book.findByName(firewalls[1], KindFirewall)->setPassword("changed here");
    QSignalSpy changed(&book, &AddressBook::entriesChangedBySave);
    // The first firewall is in the book and was there at the load, but is gone from the file. The
    // save takes this as a removal by the other program and not as an entry to write back.
    ASSERT_TRUE(book.save()) << book.lastError().toStdString();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names(book, KindFirewall), firewalls.mid(1));
    EXPECT_EQ(book.countOfKind(KindDatabase), other.countOfKind(KindDatabase));
    EXPECT_EQ(removed->name(), firewalls[0]);   // still valid for a dialog that held it

    AddressBook reread("9.1", path);
    ASSERT_EQ(reread.load(QString()), AddressBook::LoadDone);
    EXPECT_EQ(names(reread, KindFirewall), firewalls.mid(1));
    EXPECT_EQ(reread.findByName(firewalls[1], KindFirewall)->password(), "changed here");
    EXPECT_EQ(reread.countOfKind(KindDatabase), other.countOfKind(KindDatabase));
    // A save that takes in and lets go of nothing says nothing.
    ASSERT_TRUE(book.save());
    EXPECT_EQ(changed.count(), 1);
}

// The other program of the next test: adds an entry to the book it is given.
TEST(AddressBook, OtherProgramAddsAnEntry)
{
    // In a normal run this test has no book to work on and skips. It does its work only in the
    // process that the next test starts.
    if (!qEnvironmentVariableIsSet(ChildBookEnv))
        GTEST_SKIP() << "started by AnotherProgramsRewriteMakesTheBookReload";
    AddressBook book("9.1", qEnvironmentVariable(ChildBookEnv));
    ASSERT_EQ(book.load("Secret#1"), AddressBook::LoadDone);
    book.newFirewall()->setName("From the console");
    ASSERT_TRUE(book.save());
}

TEST(AddressBook, AnotherProgramsRewriteMakesTheBookReload)
{
    if (qEnvironmentVariableIsSet(ChildBookEnv))
        GTEST_SKIP();
    BookFolder folder;
    const QString path = folder.copy("enciphered.ckp", "AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load("Secret#1"), AddressBook::LoadDone);
    QSignalSpy changed(&book, &AddressBook::fileChanged);
    // The load has already noted the state of the file, so a tick right after it must not announce
    // the book's own reading as a change.
    fireWatcher(book);
    ASSERT_EQ(changed.count(), 0);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildBookEnv, path);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program again, limited to the one test that plays the other program.
    // Its output is forwarded, so a failure in the child is seen in this run.
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=AddressBook.OtherProgramAddsAnEntry" });
    ASSERT_TRUE(child.waitForFinished(60000));
    // GoogleTest also exits with 0 when a test is skipped, so the proof that the child really
    // wrote its entry is the list of names checked further down.
    ASSERT_EQ(child.exitCode(), 0);

    fireWatcher(book);
    EXPECT_EQ(changed.count(), 1);
    // What the main window does on the signal: reopen with the known password.
    EXPECT_TRUE(book.open(true, QString()));
    EXPECT_EQ(names(book, KindFirewall), QStringList({ "Zürich", "Lyon", "From the console" }));
    fireWatcher(book);
    EXPECT_EQ(changed.count(), 1);
}

TEST(AddressBook, ConsoleEntriesWithNegativeIdsSurviveASave)
{
    BookFolder folder;
    writeArchive(folder.path("AddrBook.ckp"), { { "AddrBook.rly",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<Tavrik>\n"
        "  <General>\n    <FileFormatVersion>2</FileFormatVersion>\n  </General>\n  <Clients>\n"
        "    <Client>\n      <Name>Console</Name>\n      <Address>10.1.1.1</Address>\n"
        "      <Comment>\n        <line/>\n      </Comment>\n      <Enabled>1</Enabled>\n"
        "      <Id>-1834567123</Id>\n      <Login>admin</Login>\n      <Password>x</Password>\n"
        "    </Client>\n  </Clients>\n</Tavrik>\n" } });
    const QString path = folder.path("AddrBook.ckp");
    AddressBook book("9.1", path);
    ASSERT_EQ(book.load(QString()), AddressBook::LoadDone);
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->id(), -1834567123);
    AddressBookEntry* added = book.newFirewall();
    // Negative Ids do not take part in the search for a free one: next to -1834567123 the first
    // new entry still gets 0.
    EXPECT_EQ(added->id(), 0);
    ASSERT_TRUE(book.save());
    const QDomDocument saved = documentOf(path);
    const QDomElement client = saved.documentElement().firstChildElement("Clients").firstChildElement("Client");
    EXPECT_EQ(client.firstChildElement("Enabled").text(), "1");
    EXPECT_EQ(client.firstChildElement("Id").text(), "-1834567123");
    EXPECT_EQ(client.nextSiblingElement("Client").firstChildElement("Id").text(), "0");
    // A third Client would mean that the merge failed to match the negative Id in the file with
    // the loaded entry and wrote it twice.
    EXPECT_TRUE(client.nextSiblingElement("Client").nextSiblingElement("Client").isNull());
}
