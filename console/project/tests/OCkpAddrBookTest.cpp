/*
 * Checks that address books and projects can share one file. A book is saved in the project's form
 * and opened as a project, a project is edited through a book or an adapter, and an old book is
 * imported into a project. Results are read back with a TProject loaded from disk, so the checks
 * cover what was written and not just what is in memory. Where the pass phrase changes, the
 * desktop settings stored in the same file must change with it.
 */
#include "console/project/OAddressBookAdapter.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/OCkpAddrBook.h"
#include "console/project/OProject.h"

#include "commonlib/ZelXML.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProjectBookTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (QStringToPath(dir.path()) / name).Bytes(); }

    // The order matters to the callers: the firewall is item 0, then come the collector, the
    // database and the autoreport, which is item 3. The collector alone gets a port.
    void FillOneOfEach(TAddressBookV2& book)
    {
        TABItem* fw = book.AddItem(acFirewall);
        fw->SetText(abfName, "Paris");
        fw->SetText(abfAddress, "192.0.2.1");
        fw->SetText(abfLogin, "admin");
        fw->SetText(abfPassword, "pw");
        fw->SetText(abfSerial, "V50XXA0000001");
        fw->SetText(abfComment, "main\r\nsite");
        TABItem* collector = book.AddItem(acCollector);
        collector->SetText(abfAddress, "logs.example.net");
        collector->SetText(abfPassword, "c");
        collector->SetInteger(abfPort, 1391);
        book.AddItem(acDatabase)->SetText(abfAddress, "db.example.net");
        book.AddItem(acAutoreport)->SetText(abfAddress, "report.example.net");
    }
    QTemporaryDir dir;
};

TEST_F(ProjectBookTest, AProjectFormBookOpensAsAProject)
{
    TAddressBookV2Ckp book(false, "");
    EXPECT_EQ(book.FileFormatVersion, -1);
    EXPECT_EQ(book.GetBookKind(""), 4);
    FillOneOfEach(book);
    const std::string file = Path("book.ckp");
    ASSERT_TRUE(book.SaveToProjectFile(file, "phrase"));
    EXPECT_FALSE(QFile::exists(PathToQString(TPath(file + ".bak"))));   // nothing before it

    TProject project;
    ASSERT_EQ(project.Load(file, "phrase"), psLoaded);
    ASSERT_EQ(project.Clients().Count(), 1);
    const TClient& paris = *project.Clients().GetClient(0);
    EXPECT_EQ(paris.Name(), "Paris");
    EXPECT_EQ(paris.GetSerial(), "V50XXA0000001");
    EXPECT_EQ(paris.Description, "main\r\nsite");
    // The Id written for an item is the one ItemId computes from it, so a test can foretell it
    // from the book.
    EXPECT_EQ(paris.ID, TAddressBookV2Ckp::ItemId(*book.GetItem(0)));
    ASSERT_EQ(project.Reportings().Count(), 3);
    // The three other categories become reporting items in the book's order, with object types 40,
    // 41 and 42.
    EXPECT_EQ(project.Reportings().GetReporting(0)->ObjectType(), 40);
    EXPECT_EQ(project.Reportings().GetReporting(0)->Port, 1391);
    EXPECT_EQ(project.Reportings().GetReporting(1)->ObjectType(), 41);
    EXPECT_EQ(project.Reportings().GetReporting(2)->ObjectType(), 42);
    EXPECT_EQ(project.Load(file, "other"), psBadPassword);

    // a second save: the former archive kept as .bak, elements of known items keep their Id
    const int32_t id = TAddressBookV2Ckp::ItemId(*book.GetItem(0));
    book.GetItem(0)->SetText(abfAddress, "192.0.2.9");
    // Removes the autoreport, which leaves two reporting items in the file.
    book.DeleteItem(3);
    ASSERT_TRUE(book.SaveToProjectFile(file, "phrase"));
    EXPECT_TRUE(QFile::exists(PathToQString(TPath(file + ".bak"))));
    ASSERT_EQ(project.Load(file, "phrase"), psLoaded);
    EXPECT_EQ(project.Clients().GetClient(0)->ID, id);
    EXPECT_EQ(project.Clients().GetClient(0)->Address(), "192.0.2.9");
    EXPECT_EQ(project.Reportings().Count(), 2);
}

// The items are alike but for the port. Two collectors on one host would otherwise share an Id.
TEST_F(ProjectBookTest, ItemIdsDifferByPort)
{
    TABItem a(acCollector), b(acCollector);
    b.SetInteger(abfPort, 1381);
    EXPECT_NE(TAddressBookV2Ckp::ItemId(a), TAddressBookV2Ckp::ItemId(b));
}

TEST_F(ProjectBookTest, AnAdapterPresentsAProject)
{
    TProject source;
    for (const char* name : {"fw1", "fw2", "fw3"})
        source.AddClient(std::make_unique<TClient>(name));
    source.AddReportingItem(std::make_unique<TReportingItem>(kKindCollector, "col"));
    const std::string file = Path("site.ckp");
    ASSERT_TRUE(source.Save(file, "pw"));
    // The settings are saved after the project, into the same file and under the same pass phrase.
    TProjectSettings desktop(1);
    ASSERT_TRUE(desktop.Save(file, "pw"));

    TAddressBookAdapter adapter(true);
    ASSERT_TRUE(adapter.Load(file, "pw", 1));
    // The limit of 1 applies to firewalls: one of the three is taken, and the collector comes in
    // addition, listed first.
    ASSERT_EQ(adapter.Count(), 2);
    EXPECT_EQ(adapter.GetItem(0)->GetCategory(), acCollector);
    EXPECT_EQ(adapter.GetItem(1)->GetText(abfName), "fw1");
    EXPECT_EQ(adapter.GetItem(0)->GetInteger(abfPort), 1380);
    // A firewall has no port here and reports -1, while the new collector above has 1380.
    EXPECT_EQ(adapter.GetItem(1)->GetInteger(abfPort), -1);
    EXPECT_EQ(adapter.GetBookKind(file), 4);
    EXPECT_TRUE(adapter.CurrentEncrypted);

    // The adapter writes through: adding, renaming or removing an item changes the project's
    // reporting list at once, without a save.
    TABItem* database = adapter.AddItem(acDatabase);
    ASSERT_EQ(adapter.Project.Reportings().Count(), 2);
    EXPECT_EQ(adapter.Project.Reportings().GetItem(1)->ObjectType(), 41);
    database->SetText(abfName, "DB");
    EXPECT_EQ(adapter.Project.Reportings().GetItem(1)->Name(), "DB");
    adapter.RemoveItem(database);
    EXPECT_EQ(adapter.Project.Reportings().Count(), 1);

    adapter.GetItem(1)->SetText(abfSerial, "S1");
    // An empty file name saves to the file that was loaded.
    ASSERT_TRUE(adapter.Save("", true, "new"));   // a new pass phrase: the desktop entry too
    EXPECT_FALSE(desktop.Load(file, "pw"));
    EXPECT_TRUE(desktop.Load(file, "new"));
    TProject reread;
    ASSERT_EQ(reread.Load(file, "new"), psLoaded);
    EXPECT_EQ(reread.Clients().GetClient(0)->GetSerial(), "S1");

    TAddressBookAdapter other(false);
    EXPECT_FALSE(other.Load(file, "wrong", -1));
    EXPECT_FALSE(other.Load(file, "", -1));          // enciphered, no pass phrase
    // A missing file is not a failure: it loads as an empty book, unlike a wrong or absent pass
    // phrase.
    EXPECT_TRUE(other.Load(Path("missing.ckp"), "", -1));
    EXPECT_EQ(other.Count(), 0);
    // source still holds the phrase it was saved with, "pw", but the adapter has since saved the
    // file under "new".
    EXPECT_FALSE(other.LoadFromProject(&source, -1));   // its file has another pass phrase now
    TProject never;
    // A project that was never saved has no file to read from.
    EXPECT_FALSE(other.LoadFromProject(&never, -1));
}

TEST_F(ProjectBookTest, ImportingABookGivesAModifiedProjectWithoutAFile)
{
    TAddressBookV2 book(false);
    FillOneOfEach(book);
    const std::string file = Path("old.dat");
    ASSERT_TRUE(book.Save(file, true, "phrase"));
    TProject project;
    EXPECT_EQ(project.ImportAddressBook(file, "wrong"), psBadPassword);
    EXPECT_FALSE(project.Modified());
    // psNotLoaded is the success result here: the contents came from a book, so no project file
    // stands behind them. The wrong phrase above gives psBadPassword and leaves the project
    // unmodified.
    EXPECT_EQ(project.ImportAddressBook(file, "phrase"), psNotLoaded);
    EXPECT_TRUE(project.Modified());
    // Neither the book's path nor its pass phrase passes to the project.
    EXPECT_EQ(project.FileName(), "");
    EXPECT_EQ(project.Password(), "");
    ASSERT_EQ(project.Clients().Count(), 1);
    EXPECT_EQ(project.Clients().GetClient(0)->Password(), "pw");
    EXPECT_EQ(project.Reportings().Count(), 3);
}

TEST_F(ProjectBookTest, ABookReadFromAProjectKeepsWhatTheConsoleStoredThere)
{
    TProject source;
    TClient* paris = source.AddClient(std::make_unique<TClient>("Paris"));
    // Company is set on the project's client and not through the book, so it shows whether a save
    // by the book preserves what it was not given.
    paris->Company = "Example Ltd";
    paris->SetAddress("192.0.2.1");
    source.AddClient(std::make_unique<TClient>("Lyon"));
    const std::string file = Path("site.ckp");
    ASSERT_TRUE(source.Save(file, "pw"));
    TProjectSettings desktop(1);
    ASSERT_TRUE(desktop.Save(file, "pw"));

    TAddressBookV2Ckp book(false, "");
    // Here -1 sets no limit: both firewalls are read.
    ASSERT_EQ(book.ReadProjectFile(file, "pw", -1), psLoaded);
    ASSERT_EQ(book.CountOfType(acFirewall), 2);
    book.FindByName("Paris")->SetText(abfAddress, "192.0.2.9");
    book.RemoveItem(book.FindByName("Lyon"));
    // One save carries an edit, a removal and a new pass phrase. Lyon must vanish from the file,
    // while Paris keeps its Company and ID beside the new address.
    ASSERT_TRUE(book.SaveToProjectFile(file, "new"));   // a new pass phrase

    TProject reread;
    ASSERT_EQ(reread.Load(file, "new"), psLoaded);
    ASSERT_EQ(reread.Clients().Count(), 1);
    EXPECT_EQ(reread.Clients().GetClient(0)->Address(), "192.0.2.9");
    EXPECT_EQ(reread.Clients().GetClient(0)->Company, "Example Ltd");
    EXPECT_EQ(reread.Clients().GetClient(0)->ID, paris->ID);
    EXPECT_FALSE(desktop.Load(file, "pw"));   // the desktop entry follows the pass phrase
    EXPECT_TRUE(desktop.Load(file, "new"));
    // The book is read again under the new phrase before it is saved without one; afterwards the
    // project and the desktop entry both open with an empty phrase.
    ASSERT_EQ(book.ReadProjectFile(file, "new", -1), psLoaded);
    ASSERT_TRUE(book.SaveToProjectFile(file, ""));   // and is plain again with the document
    EXPECT_TRUE(desktop.Load(file, ""));
    EXPECT_EQ(reread.Load(file, ""), psLoaded);
}

} // namespace
