// The monitor's side of the book interchange test: "write PATH PHRASE" saves
// the shared book through the monitor's address book; "read PATH PHRASE"
// prints the outcome ("read", "wrong-password", "too-recent", "refused")
// and one line per entry read; "add" and "stress" are those of BookDriver.h.
// With BOOKINTEROP_NAMED_FILES set, saves make named files, as in a folder
// that refuses unnamed ones; with BOOKINTEROP_RIGHTS_ERROR, setting a file's
// rights fails with that error number; BOOKINTEROP_FILE_SIZE_LIMIT limits
// the size of every file written (LimitFileSizes).

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "crosspgui/addressbook/AddressBook.h"
#include "platform/UnnamedFile.h"
#include "tests/bookinterop/BookDriver.h"
#include "tests/bookinterop/BookFields.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace bookinterop;

namespace {

// The test's texts are the suite's 8-bit text; the monitor holds characters.
QString Q(const std::string& text) { return AnsiToQString(text); }
std::string S(const QString& text) { return QStringToAnsi(text); }

int MonitorKind(const std::string& kind)
{
    return kind == "fw" ? KindFirewall : kind == "collector" ? KindCollector : KindDatabase;
}

int Write(AddressBook& book, const QString& phrase)
{
    if (book.load(phrase) != AddressBook::LoadDone)
        return 1;
    for (const Fields& f : Book) {
        AddressBookEntry& entry = *book.newEntry(MonitorKind(f.kind));
        entry.setName(Q(f.name));
        entry.setAddress(Q(f.address));
        entry.setLogin(Q(f.login));
        entry.setPassword(Q(f.password));
        entry.setSerial(Q(f.serial));
        entry.setComment(Q(f.comment));
        entry.setPort(f.port);
    }
    if (!book.saveAs(QString(), !phrase.isEmpty(), phrase))
        return 1;
    std::puts("read");
    return 0;
}

int Read(AddressBook& book, const QString& phrase)
{
    const int result = book.load(phrase);
    std::puts(result == AddressBook::LoadDone            ? "read"
              : result == AddressBook::LoadWrongPassword ? "wrong-password"
              : result == AddressBook::LoadTooRecent     ? "too-recent"
                                                         : "refused");
    for (const char* kind : {"fw", "collector", "database"})
        for (int i = 0; result == AddressBook::LoadDone && i < book.countOfKind(MonitorKind(kind)); ++i) {
            const AddressBookEntry& e = *book.nthOfKind(i, MonitorKind(kind));
            std::puts(Line({kind, S(e.name()), S(e.address()), S(e.login()), S(e.password()), S(e.serial()),
                            S(e.comment()), e.port()})
                          .c_str());
        }
    return 0;
}

class MonitorSide : public BookSide {
public:
    bool load(const std::string& path, const std::string& phrase, std::string& error) override
    {
        book = std::make_unique<AddressBook>("9.1", PathToQString(TPath(path)));
        password = Q(phrase);
        const int result = book->load(password);
        error = AddressBook::loadResultText(result).toStdString();
        return result == AddressBook::LoadDone;
    }
    void add(const std::string& name) override
    {
        AddressBookEntry& entry = *book->newFirewall();
        entry.setName(Q(name));
        entry.setAddress(Q(ApplianceAddress(name)));
        entry.setLogin(QStringLiteral("admin"));
        entry.setPassword(QStringLiteral("pw ") + Q(name));
    }
    bool remove(const std::string& name) override
    {
        AddressBookEntry* entry = book->findByName(Q(name), KindFirewall);
        if (entry)
            book->remove(entry);
        return entry != nullptr;
    }
    bool save(std::string& error) override
    {
        const bool saved = book->saveAs(QString(), !password.isEmpty(), password);
        error = book->lastError().toStdString();
        return saved;
    }

private:
    std::unique_ptr<AddressBook> book;
    QString password;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (qEnvironmentVariableIsSet("BOOKINTEROP_NAMED_FILES"))
        platform::UnnamedFile::refuseUnnamedFiles(true);
    if (const char* error = std::getenv("BOOKINTEROP_RIGHTS_ERROR"))
        platform::UnnamedFile::failRightsWith(std::atoi(error));
    LimitFileSizes();
    if (arguments.size() == 4 && (arguments[1] == "write" || arguments[1] == "read")) {
        AddressBook book("9.1", arguments[2]);
        return arguments[1] == "write" ? Write(book, arguments[3]) : Read(book, arguments[3]);
    }
    std::vector<std::string> command;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        command.push_back(i == 2 ? QStringToPath(arguments[i]).Bytes() : S(arguments[i]));   // the book's file by its name
    MonitorSide side;
    const int result = RunBookCommand(side, command);
    if (result == 2)
        std::fputs("usage: monitor-book write|read PATH PHRASE, or add|stress (BookDriver.h)\n", stderr);
    return result;
}
