#include "commonlib/OCkpAddrBook.h"
#include "commonlib/FileSystemName.h"

#include "commonlib/ProjectArchive.h"
#include "commonlib/ZelFile.h"
#include "commonlib/tests/TestFiles.h"
#include "tests/support/HeldSaveLock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A book of one appliance and one server of each kind, saved under the phrase.
TPath SaveBook(const TempFolder& folder, const char* name, const std::string& phrase, int firewalls = 1)
{
    TAddressBookV2Ckp book(false, "");
    for (int i = 0; i < firewalls; ++i)
        book.AddItem(acFirewall)->SetText(abfAddress, "192.0.2." + std::to_string(i + 1));
    book.AddItem(acCollector)->SetInteger(abfPort, 1391);
    book.AddItem(acDatabase);
    book.AddItem(acAutoreport);
    const TPath path = folder.Path(name);
    EXPECT_TRUE(book.SaveToProjectFile(path, phrase));
    return path;
}

} // namespace

TEST(ProjectFormBook, ReadsWhatItWroteWithTheStatusesOfTheFile)
{
    TempFolder folder;
    const TPath plain = SaveBook(folder, "plain.ckp", "", 3);
    const TPath secret = SaveBook(folder, "secret.ckp", "phrase");
    TAddressBookV2Ckp book(false, "");
    EXPECT_EQ(book.GetBookKind(plain), 1);
    EXPECT_EQ(book.GetBookKind(secret), 4);
    EXPECT_EQ(book.GetBookKind(folder.Path("new.ckp")), 4);   // a new book is enciphered

    ASSERT_EQ(book.ReadProjectFile(plain, "", 2), psLoaded);
    EXPECT_EQ(book.CountOfType(acFirewall), 2);   // at most the firewalls asked for
    EXPECT_EQ(book.GetItemOfType(acFirewall, 1)->GetText(abfAddress), "192.0.2.2");
    EXPECT_EQ(book.GetItemOfType(acCollector, 0)->GetInteger(abfPort), 1391);
    EXPECT_EQ(book.GetItemOfType(acDatabase, 0)->GetInteger(abfPort), 1380);   // written as the item held it
    EXPECT_EQ(book.FileFormatVersion, 2);

    struct Case {
        const char* what;
        TPath file;
        const char* phrase;
        int32_t status;
    };
    const Case cases[] = {
        {"right phrase", secret, "phrase", psLoaded},
        {"wrong phrase", secret, "other", psBadPassword},
        {"no phrase", secret, "", psBadPassword},
        {"missing file", folder.Path("missing.ckp"), "", psNotLoaded},
        {"no archive", folder.Write("text.ckp", "not an archive"), "", psCorrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAddressBookV2Ckp read(false, "");
        read.AddItem(acFirewall)->SetText(abfName, "kept");
        EXPECT_EQ(read.ReadProjectFile(c.file, c.phrase, -1), c.status);
        // only a book that was read replaces the items
        EXPECT_EQ(read.Count(), c.status == psLoaded ? 4 : 1);
    }
}

TEST(ProjectFormBook, TheEditorsLoadAndSaveGoThroughTheProjectForm)
{
    TempFolder folder;
    const TPath path = folder.Path("book.ckp");
    TAddressBookV2Ckp editor(true, "");
    editor.AddItem(acFirewall);
    ASSERT_TRUE(editor.Load(path, "", -1));   // no file yet: a new, empty book
    EXPECT_EQ(editor.Count(), 0);
    editor.AddItem(acDatabase)->SetText(abfAddress, "db.example.net");
    ASSERT_TRUE(editor.Save(path, true, "phrase"));
    EXPECT_TRUE(editor.CurrentEncrypted);

    TAddressBookV2Ckp again(true, "");
    EXPECT_FALSE(again.Load(path, "wrong", -1));
    ASSERT_TRUE(again.Load(path, "phrase", -1));
    EXPECT_EQ(again.CurrentPassPhrase, "phrase");
    EXPECT_EQ(again.GetItemOfType(acDatabase, 0)->GetText(abfAddress), "db.example.net");

    // An archive without a document is an empty book; saving adds the document and keeps the other entries.
    TProjectArchive archive;
    archive.Put("Site.vie", "views");
    const TPath bare = folder.Path("bare.ckp");
    archive.Write(bare);
    TAddressBookV2Ckp empty(false, "");
    ASSERT_EQ(empty.ReadProjectFile(bare, "", -1), psLoaded);
    EXPECT_EQ(empty.Count(), 0);
    empty.AddItem(acFirewall);
    ASSERT_TRUE(empty.SaveToProjectFile(bare, ""));
    ASSERT_TRUE(archive.Read(bare));
    ASSERT_EQ(archive.Entries.size(), 2u);
    EXPECT_EQ(archive.Entries[0].Data, "views");
    EXPECT_EQ(archive.Entries[1].Name, "bare.rly");
}

TEST(ProjectFormBook, TheDocumentOfANewBookIsNamedAfterItWithEveryLetter)
{
    TempFolder folder;
    const std::string name = "\xd0\x9a\xd0\xbd\xd0\xb8\xd0\xb3\xd0\xb0 \xc5\x81\xc3\xb3\x64\xc5\xba \xe7\x8e\x8b";
    const TPath path = folder.Root() / (name + ".ckp");
    TAddressBookV2Ckp book(false, "");
    book.AddItem(acFirewall)->SetText(abfAddress, "192.0.2.9");
    ASSERT_TRUE(book.SaveToProjectFile(path, "phrase"));
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(path));
    ASSERT_EQ(archive.Entries.size(), 1u);
    EXPECT_EQ(archive.Entries[0].Name, name + ".rly");
    TAddressBookV2Ckp again(false, "");
    ASSERT_EQ(again.ReadProjectFile(path, "phrase", -1), psLoaded);
    EXPECT_EQ(again.GetItemOfType(acFirewall, 0)->GetText(abfAddress), "192.0.2.9");
}

TEST(ProjectFormBook, ADocumentOfAnotherNameIsRewrittenInItsOwnEntry)
{
    TempFolder folder;
    const TPath path = SaveBook(folder, "book.ckp", "");
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(path));
    archive.Entries[0].Name = "Site.rly";
    archive.Write(path);

    TAddressBookV2Ckp book(false, "");
    ASSERT_EQ(book.ReadProjectFile(path, "", -1), psLoaded);
    book.GetItemOfType(acFirewall, 0)->SetText(abfAddress, "192.0.2.77");
    ASSERT_TRUE(book.SaveToProjectFile(path, ""));
    ASSERT_TRUE(archive.Read(path));
    ASSERT_EQ(archive.Entries.size(), 1u);
    EXPECT_EQ(archive.Entries[0].Name, "Site.rly");
    EXPECT_TRUE(archive.Entries[0].Data.contains("192.0.2.77"));
}

namespace {

// Changes the document of the book as another program would, under the phrase.
void EditDocument(const TPath& path, const std::string& phrase, const std::function<void(TZelXmlNode&)>& edit)
{
    TempFolder scratch;
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(path));
    TArchiveEntry& document = *archive.FindByExtension(".rly");
    TZelXmlFiller xml;
    ASSERT_EQ(ReadProjectDocument(document, phrase, xml, scratch.Root()), psLoaded);
    edit(*xml.Root());
    document.Data = XmlDocumentBytes(xml, phrase);
    archive.Write(path);
}

std::vector<std::string> Names(const TAddressBookV2& book, TABItemCategory category)
{
    std::vector<std::string> names;
    for (int i = 0; i < book.CountOfType(category); ++i)
        names.push_back(book.GetItemOfType(category, i)->GetText(abfName));
    return names;
}

} // namespace

TEST(ProjectFormBook, ASaveKeepsWhatAnotherProgramWroteSinceTheRead)
{
    TempFolder folder;
    const TPath path = SaveBook(folder, "book.ckp", "phrase", 2);
    TAddressBookV2Ckp logdesk(false, "");
    ASSERT_EQ(logdesk.ReadProjectFile(path, "phrase", -1), psLoaded);

    // While the log analyser holds the book, the console adds an appliance ...
    TAddressBookV2Ckp console(true, "");
    ASSERT_TRUE(console.Load(path, "phrase", -1));
    console.AddItem(acFirewall)->SetText(abfName, "Added by the console");
    ASSERT_TRUE(console.Save(path, true, "phrase"));
    // ... and another program keeps something of its own in an appliance's element.
    EditDocument(path, "phrase", [](TZelXmlNode& root) {
        root.FindChild("Clients", true)->FindChild("Client", true)->WriteString("Policy", "kept");
    });

    // The log analyser changes a server, removes one and saves.
    logdesk.GetItemOfType(acCollector, 0)->SetText(abfAddress, "collector.example.net");
    logdesk.RemoveItem(logdesk.GetItemOfType(acDatabase, 0));
    ASSERT_TRUE(logdesk.SaveToProjectFile(path, "phrase"));
    const std::vector<std::string> firewalls{"Firewall_0", "Firewall_1", "Added by the console"};
    EXPECT_EQ(Names(logdesk, acFirewall), firewalls);   // what the console added joined the book

    TAddressBookV2Ckp read(false, "");
    ASSERT_EQ(read.ReadProjectFile(path, "phrase", -1), psLoaded);
    EXPECT_EQ(Names(read, acFirewall), firewalls);
    EXPECT_EQ(read.CountOfType(acDatabase), 0);
    EXPECT_EQ(read.GetItemOfType(acCollector, 0)->GetText(abfAddress), "collector.example.net");
    EXPECT_EQ(read.XmlFiller.Root()->FindChild("Clients")->FindChild("Client")->ReadString("Policy", ""), "kept");

    // The console saves the book it read before the log analyser's save:
    // what it adopted meanwhile is not doubled, what it does not know stays.
    console.GetItemOfType(acFirewall, 0)->SetText(abfAddress, "192.0.2.9");
    ASSERT_TRUE(console.Save(path, true, "phrase"));
    ASSERT_EQ(read.ReadProjectFile(path, "phrase", -1), psLoaded);
    EXPECT_EQ(Names(read, acFirewall), firewalls);
    EXPECT_EQ(read.GetItemOfType(acFirewall, 0)->GetText(abfAddress), "192.0.2.9");
    EXPECT_EQ(read.XmlFiller.Root()->FindChild("Clients")->FindChild("Client")->ReadString("Policy", ""), "kept");
}

// An entry another program removed since the read stays removed, unless the
// saving book changed it; what left the book stays valid until the next read.
TEST(ProjectFormBook, AnEntryAnotherProgramRemovedSinceTheReadStaysRemovedUnlessChangedHere)
{
    TempFolder folder;
    const TPath path = SaveBook(folder, "book.ckp", "", 3);
    TAddressBookV2Ckp stale(false, "");
    ASSERT_EQ(stale.ReadProjectFile(path, "", -1), psLoaded);
    {
        TAddressBookV2Ckp other(false, "");
        ASSERT_EQ(other.ReadProjectFile(path, "", -1), psLoaded);
        for (const char* name : {"Firewall_0", "Firewall_2"})
            other.RemoveItem(other.FindByName(name));
        other.RemoveItem(other.GetItemOfType(acCollector, 0));
        ASSERT_TRUE(other.SaveToProjectFile(path, ""));
    }
    // Of the entries removed, the saving book changed one appliance only.
    TABItem* changed = stale.FindByName("Firewall_2");
    const TABItem* collector = stale.GetItemOfType(acCollector, 0);
    changed->SetText(abfPassword, "changed here");
    ASSERT_TRUE(stale.SaveToProjectFile(path, ""));

    const std::vector<std::string> firewalls{"Firewall_1", "Firewall_2"};
    EXPECT_EQ(Names(stale, acFirewall), firewalls);
    EXPECT_EQ(stale.CountOfType(acCollector), 0);
    ASSERT_EQ(stale.DroppedItems().size(), 2u);
    EXPECT_EQ(stale.DroppedItems()[0]->GetText(abfName), "Firewall_0");
    EXPECT_EQ(stale.DroppedItems()[1].get(), collector);
    TAddressBookV2Ckp read(false, "");
    ASSERT_EQ(read.ReadProjectFile(path, "", -1), psLoaded);
    EXPECT_EQ(Names(read, acFirewall), firewalls);
    EXPECT_EQ(read.FindByName("Firewall_2")->GetText(abfPassword), "changed here");
    EXPECT_EQ(read.CountOfType(acCollector), 0);
    EXPECT_EQ(read.CountOfType(acDatabase), 1);

    // A book read anew remembers nothing of the removed: a new entry of the
    // same name is the book's own.
    ASSERT_EQ(stale.ReadProjectFile(path, "", -1), psLoaded);
    EXPECT_TRUE(stale.DroppedItems().empty());
    stale.AddItem(acFirewall)->SetText(abfName, "Firewall_0");
    ASSERT_TRUE(stale.SaveToProjectFile(path, ""));
    ASSERT_EQ(read.ReadProjectFile(path, "", -1), psLoaded);
    EXPECT_NE(read.FindByName("Firewall_0"), nullptr);
}

TEST(ProjectFormBook, ASaveLeavesWhatItDidNotReadAndRefusesADocumentItCannotRead)
{
    TempFolder folder;
    const TPath path = SaveBook(folder, "book.ckp", "phrase", 3);
    TAddressBookV2Ckp limited(false, "");
    ASSERT_EQ(limited.ReadProjectFile(path, "phrase", 1), psLoaded);
    limited.GetItemOfType(acFirewall, 0)->SetText(abfAddress, "192.0.2.50");
    ASSERT_TRUE(limited.SaveToProjectFile(path, "phrase"));
    EXPECT_EQ(limited.CountOfType(acFirewall), 1);   // the unread ones do not join the book
    TAddressBookV2Ckp read(false, "");
    ASSERT_EQ(read.ReadProjectFile(path, "phrase", -1), psLoaded);
    EXPECT_EQ(Names(read, acFirewall), (std::vector<std::string>{"Firewall_0", "Firewall_1", "Firewall_2"}));
    EXPECT_EQ(read.GetItemOfType(acFirewall, 0)->GetText(abfAddress), "192.0.2.50");

    // Another program stored the book under another phrase since: writing the
    // book over that document would lose it.
    TAddressBookV2Ckp other(false, "");
    ASSERT_EQ(other.ReadProjectFile(path, "phrase", -1), psLoaded);
    ASSERT_TRUE(other.SaveToProjectFile(path, "new phrase"));
    const QByteArray before = TempFolder::Read(path);
    limited.AddItem(acDatabase);
    EXPECT_FALSE(limited.SaveToProjectFile(path, "phrase"));
    EXPECT_EQ(TempFolder::Read(path), before);
}

TEST(ProjectFormBook, ASaveThatCannotTakeTheBooksLockFailsWithItsReasonAndWritesNothing)
{
    TempFolder folder;
    const TPath path = SaveBook(folder, "book.ckp", "");
    TAddressBookV2Ckp book(false, "");
    ASSERT_EQ(book.ReadProjectFile(path, "", -1), psLoaded);
    book.AddItem(acFirewall);
    const QByteArray before = TempFolder::Read(path);
    {
        testsupport::HeldSaveLock other(path);   // another program's save under way
        ASSERT_TRUE(other.Locked());
        EXPECT_THROW(book.Save(path, false, ""), std::runtime_error);   // the editor shows the reason
        EXPECT_NE(book.SaveError.find("Another program is saving"), std::string::npos) << book.SaveError;
        EXPECT_EQ(TempFolder::Read(path), before);
    }
    ASSERT_TRUE(book.SaveToProjectFile(path, ""));
    EXPECT_TRUE(book.SaveError.empty());
    EXPECT_FALSE(QFile::exists(PathToQString(TFileSaveLock::LockFileName(path))));
}

// The copy of the former book beside it holds its passwords: it stays only
// while it is protected as the new book is.
TEST(ProjectFormBook, TheFormerBooksCopyStaysOnlyUnderTheNewBooksProtection)
{
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        bool copyKept;
    };
    const Case cases[] = {
        {"plain kept plain", "", "", true},
        {"same phrase", "phrase", "phrase", true},
        {"plain then enciphered", "", "phrase", false},
        {"phrase changed", "phrase", "new phrase", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const TPath path = folder.Path("book.ckp");
        {
            TAddressBookV2Ckp book(false, "");
            book.AddItem(acFirewall)->SetText(abfPassword, "pw of the firewall");
            ASSERT_TRUE(book.SaveToProjectFile(path, c.before));
        }
        TAddressBookV2Ckp book(false, "");
        ASSERT_EQ(book.ReadProjectFile(path, c.before, -1), psLoaded);
        ASSERT_TRUE(book.SaveToProjectFile(path, c.after)) << book.SaveError;
        EXPECT_EQ(SafeFileExists(path.WithSuffix(".bak")), c.copyKept);
        TAddressBookV2Ckp reread(false, "");
        ASSERT_EQ(reread.ReadProjectFile(path, c.after, -1), psLoaded);
        EXPECT_EQ(reread.GetItemOfType(acFirewall, 0)->GetText(abfPassword), "pw of the firewall");
    }
}
