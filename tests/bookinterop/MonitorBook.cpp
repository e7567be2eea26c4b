// The monitor's side of the book interchange test: "write PATH PHRASE" saves
// the shared book through the monitor's address book; "read PATH PHRASE"
// prints the outcome ("read", "wrong-password", "too-recent", "refused")
// and one line per entry read.

#include "crosspgui/addressbook/AddressBook.h"
#include "tests/bookinterop/BookFields.h"

#include <QApplication>

#include <cstdio>

using namespace bookinterop;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 || (arguments[1] != "write" && arguments[1] != "read")) {
        std::fputs("usage: monitor-book write|read PATH PHRASE\n", stderr);
        return 2;
    }
    AddressBook book("9.1", arguments[2]);
    return arguments[1] == "write" ? Write(book, arguments[3]) : Read(book, arguments[3]);
}
