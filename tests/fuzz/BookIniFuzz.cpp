// "[BOOK]" files: the entries imported, exported and imported again, are the
// same entries, and an import takes time in what the file holds.

#include "tests/fuzz/FuzzTarget.h"

#include "crosspgui/addressbook/AddressBook.h"

namespace {

// Writes one line for each KindFirewall entry, in the book's own order, so two books give the same
// text only when number, order and fields of those entries agree.
std::string Entries(const AddressBook& book)
{
    std::string text;
    for (int n = 0; n < book.countOfKind(KindFirewall); ++n) {
        const AddressBookEntry& e = *book.nthOfKind(n, KindFirewall);
        // The six texts go into one arg() call, which fills %2 to %7 in a single pass. With
        // chained calls a name holding "%3" would have the address put into it.
        text += QStringLiteral("%1 <%2> <%3> <%4> <%5> <%6> <%7>\n")
                    .arg(e.id())
                    .arg(e.name(), e.address(), e.login(), e.password(), e.serial(), e.comment())
                    .toStdString();
    }
    return text;
}

} // namespace

TAVRIK_FUZZ_TARGET(bookini)
{
    EnsureQtApplication();
    const QString source = QString::fromStdString(WriteFuzzFile("import.dat", FuzzText(data, size)));
    const QString exported = QString::fromStdString(FuzzFolder() + "/export.dat");
    AddressBook book(QString(), QString::fromStdString(FuzzFolder() + "/none.ckp"));
    // Bytes the import refuses end the run quietly; after this line a failed export or import
    // breaks the oracle.
    if (!book.importFile(source, QString()))
        return;
    FUZZ_CHECK(book.exportIni(exported, QString()), "an imported book is not exported");
    AddressBook again(QString(), QString::fromStdString(FuzzFolder() + "/none.ckp"));
    FUZZ_CHECK(again.importFile(exported, QString()), "the exported file is not imported");
    FUZZ_CHECK(Entries(again) == Entries(book), "read:\n" + Entries(book) + "read again:\n" + Entries(again));
}
