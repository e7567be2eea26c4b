// Saves one kind of file the suite keeps, once or until it is killed:
//   save_kill_loop <project|ckpbook|book|monitorbook> <file> <once|loop>
// scripts/save-kill-loop.sh kills it while it saves and then checks that the
// next run leaves nothing behind in the temporary folder or beside the file.

#include "commonlib/OAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "console/project/OProject.h"
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookEntry.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kEntries = 500;

std::function<bool()> ProjectSaver(const std::string& file)
{
    auto project = std::make_shared<TProject>();
    for (int n = 0; n < kEntries; ++n) {
        TClient* client = project->AddClient(std::make_unique<TClient>("fw " + std::to_string(n)));
        client->SetAddress("192.0.2." + std::to_string(n % 250 + 1));
        client->SetPassword("secret " + std::to_string(n));
    }
    TTopology* site = project->AddTopology(project->Root(), "Site");
    site->Diagram = QByteArray(100000, 'd');
    return [project, file] { return project->Save(file, "pass phrase"); };
}

template <class Book> void Fill(Book& book)
{
    for (int n = 0; n < kEntries; ++n) {
        TABItem* item = book.AddItem(acFirewall);
        item->SetText(abfName, "fw " + std::to_string(n));
        item->SetText(abfPassword, "secret " + std::to_string(n));
    }
}

std::function<bool()> CkpBookSaver(const std::string& file)
{
    auto book = std::make_shared<TAddressBookV2Ckp>(false, std::string());
    Fill(*book);
    return [book, file] { return book->SaveToProjectFile(file, "pass phrase"); };
}

std::function<bool()> BookSaver(const std::string& file)
{
    auto book = std::make_shared<TAddressBookV2>(false);
    Fill(*book);
    return [book, file] { return book->Save(file, true, "pass phrase"); };
}

std::function<bool()> MonitorBookSaver(const std::string& file)
{
    auto book = std::make_shared<AddressBook>(QStringLiteral("9.1"), QString::fromStdString(file));
    for (int n = 0; n < kEntries; ++n)
        book->newFirewall()->setName(QStringLiteral("fw %1").arg(n));
    // Plain: a later run reads the document it writes over without knowing a password.
    return [book, file] { return book->saveAs(QString::fromStdString(file), false, QString()); };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::map<std::string, std::function<std::function<bool()>(const std::string&)>> kinds = {
        {"project", ProjectSaver}, {"ckpbook", CkpBookSaver}, {"book", BookSaver}, {"monitorbook", MonitorBookSaver}};
    if (argc != 4 || !kinds.count(argv[1]) || (std::string(argv[3]) != "once" && std::string(argv[3]) != "loop")) {
        std::fprintf(stderr, "usage: %s <project|ckpbook|book|monitorbook> <file> <once|loop>\n", argv[0]);
        return 2;
    }
    const std::function<bool()> save = kinds.at(argv[1])(argv[2]);
    do {
        if (!save()) {
            std::fprintf(stderr, "%s: the save failed\n", argv[2]);
            return 1;
        }
    } while (std::string(argv[3]) == "loop");
    return 0;
}
