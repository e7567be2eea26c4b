/*
 * Loads, edits and saves address books kept as numbered sections of a text file, plain or
 * enciphered, and checks both the values read back and the bytes on disk. Most tests share a
 * fixture that gives each one an empty book and a temporary folder of its own. Data files are read
 * in place or copied into that folder first when the test needs a file of its own. A typical test
 * saves the book and loads the result into a second book, so that nothing still held in memory can
 * hide a value lost in the file. The tests of default file names work on the user's data folders
 * instead.
 */
#include "commonlib/OAddressBookV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DataFolders.h"

#include "commonlib/ZelCrypto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TPath Data(const std::string& name)
{
    return TPath(COMMONLIB_TEST_DATA) / name;
}

// A file that cannot be opened reads as an empty string here, so two missing files would compare
// as equal.
std::string ReadBytes(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test framework builds a new object of this class for each test, and the temporary folder is
// deleted with it.
class AddressBookTest : public ::testing::Test {
protected:
    // A copy of a fixture in the test's folder.
    TPath Copy(const std::string& name)
    {
        const TPath path = QStringToPath(dir.path()) / name;
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(PathToQString(path));
        EXPECT_TRUE(QFile::copy(PathToQString(Data(name)), PathToQString(path)));
        // The copy takes over the permissions of its source; without this a read-only data file
        // would give a copy that a test could not save over.
        QFile::setPermissions(PathToQString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
    TPath Path(const std::string& name) const { return QStringToPath(dir.path()) / name; }

    QTemporaryDir dir;
    // Not auto-managed: the tests pass the file and the pass phrase with each call, while a book
    // made with true remembers them.
    TAddressBookV2 book{false};
};

TEST_F(AddressBookTest, KindsOfFiles)
{
    struct Case {
        const char* file;
        int kind;
    };
    // Kind 0 is a file that is not recognised as a book. A missing file counts as kind 1, which
    // agrees with Load, where a missing file gives an empty book and no failure.
    const Case cases[] = {
        {"book-plain.dat", 1},       {"book-kind4.dat", 4},       {"book-kind3.dat", 3},
        {"book-55-bytes.dat", 0},    {"book-line-before.dat", 0}, {"config-saved.xml", 0},
        {"no-such-book.dat", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(GetAddressBookFileKind(Data(c.file)), c.kind);
    }
    EXPECT_EQ(GetAddressBookFileKind(""), 1);
    EXPECT_EQ(GetDefaultAddressBookFileName(1), SuiteUserDataFolder() / "AddrBook.dat");
    // The book in project form is the suite level's, shared by the three programs whatever their version.
    const TPath shared = QStringToPath(QDir::homePath()) / ".local/share/Tavrik/Helm/9.1/AddrBook.ckp";
    EXPECT_EQ(GetDefaultAddressBookFileName(2), shared);
    EXPECT_EQ(SuiteLevelDataFolder() / "AddrBook.ckp", shared);
    EXPECT_EQ(GetDefaultAddressBookFileName(3), "");
}

TEST_F(AddressBookTest, ABookOnlyInTheFolderOfTheProgramsVersionIsCopiedToTheSharedPlaceOnceAndKept)
{
    // Both files lie outside the fixture's folder, so the test removes them itself at the end.
    const TPath former = SuiteUserDataFolder() / "AddrBook.ckp";
    const TPath shared = SuiteLevelDataFolder() / "AddrBook.ckp";
    ASSERT_NE(former, shared);
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next step reads it.
    auto write = [](const TPath& path, const std::string& bytes) { std::ofstream(path.Bytes(), std::ios::binary) << bytes; };
    write(former, "the former book");
    // A shared book that already exists is never replaced, so one left from before would keep the
    // copy from being made.
    QFile::remove(PathToQString(shared));
    // Asking for the name is what makes the copy; there is no separate call for it.
    EXPECT_EQ(GetDefaultAddressBookFileName(2), shared);
    EXPECT_EQ(ReadBytes(shared), "the former book");
    EXPECT_EQ(ReadBytes(former), "the former book");
    // Qt reports the rights of the owner and those of the current user separately, so a file that
    // its owner alone may read and write shows four flags.
    EXPECT_EQ(QFile::permissions(PathToQString(shared)), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                        | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Once: what the programs save at the shared place stays, whatever the former folder holds.
    write(shared, "saved since");
    write(former, "changed in the former folder");
    EXPECT_EQ(GetDefaultAddressBookFileName(2), shared);
    EXPECT_EQ(ReadBytes(shared), "saved since");
    EXPECT_FALSE(QFile::exists(PathToQString(shared.WithSuffix(".lock"))));
    QFile::remove(PathToQString(shared));
    QFile::remove(PathToQString(former));
}

TEST_F(AddressBookTest, PlainBookLoadsAndSavesByteForByte)
{
    // The last argument limits the number of appliances, and -1 sets no limit.
    ASSERT_TRUE(book.Load(Data("book-plain.dat"), "", -1));
    ASSERT_EQ(book.Count(), 4);
    const TABItem& fw = *book.GetItem(0);
    EXPECT_EQ(fw.GetCategory(), acFirewall);
    EXPECT_EQ(fw.GetText(abfName), "Paris HQ");
    EXPECT_EQ(fw.GetText(abfComment), "Main site");
    // The password holds an equal sign itself, so only the first one on the line may divide key
    // from value.
    EXPECT_EQ(fw.GetText(abfPassword), "p@ss=word");
    EXPECT_EQ(fw.GetText(abfSerial), "V50XXA0000001");
    EXPECT_EQ(fw.GetInteger(abfPort), 1380);
    EXPECT_EQ(book.GetItem(1)->GetInteger(abfPort), 1391);
    EXPECT_EQ(book.GetItem(2)->GetText(abfLogin), "report");
    EXPECT_EQ(book.GetItem(3)->GetCategory(), acAutoreport);
    EXPECT_EQ(book.GetItem(3)->GetText(abfPassword), "");

    const TPath saved = Path("saved.dat");
    ASSERT_TRUE(book.Save(saved, false, ""));
    // Equal bytes require that loading keeps the order of the entries and that saving writes the
    // same keys, line ends and blank lines as the data file.
    EXPECT_EQ(ReadBytes(saved), ReadBytes(Data("book-plain.dat")));
    EXPECT_EQ(QFile::permissions(PathToQString(saved)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(AddressBookTest, HandWrittenSectionsLoadAsThePlatformReadsThem)
{
    ASSERT_TRUE(book.Load(Data("book-hand.dat"), "", -1));
    ASSERT_EQ(book.Count(), 4);   // the section without a name is dropped
    EXPECT_EQ(book.GetItem(0)->GetText(abfAddress), "198.51.100.7");   // from "Ip"
    EXPECT_EQ(book.GetItem(1)->GetCategory(), acFirewall);              // unknown type
    EXPECT_EQ(book.GetItem(1)->GetInteger(abfPort), 1380);              // not a number
    EXPECT_EQ(book.GetItem(2)->GetText(abfName), "Quoted");
    EXPECT_EQ(book.GetItem(2)->GetText(abfAddress), "198.51.100.8");
    EXPECT_EQ(book.GetItem(2)->GetCategory(), acCollector);
    EXPECT_EQ(book.GetItem(3)->GetText(abfName), "Lyon");               // equal names both load

    const TPath saved = Path("renumbered.dat");
    // Saving numbers the entries afresh from 1, so the dropped section leaves no gap: four entries
    // give the sections [1] to [4] and a count of 4.
    ASSERT_TRUE(book.Save(saved, false, ""));
    TAddressBookV2 again(false);
    ASSERT_TRUE(again.Load(saved, "", -1));
    EXPECT_EQ(again.Count(), 4);
    EXPECT_NE(ReadBytes(saved).find("AddressNumber=4\r\n\r\n[1]\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(saved).find("[4]\r\nName=Lyon\r\n"), std::string::npos);
}

// An entry keeps the values its kind writes and no other, so that a book
// reads the same once saved: keys of another kind in a section, or of a type
// the program does not know (read as an appliance), are not taken.
TEST_F(AddressBookTest, EachKindKeepsWhatItsKindWrites)
{
    const TPath path = Path("kinds.dat");
    {
        // The inner block closes the stream, so the whole text is written before Load opens the
        // file.
        std::ofstream out(path.Bytes(), std::ios::binary);
        out << "[BOOK]\r\nCopyright=# Tavrik address book file - version 2\r\nAddressNumber=4\r\n"
               "[1]\r\nName=gw\r\nType=Gateway\r\nAddress=a\r\nUser=u\r\nPassword=p\r\nSerial=s\r\nPort=5\r\n"
               "[2]\r\nName=col\r\nType=Collector\r\nAddress=b\r\nUser=u\r\nPassword=p\r\nSerial=s\r\nPort=6\r\n"
               "[3]\r\nName=db\r\nType=Database\r\nAddress=c\r\nUser=u\r\nPassword=p\r\nSerial=s\r\nPort=7\r\n"
               "[4]\r\nName=rep\r\nType=Autoreport\r\nAddress=d\r\nUser=u\r\nPassword=p\r\nSerial=s\r\nPort=8\r\n";
    }
    ASSERT_TRUE(book.Load(path, "", -1));
    ASSERT_EQ(book.Count(), 4);
    struct Case {
        TABItemCategory category;
        const char* login;
        const char* password;
        const char* serial;
        int port;
    };
    // The rows follow the sections of the file. Each section holds all the keys with a port of its
    // own, but only the collector keeps its port, 6; the others fall back to 1380. The collector
    // drops user and serial, the database the serial, and the autoreport all three texts.
    const Case cases[] = {
        {acFirewall, "u", "p", "s", 1380},
        {acCollector, "", "p", "", 6},
        {acDatabase, "u", "p", "", 1380},
        {acAutoreport, "", "", "", 1380},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TABItem& item = *book.GetItem(i);
        EXPECT_EQ(item.GetCategory(), cases[i].category);
        EXPECT_EQ(item.GetText(abfLogin), cases[i].login);
        EXPECT_EQ(item.GetText(abfPassword), cases[i].password);
        EXPECT_EQ(item.GetText(abfSerial), cases[i].serial);
        EXPECT_EQ(item.GetInteger(abfPort), cases[i].port);
    }
}

TEST_F(AddressBookTest, MaxFirewallsLimitsAppliancesOnly)
{
    // Appliances past the limit are skipped without ending the load, so both collectors are still
    // read.
    ASSERT_TRUE(book.Load(Data("book-three-firewalls.dat"), "", 2));
    EXPECT_EQ(book.CountOfType(acFirewall), 2);
    EXPECT_EQ(book.CountOfType(acCollector), 2);
    EXPECT_EQ(book.GetItemOfType(acCollector, 1)->GetText(abfName), "c2");
    EXPECT_EQ(book.GetItemOfType(acCollector, 2), nullptr);
    // A load replaces the entries instead of adding to them, and a limit of 0 leaves just the two
    // collectors.
    ASSERT_TRUE(book.Load(Data("book-three-firewalls.dat"), "", 0));
    EXPECT_EQ(book.Count(), 2);
}

TEST_F(AddressBookTest, EncipheredBooks)
{
    ASSERT_TRUE(book.Load(Data("book-kind4.dat"), "Lab pass phrase!X", -1));
    EXPECT_EQ(book.Count(), 4);
    TAddressBookV2 sameKey(false);   // only the first 16 characters count
    ASSERT_TRUE(sameKey.Load(Data("book-kind4.dat"), "Lab pass phrase!Y", -1));
    EXPECT_EQ(sameKey.Count(), 4);

    const TPath saved = Path("enciphered.dat");
    ASSERT_TRUE(book.Save(saved, true, "Lab pass phrase!X"));
    // The same entries under the same pass phrase give the same bytes each time, so an enciphered
    // file can be compared with the data file directly.
    EXPECT_EQ(ReadBytes(saved), ReadBytes(Data("book-kind4.dat")));
    EXPECT_EQ(GetAddressBookFileKind(saved), 4);

    const std::string before = ReadBytes(saved);
    EXPECT_FALSE(book.Load(saved, "wrong", -1));
    // A failed load empties the book: the four entries it held are gone, while the file stays as
    // it was.
    EXPECT_EQ(book.Count(), 0);
    EXPECT_EQ(ReadBytes(saved), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);   // no clear copy left behind
}

TEST_F(AddressBookTest, UnreadableFilesFailAndStayAsTheyAre)
{
    for (const char* name : {"book-55-bytes.dat", "book-line-before.dat"}) {
        SCOPED_TRACE(name);
        const TPath path = Copy(name);
        const std::string before = ReadBytes(path);
        // Without an entry here, the count of 0 below would not show that the failed load cleared
        // the book.
        book.AddItem(acFirewall);
        EXPECT_FALSE(book.Load(path, "", -1));
        EXPECT_EQ(book.Count(), 0);
        EXPECT_EQ(ReadBytes(path), before);
    }
    const TPath blowfish = Copy("book-kind3.dat");
    const std::string before = ReadBytes(blowfish);
    // This kind is reported by an exception and not by a false result, so a caller of Load has to
    // handle both.
    EXPECT_THROW(book.Load(blowfish, "secret", -1), ECryptoError);
    EXPECT_EQ(ReadBytes(blowfish), before);
    EXPECT_TRUE(book.Load(Path("missing.dat"), "", -1));   // no file: an empty book
    EXPECT_EQ(book.Count(), 0);
}

TEST_F(AddressBookTest, AutoManagedBookRemembersItsFile)
{
    TAddressBookV2 managed(true);
    const TPath path = Copy("book-kind4.dat");
    ASSERT_TRUE(managed.Load(path, "Lab pass phrase!X", -1));
    EXPECT_EQ(managed.CurrentFileName, path);
    EXPECT_TRUE(managed.CurrentEncrypted);
    managed.AddItem(acDatabase);
    // An empty file name stands for the file of the last successful load. The entry just added
    // makes five, and its name "Database_0" came from AddItem.
    ASSERT_TRUE(managed.Save("", true, "Lab pass phrase!X"));   // the remembered file
    ASSERT_TRUE(managed.Load("", "", -1));                      // and pass phrase
    EXPECT_EQ(managed.Count(), 5);
    EXPECT_EQ(managed.GetItem(4)->GetText(abfName), "Database_0");
    EXPECT_FALSE(managed.Load("", "other", -1));
    EXPECT_EQ(managed.CurrentPassPhrase, "Lab pass phrase!X");   // a failed load remembers nothing
}

TEST_F(AddressBookTest, ItemsNamesAndDump)
{
    book.AddItem(acCollector)->SetText(abfName, "Collector_0");
    book.AddItem(acCollector)->SetText(abfName, "Collector_2");
    // The lowest free number is taken: 0 and 2 are in use, so 1 is next.
    EXPECT_EQ(book.MakeUniqueName(acCollector), "Collector_1");
    EXPECT_EQ(book.MakeUniqueNameFrom("fw", 3), "fw_3");
    TABItem* inserted = book.InsertItem(0, acFirewall);
    EXPECT_EQ(book.GetItem(0), inserted);
    EXPECT_EQ(inserted->GetText(abfName), "Firewall_0");
    // The insertion at the front moved this entry from position 1 to 2. The search ignores letter
    // case.
    EXPECT_EQ(book.FindByName("collector_2"), book.GetItem(2));
    // The result is the position the item had, and -1 once the book no longer holds it.
    EXPECT_EQ(book.RemoveItem(inserted), 0);
    EXPECT_EQ(book.RemoveItem(inserted), -1);
    EXPECT_EQ(book.GetReadOnlyLockName("C:\\books\\a.dat"), "TavrikAddressBookReadOnly_C:/books/a.dat");

    TABItem item(acFirewall);
    EXPECT_EQ(item.GetText(9), "");
    EXPECT_EQ(item.GetInteger(0), -1);
    item.SetText(abfName, "n");
    item.SetText(abfAddress, "a");
    // What makes an entry complete depends on its category: an appliance needs login and password
    // besides name and address, a collector does without the login, and a database needs it again.
    EXPECT_FALSE(item.IsComplete());
    item.SetText(abfLogin, "l");
    item.SetText(abfPassword, "secret");
    EXPECT_TRUE(item.IsComplete());
    item.SetCategory(acCollector);
    item.SetText(abfLogin, "");
    EXPECT_TRUE(item.IsComplete());
    item.SetCategory(acDatabase);
    EXPECT_FALSE(item.IsComplete());

    book.GetItem(0)->SetText(abfPassword, "secret");
    book.CurrentPassPhrase = "phrase";
    TStringList lines;
    book.Debug(0, lines);
    const std::string text = lines.Text();
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // The closing back-quote is part of the search, so the word may appear in a label of the dump,
    // but no quoted value may end in it.
    EXPECT_EQ(text.find("phrase`"), std::string::npos);
    EXPECT_NE(text.find("`*****`"), std::string::npos);

    TAddressBookV2 copy(false);
    copy.Assign(book);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(1)->GetCategory(), acCollector);
    EXPECT_EQ(copy.GetItem(1)->GetText(abfName), "Collector_2");
}

TEST_F(AddressBookTest, ValuesThatReadingWouldChangeSaveAndLoadAsTheyAre)
{
    // Blanks, quotes and control characters at the ends are what reading would strip, so saving
    // has to protect them. The literal with \x01 is in two parts because the escape would
    // otherwise take the "c" of "control" as another hex digit.
    const std::string values[] = {
        " blank before", "blank after ", "\"quoted\"", "'quoted'", "\"", "\x01" "control first",
        "control last\x1f", "\"half", "p@ss=word",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        book.Clear();
        TABItem* item = book.AddItem(acFirewall);
        item->SetText(abfName, value);
        item->SetText(abfLogin, value);
        item->SetText(abfPassword, value);
        item->SetText(abfComment, value);
        const TPath path = Path("values.dat");
        ASSERT_TRUE(book.Save(path, false, ""));
        TAddressBookV2 again(false);
        ASSERT_TRUE(again.Load(path, "", -1));
        ASSERT_EQ(again.Count(), 1);
        for (const int field : {abfName, abfLogin, abfPassword, abfComment})
            EXPECT_EQ(again.GetItem(0)->GetText(field), value) << ReadBytes(path);
    }
}

TEST(AddressBookTypes, TypeWordsInAnyLetterCaseAndAnUnknownOneIsAFirewall)
{
    // The names are indexed by category, so their order has to follow the enumeration.
    EXPECT_EQ(ABItemTypeNames[acAutoreport], "Autoreport");
    struct Case {
        const char* word;
        TABItemCategory category;
    };
    const Case cases[] = {{"autoreport", acAutoreport}, {"DataBase", acDatabase}, {"Collector", acCollector},
                          {"firewall", acFirewall},     {"Router", acFirewall},     {"", acFirewall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TypeNameToCategory(c.word), c.category);
    }
}

TEST_F(AddressBookTest, CommentsAreWrittenInTheFormEveryProgramReadsBack)
{
    // A comment of one line that reading leaves alone stands as it is, also
    // with back-slashes; one of several lines, or one that reading would
    // change, is escaped between double quotes.
    struct Case {
        const char* comment;
        const char* written;
    };
    // Quotes around the value tell the reader to undo escapes; without them back-slashes are
    // literal, so the path in the second case keeps its single one. The path with blanks at its
    // ends needs quotes, so its back-slash is doubled. Inner quotes stay unescaped, since reading
    // takes off only the outer pair: a comment that is already quoted is written with two pairs.
    const Case cases[] = {
        {"Main site", "Comment=Main site\r\n"},
        {"C:\\new folder", "Comment=C:\\new folder\r\n"},
        {"first\n\nthird", "Comment=\"first\\n\\nthird\"\r\n"},
        {"\\\\nas\\share\r\nquoted \"x\"", "Comment=\"\\\\\\\\nas\\\\share\\r\\nquoted \"x\"\"\r\n"},
        {" C:\\new ", "Comment=\" C:\\\\new \"\r\n"},
        {"\"quoted\"", "Comment=\"\"quoted\"\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        book.Clear();
        book.AddItem(acFirewall)->SetText(abfComment, c.comment);
        const TPath path = Path("comments.dat");
        ASSERT_TRUE(book.Save(path, false, ""));
        EXPECT_NE(ReadBytes(path).find(c.written), std::string::npos) << ReadBytes(path);
        TAddressBookV2 again(false);
        ASSERT_TRUE(again.Load(path, "", -1));
        ASSERT_EQ(again.Count(), 1);
        EXPECT_EQ(again.GetItem(0)->GetText(abfComment), c.comment);
    }
}

TEST_F(AddressBookTest, LineBreaksInValuesCannotAddKeys)
{
    TABItem* item = book.AddItem(acFirewall);
    // Written raw, the line break would start a new line in the section, and the rest would be
    // read as a Password key. Other texts get a blank in place of the break, as the login shows,
    // while a comment is escaped and keeps its lines.
    item->SetText(abfComment, "first\r\nPassword=injected");
    item->SetText(abfLogin, "admin\r\nPassword=injected");
    item->SetText(abfPassword, "real");
    const TPath path = Path("breaks.dat");
    ASSERT_TRUE(book.Save(path, false, ""));
    TAddressBookV2 again(false);
    ASSERT_TRUE(again.Load(path, "", -1));
    EXPECT_EQ(again.GetItem(0)->GetText(abfPassword), "real");
    EXPECT_EQ(again.GetItem(0)->GetText(abfLogin), "admin Password=injected");
    // A comment keeps its lines, escaped on its one line.
    EXPECT_EQ(again.GetItem(0)->GetText(abfComment), "first\r\nPassword=injected");
    EXPECT_NE(ReadBytes(path).find("Comment=\"first\\r\\nPassword=injected\"\r\n"), std::string::npos);
}

} // namespace

// The fixture is declared in the unnamed namespace above, which is still visible here because this
// is the same translation unit.
TEST_F(AddressBookTest, TheSectionsTheFileHoldsAreReadWhateverItsCountClaims)
{
    // A count of two thousand million is no loop: the numbered sections up to
    // it load in number order, the others are no entries.
    const TPath path = Path("claims.dat");
    // Of the four sections, 2 and 7 load, in that order although 7 stands first. "02" is not how
    // the number 2 is written, and 2000000001 is one past the count.
    std::ofstream(path.Bytes(), std::ios::binary) << "[BOOK]\r\nCopyright=" << AddressBookHeader
                                          << "\r\nAddressNumber=2000000000\r\n\r\n[7]\r\nName=Seven\r\n[2]\r\n"
                                             "Name=Two\r\n[02]\r\nName=Leading zero\r\n[2000000001]\r\nName=Past\r\n";
    ASSERT_TRUE(book.Load(path, "", -1));
    ASSERT_EQ(book.Count(), 2);
    EXPECT_EQ(book.GetItem(0)->GetText(abfName), "Two");
    EXPECT_EQ(book.GetItem(1)->GetText(abfName), "Seven");
}

TEST_F(AddressBookTest, ASaveIsTheUsersAloneAndAKillLeavesTheOldBookOnly)
{
    // Two thousand entries make a save long enough for the kill below to have a chance of landing
    // in the middle of it.
    for (int n = 0; n < 2000; ++n) {
        TABItem* item = book.AddItem(acFirewall);
        item->SetText(abfName, "fw " + std::to_string(n));
        item->SetText(abfPassword, "secret " + std::to_string(n));
    }
    const TPath path = Path("AddrBook.dat");
    for (const bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt);
        // The file has to be new, so that its permissions come from the save and not from an
        // earlier file.
        QFile::remove(PathToQString(path));
        ASSERT_TRUE(book.Save(path, encrypt, "Lab pass phrase!X"));
        EXPECT_EQ(QFile::permissions(PathToQString(path)),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        const std::string saved = ReadBytes(path);
        // Different delays let the kill meet the save at different stages.
        for (const int delayMs : {1, 5, 10, 20}) {
            SCOPED_TRACE(delayMs);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child works on its own copy of the book and leaves the loop only by the kill, so
            // its destructors never run and cannot delete the folder the parent still uses. It
            // saves the same entries over and over, so the file must equal the saved bytes however
            // many saves were finished.
            if (child == 0) {
                for (;;)
                    book.Save(path, encrypt, "Lab pass phrase!X");
            }
            usleep(useconds_t(delayMs * 1000));
            kill(child, SIGKILL);
            int status = 0;
            // The folder may be looked at only once the child is gone; until then it could still
            // be writing.
            waitpid(child, &status, 0);
            // Hidden files are listed too, so a temporary or lock file whose name starts with a
            // dot would also be noticed.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"AddrBook.dat"}));
            EXPECT_EQ(ReadBytes(path), saved);
        }
    }
}
