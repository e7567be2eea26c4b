// Book archives: a book that loads, saved and loaded again, holds the same
// entries; the save leaves the archive and the ".bak" copy of the former one
// alone in its folder, and the entries are unpacked inside the temporary
// folder only.

#include "tests/fuzz/FuzzTarget.h"

#include "crosspgui/addressbook/AddressBook.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Flattens a book to one line of text per entry, so that two books can be compared as strings and
// a mismatch printed. Kinds come in a fixed order and entries by their index within the kind, so a
// changed order within a kind counts as a difference too.
std::string Entries(const AddressBook& book)
{
    std::string text;
    for (int kind : { KindFirewall, KindDatabase, KindCollector, KindAutoreport }) {
        for (int n = 0; n < book.countOfKind(kind); ++n) {
            const AddressBookEntry& e = *book.nthOfKind(n, kind);
            text += QStringLiteral("%1 %2 <%3> <%4> <%5> <%6> <%7> <%8> %9\n")
                        .arg(e.kind())
                        .arg(e.id())
                        .arg(e.name(), e.address(), e.login(), e.password(), e.serial(), e.comment())
                        .arg(e.port())
                        .toStdString();
        }
    }
    return text;
}

} // namespace

TAVRIK_FUZZ_TARGET(book)
{
    EnsureQtApplication();
    const std::string folder = FuzzFolder() + "/book";
    const std::string temporary = FuzzFolder() + "/tmp";
    // Each input starts with an empty folder; a .bak left by an earlier one would otherwise upset
    // the listing check after the save.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(temporary);
    // Set before the book is loaded, so that temporary files looked up through TMPDIR land in the
    // folder checked below.
    setenv("TMPDIR", temporary.c_str(), 1);
    WriteFuzzFile("book/AddrBook.ckp", FuzzText(data, size));
    const QString path = QString::fromStdString(folder + "/AddrBook.ckp");
    AddressBook book(QString(), path);
    const int loaded = book.load(QString());
    // Checked before the early return, so a refused archive must leave nothing behind either.
    FUZZ_CHECK(FolderListing(temporary).empty(), "unpacked outside the temporary folder's own folders: "
                                                     + FolderListing(temporary));
    if (loaded != AddressBook::LoadDone)
        return;
    FUZZ_CHECK(book.save(), "a book that loads is not saved: " + book.lastError().toStdString());
    FUZZ_CHECK(FolderListing(folder) == "AddrBook.ckp\nAddrBook.ckp.bak\n",
               "the save left beside it:\n" + FolderListing(folder));
    std::ifstream copy(folder + "/AddrBook.ckp.bak", std::ios::binary);
    // The bytes written above are the former book, so the copy must match the input exactly.
    FUZZ_CHECK(std::string(std::istreambuf_iterator<char>(copy), {}) == FuzzText(data, size),
               "the .bak file is not the former book");
    FUZZ_CHECK(FolderListing(temporary).empty(), "the save left in the temporary folder:\n"
                                                     + FolderListing(temporary));
    // A second object reads the file afresh, so entries still held by the first cannot hide a loss
    // in saving.
    AddressBook again(QString(), path);
    FUZZ_CHECK(again.load(QString()) == AddressBook::LoadDone, "the saved book does not load");
    FUZZ_CHECK(Entries(again) == Entries(book), "read:\n" + Entries(book) + "read again:\n" + Entries(again));
}
