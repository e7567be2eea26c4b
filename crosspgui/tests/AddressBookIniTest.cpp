/*
 * Checks the text export of a book and the imports that read such a file or a book archive. fill
 * turns tables of EntryText into entries, and describe flattens one kind into joined lines, so
 * that whole books compare as string lists. Exports are held byte for byte against golden files or
 * imported into a second book and compared there. Imports replace the firewalls and leave the
 * other kinds alone, and a refused import changes nothing. Where an archive import opens dialogs,
 * a ModalScript set up beforehand answers them.
 */
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/ModalScript.h"

#include <gtest/gtest.h>

namespace {

// One row for each entry. The texts turn into QStrings from UTF-8 when fill passes them on, which
// matters for rows with accented letters.
struct EntryText {
    int kind;
    const char* name;
    const char* comment;
    const char* address;
    const char* login;
    const char* password;
    const char* serial;
    int port;
};

// The entries of the golden console.dat.
const EntryText consoleEntries[] = {
    { KindFirewall, "Paris", "Main site", "192.168.1.254", "admin", "a#b;c", "VG100B0042", 0 },
    { KindCollector, "Collector A", "", "10.0.0.9", "", "col", "", 1380 },
    { KindFirewall, "Lille", "", "lille.example", "root", "x", "VG100B0043", 0 },
    { KindAutoreport, "Reports", "", "10.0.0.10", "", "", "", 0 },
};

void fill(AddressBook& book, const EntryText* begin, const EntryText* end)
{
    for (const EntryText* text = begin; text != end; ++text) {
        // The entry belongs to the book, so the setters change the book in place and nothing has
        // to be added afterwards.
        AddressBookEntry* entry = book.newEntry(text->kind);
        entry->setName(text->name);
        entry->setComment(text->comment);
        entry->setAddress(text->address);
        entry->setLogin(text->login);
        entry->setPassword(text->password);
        entry->setSerial(text->serial);
        entry->setPort(text->port);
    }
}

// Port and id are not part of the text, so a difference in either goes unseen unless a test checks
// it separately. The bar is not escaped; the rows used here contain none.
QStringList describe(const AddressBook& book, int kind)
{
    QStringList result;
    for (int i = 0; i < book.countOfKind(kind); ++i) {
        const AddressBookEntry* e = book.nthOfKind(i, kind);
        result
            << QStringList({ e->name(), e->comment(), e->address(), e->login(), e->password(), e->serial() }).join('|');
    }
    return result;
}

} // namespace

TEST(AddressBookIni, ExportWritesTheConsolesBytes)
{
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    fill(book, std::begin(consoleEntries), std::end(consoleEntries));
    ASSERT_TRUE(book.exportIni(folder.path("plain.dat"), QString()));
    EXPECT_EQ(readFile(folder.path("plain.dat")), readFile(goldenPath("console.dat")));
    // Comparing enciphered bytes with a golden file works only while the same phrase gives the
    // same output, so mixing a random value into the enciphering would break this check.
    ASSERT_TRUE(book.exportIni(folder.path("enciphered.dat"), "Secret#1"));
    EXPECT_EQ(readFile(folder.path("enciphered.dat")), readFile(goldenPath("console-enciphered.dat")));
}

TEST(AddressBookIni, ImportReplacesOnlyTheFirewalls)
{
    struct Case {
        const char* golden;
        const char* password;
    };
    const Case cases[] = { { "console.dat", "" }, { "console-enciphered.dat", "Secret#1" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        BookFolder folder;
        AddressBook book("9.1", folder.path("AddrBook.ckp"));
        book.newFirewall()->setName("Old");
        book.newEntry(KindDatabase)->setName("Kept DB");
        ASSERT_TRUE(book.importFile(folder.copy(c.golden, "book.dat"), c.password));
        // Of the four console entries only the two firewalls arrive, in file order. Old is gone,
        // the book's own database entry stays, and the file's collector is not taken. Ids start
        // again at 0.
        EXPECT_EQ(describe(book, KindFirewall),
            QStringList(
                { "Paris|Main site|192.168.1.254|admin|a#b;c|VG100B0042", "Lille||lille.example|root|x|VG100B0043" }));
        EXPECT_EQ(book.nthOfKind(0, KindFirewall)->id(), 0);
        EXPECT_EQ(book.countOfKind(KindDatabase), 1);
        EXPECT_EQ(book.countOfKind(KindCollector), 0);
    }
}

TEST(AddressBookIni, RefusedImportsLeaveTheBookAlone)
{
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    book.newFirewall()->setName("Mine");
    // These first three refusals, a wrong phrase, an absent file and a file without a BOOK
    // section, run with no ModalScript in place, so a modal dialog here would wait with nobody to
    // answer it.
    EXPECT_FALSE(book.importFile(folder.copy("console-enciphered.dat", "book.dat"), "wrong"));
    EXPECT_EQ(book.lastError(), "Wrong password");
    EXPECT_FALSE(book.importFile(folder.path("missing.dat"), QString()));
    writeFile(folder.path("other.dat"), "[OTHER]\nAddressNumber=0\n");
    EXPECT_FALSE(book.importFile(folder.path("other.dat"), QString()));
    {
        ModalScript script;
        // Each refused archive shows one message, hence three answers. They are queued before the
        // calls, because importFile does not return while its dialog is open.
        script.answerMessage().answerMessage().answerMessage();
        EXPECT_FALSE(book.importFile(folder.path("missing.ckp"), QString()));
        EXPECT_FALSE(book.importFile(folder.copy("no-document.ckp", "empty.ckp"), QString()));
        // The suffix test counts letter case: list.DAT is taken for an archive.
        EXPECT_FALSE(book.importFile(folder.copy("console.dat", "list.DAT"), QString()));
        EXPECT_EQ(script.messages.size(), 3);
    }
    // After six refusals Mine is still there, so an import may drop the old firewalls only once
    // the new file has been read successfully.
    EXPECT_EQ(describe(book, KindFirewall), QStringList({ "Mine|||||" }));
}

// What the export writes, an import reads back as it was: comments of
// several lines, and entries without a name.
TEST(AddressBookIni, WhatTheExportWroteComesBackWhole)
{
    // Each row holds something a simple reader or writer would change: an empty line inside a
    // comment, backslashes beside a CR LF and quotes, a value that is itself in quotes, and
    // C:\new, where the backslash and n must not become a line break. The last password begins
    // with #, which must not turn it into a remark.
    const EntryText comments[] = {
        { KindFirewall, "A", "first\n\nthird", "a", "u", "p", "", 0 },
        { KindFirewall, "B", "\\\\nas\\share\r\nquoted \"x\"", "b", "u", "p", "", 0 },
        { KindFirewall, "C", "\"quoted\"", "c", "u", "p", "", 0 },
        { KindFirewall, "D", "C:\\new folder", "d", "u", "#p", "", 0 },
    };
    // The middle entry has no name, yet it is written as section [2] with an empty Name. An import
    // that skipped nameless sections, or stopped at one, would lose B's row or C's as well.
    const EntryText unnamed[] = {
        { KindFirewall, "A", "", "a", "u", "p", "", 0 },
        { KindFirewall, "", "no name", "b", "u", "p", "", 0 },
        { KindFirewall, "C", "", "c", "u", "p", "", 0 },
    };
    const struct {
        const char* what;
        const EntryText* begin;
        const EntryText* end;
        const char* written;   // a line of the file
    } cases[] = {
        { "comments", std::begin(comments), std::end(comments), "Comment=C:\\new folder\r\n" },
        { "unnamed", std::begin(unnamed), std::end(unnamed), "[2]\r\nName=\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookFolder folder;
        AddressBook book("9.1", folder.path("AddrBook.ckp"));
        fill(book, c.begin, c.end);
        const QStringList before = describe(book, KindFirewall);
        ASSERT_TRUE(book.exportIni(folder.path("book.dat"), QString()));
        EXPECT_TRUE(readFile(folder.path("book.dat")).contains(c.written));
        // The import goes into a second, empty book, so what describe finds there can come only
        // from the file.
        AddressBook imported("9.1", folder.path("other.ckp"));
        ASSERT_TRUE(imported.importFile(folder.path("book.dat"), QString()));
        EXPECT_EQ(describe(imported, KindFirewall), before);
    }
}

TEST(AddressBookIni, AnExportEncipheredWithAnyPassPhraseImportsBackWithIt)
{
    // The suite keys its files with the 8-bit text of the phrase, "€" included.
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    // The euro sign (U+20AC) exists in Windows-1252 but not in ISO-8859-1, so converting the
    // password through Latin-1 would lose it.
    const EntryText entries[] = {{KindFirewall, "Z\u00FCrich", "caf\u00E9", "z", "u", "p\u20AC", "", 0}};
    fill(book, std::begin(entries), std::end(entries));
    const QString phrase = QStringLiteral(u"\u20AC cl\u00E9");
    ASSERT_TRUE(book.exportIni(folder.path("book.dat"), phrase));
    AddressBook imported("9.1", folder.path("other.ckp"));
    // If the euro sign were replaced by a question mark when the key is made, this phrase would
    // give the same key as the right one and open the file. Its refusal shows that the letter
    // counts.
    EXPECT_FALSE(imported.importFile(folder.path("book.dat"), QStringLiteral(u"? cl\u00E9")));
    ASSERT_TRUE(imported.importFile(folder.path("book.dat"), phrase)) << imported.lastError().toStdString();
    EXPECT_EQ(describe(imported, KindFirewall), describe(book, KindFirewall));
}

TEST(AddressBookIni, ImportOfABookArchiveTakesItsFirewalls)
{
    BookFolder folder;
    AddressBook book("9.1", folder.path("AddrBook.ckp"));
    book.newEntry(KindCollector)->setName("Mine");
    book.newFirewall()->setName("Replaced");
    {
        ModalScript script;
        // The phrase for this archive is typed into a dialog and not passed to importFile, so the
        // script has to exist before the call.
        script.typePassword("Secret#1");
        ASSERT_TRUE(book.importFile(folder.copy("enciphered.ckp", "project.ckp"), QString()));
    }
    EXPECT_EQ(book.countOfKind(KindFirewall), 2);
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->name(), "Zürich");
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->id(), 0);
    EXPECT_EQ(book.nthOfKind(0, KindFirewall)->serial(), "VG200A0001");
    // Replaced has given way to the archive's two firewalls, while the collector Mine stays.
    // Nothing of another kind comes over from the archive.
    EXPECT_EQ(book.countOfKind(KindCollector), 1);
    EXPECT_EQ(book.nthOfKind(0, KindCollector)->name(), "Mine");
    EXPECT_EQ(book.countOfKind(KindDatabase), 0);
    // An import fills the book but does not count as loading it; load was not called here.
    EXPECT_FALSE(book.isLoaded());
}

