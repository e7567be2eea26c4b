#include "commonlib/OCkpAddrBook.h"

#include "commonlib/ProjectArchive.h"
#include "commonlib/tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A book of one appliance and one server of each kind, saved under the phrase.
std::string SaveBook(const TempFolder& folder, const char* name, const std::string& phrase, int firewalls = 1)
{
    TAddressBookV2Ckp book(false, "");
    for (int i = 0; i < firewalls; ++i)
        book.AddItem(acFirewall)->SetText(abfAddress, "192.0.2." + std::to_string(i + 1));
    book.AddItem(acCollector)->SetInteger(abfPort, 1391);
    book.AddItem(acDatabase);
    book.AddItem(acAutoreport);
    const std::string path = folder.Path(name);
    EXPECT_TRUE(book.SaveToProjectFile(path, phrase));
    return path;
}

} // namespace

TEST(ProjectFormBook, ReadsWhatItWroteWithTheStatusesOfTheFile)
{
    TempFolder folder;
    const std::string plain = SaveBook(folder, "plain.ckp", "", 3);
    const std::string secret = SaveBook(folder, "secret.ckp", "phrase");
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
        std::string file;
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
    const std::string path = folder.Path("book.ckp");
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
    const std::string bare = folder.Path("bare.ckp");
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

TEST(ProjectFormBook, ADocumentOfAnotherNameIsRewrittenInItsOwnEntry)
{
    TempFolder folder;
    const std::string path = SaveBook(folder, "book.ckp", "");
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
