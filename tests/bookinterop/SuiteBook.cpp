// The console's and the log analyser's sides of the book interchange test,
// each in a process of its own: "suite-book console|logdesk add|stress ..."
// (BookDriver.h), through the console's project adapter and the log
// analyser's book. With BOOKINTEROP_NAMED_FILES set, saves make named
// files, as in a folder that refuses unnamed ones; with
// BOOKINTEROP_RIGHTS_ERROR, setting a file's rights fails with that error
// number; BOOKINTEROP_FILE_SIZE_LIMIT limits the size of every file written
// (LimitFileSizes).

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OAddressBookAdapter.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "platform/UnnamedFile.h"
#include "tests/bookinterop/BookDriver.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace bookinterop;

namespace {

void Fill(TABItem& item, const std::string& name)
{
    item.SetText(abfName, name);
    item.SetText(abfAddress, ApplianceAddress(name));
    item.SetText(abfLogin, "admin");
    item.SetText(abfPassword, "pw " + name);
}

class ConsoleSide : public BookSide {
public:
    bool load(const std::string& path, const std::string& phrase, std::string& error) override
    {
        file = path.empty() ? book.GetDefaultFileName().Bytes() : path;
        password = phrase;
        error = "the project does not read";
        return book.Load(file, phrase, -1);
    }
    void add(const std::string& name) override { Fill(*book.AddItem(acFirewall), name); }
    bool remove(const std::string& name) override
    {
        const TABItem* item = book.FindByName(name);
        return item && book.RemoveItem(item) >= 0;
    }
    bool save(std::string& error) override
    {
        try {
            return book.Save(file, !password.empty(), password);
        } catch (const std::exception& e) {
            error = AnsiToQString(e.what()).toStdString();
            return false;
        }
    }

private:
    TAddressBookAdapter book{false};
    std::string file, password;
};

class LogdeskSide : public BookSide {
public:
    bool load(const std::string& path, const std::string& phrase, std::string& error) override
    {
        book = std::make_unique<TLogdeskAddressBook>(path);
        password = phrase;
        error = "the book does not read";
        return !book->FileExists() || book->Open(phrase, false);
    }
    void add(const std::string& name) override { Fill(*book->AddItem(acFirewall), name); }
    bool remove(const std::string& name) override
    {
        const TABItem* item = book->FindByName(name);
        return item && book->RemoveItem(item) >= 0;
    }
    bool save(std::string& error) override
    {
        const bool saved = book->SaveWith(password);
        error = AnsiToQString(book->SaveError).toStdString();
        return saved;
    }

private:
    std::unique_ptr<TLogdeskAddressBook> book;
    std::string password;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (std::getenv("BOOKINTEROP_NAMED_FILES"))
        platform::UnnamedFile::refuseUnnamedFiles(true);
    if (const char* error = std::getenv("BOOKINTEROP_RIGHTS_ERROR"))
        platform::UnnamedFile::failRightsWith(std::atoi(error));
    LimitFileSizes();
    // The arguments are characters; the console and the log analyser hold the suite's 8-bit text,
    // and the book's file (after the side and the command) by its file system name.
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(arguments.size() == 3 ? QStringToPath(argument).Bytes() : QStringToAnsi(argument));
    const std::string program = arguments.size() > 1 ? arguments[1] : "";
    std::unique_ptr<BookSide> side;
    if (program == "console")
        side = std::make_unique<ConsoleSide>();
    else if (program == "logdesk")
        side = std::make_unique<LogdeskSide>();
    const int result = side ? RunBookCommand(*side, std::vector<std::string>(arguments.begin() + 2, arguments.end())) : 2;
    if (result == 2)
        std::fputs("usage: suite-book console|logdesk add|stress ... (BookDriver.h)\n", stderr);
    return result;
}
