// The console's address book: a book that loads, saved and loaded again,
// holds the same entries, and saving it again writes the same text.

#include "tests/fuzz/FuzzTarget.h"

#include "commonlib/OAddressBookV2.h"

#include <fstream>
#include <iterator>

namespace {

// The text that two books are compared by: category, port and the six listed text fields of each
// entry, in index order. A field left out here is not compared by it.
std::string Entries(const TAddressBookV2& book)
{
    std::string text;
    for (int i = 0; i < book.Count(); ++i) {
        const TABItem& item = *book.GetItem(i);
        text += std::to_string(item.GetCategory()) + " " + std::to_string(item.GetInteger(abfPort));
        for (const int field : {abfName, abfComment, abfAddress, abfSerial, abfLogin, abfPassword})
            text += " <" + item.GetText(field) + ">";
        text += "\n";
    }
    return text;
}

// Binary mode and istreambuf_iterator keep each byte, white space included. A file that cannot be
// opened reads as an empty string, so the result of Save is checked before.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TAVRIK_FUZZ_TARGET(consolebook)
{
    EnsureQtApplication();
    const std::string source = WriteFuzzFile("AddrBook.dat", FuzzText(data, size));
    const std::string saved = FuzzFolder() + "/saved.dat", again = FuzzFolder() + "/again.dat";
    TAddressBookV2 book(false);
    if (!book.Load(source, std::string(), -1))
        return;
    FUZZ_CHECK(book.Save(saved, false, std::string()), "a book that loads is not saved");
    TAddressBookV2 back(false);
    FUZZ_CHECK(back.Load(saved, std::string(), -1), "the saved book does not load");
    FUZZ_CHECK(Entries(back) == Entries(book), "read:\n" + Entries(book) + "read again:\n" + Entries(back));
    // The && makes the second save finish before its file is read. Both sides are files Save
    // wrote; the source is not compared, as Load may accept text that Save writes otherwise.
    FUZZ_CHECK(back.Save(again, false, std::string()) && Bytes(again) == Bytes(saved),
               "saved twice, the book reads otherwise:\n" + Bytes(saved) + "\n---\n" + Bytes(again));
}
