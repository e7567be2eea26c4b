// The address book in project form is one file for three programs: what the
// monitor, the console and the log analyser write, the other two read, plain
// or enciphered; a damaged or too recent file is refused by each of them, and
// none writes over it. Their saves merge in turn under the book's lock, each
// program in a process of its own (monitor-book, suite-book), and all three
// use the same file when no setting names another.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DataFolders.h"
#include "commonlib/MessageTable.h"
#include "commonlib/OCkpAddrBook.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelXML.h"
#include "console/project/OAddressBookAdapter.h"
#include "console/project/OProject.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/tests/AddressBookFixtures.h"
#include "platform/UnnamedFile.h"
#include "tests/bookinterop/BookFields.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace bookinterop;

enum class Outcome { Read, WrongPassword, TooRecent, Refused };

struct ReadBack {
    Outcome outcome;
    std::vector<std::string> lines;
};

struct Program {
    const char* name;
    std::function<bool(const std::string& path, const std::string& phrase)> write;
    std::function<ReadBack(const std::string& path, const std::string& phrase)> read;
};

// Texts and names are the suite's 8-bit text, as the console and the log
// analyser hold them.
QString Q(const std::string& text) { return AnsiToQString(text); }
std::string S(const QString& text) { return QStringToAnsi(text); }
// A program's 8-bit text as it shows it, in UTF-8 (the programs report their errors so).
std::string Shown(const std::string& text) { return AnsiToQString(text).toStdString(); }

// ---- the monitor: its own program (monitor-book), which a test program of
// the console and the log analyser cannot link with ----

ReadBack MonitorRun(const QStringList& arguments, bool& finished)
{
    QProcess process;
    process.start(QStringLiteral(MONITOR_BOOK_PROGRAM), arguments);
    finished = process.waitForFinished(60000);
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << "monitor-book did not finish: " << arguments.join(' ').toStdString();
        return {Outcome::Refused, {}};
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    const QByteArray first = lines.value(0);
    ReadBack back{first == "read"             ? Outcome::Read
                  : first == "wrong-password" ? Outcome::WrongPassword
                  : first == "too-recent"     ? Outcome::TooRecent
                                              : Outcome::Refused,
                  {}};
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            back.lines.push_back(lines[i].toStdString());
    if (process.exitCode() != 0)
        back.outcome = Outcome::Refused;
    return back;
}

bool MonitorWrite(const std::string& path, const std::string& phrase)
{
    bool finished = false;
    return MonitorRun({"write", PathToQString(TPath(path)), Q(phrase)}, finished).outcome == Outcome::Read && finished;
}

ReadBack MonitorRead(const std::string& path, const std::string& phrase)
{
    bool finished = false;
    return MonitorRun({"read", PathToQString(TPath(path)), Q(phrase)}, finished);
}

// ---- the console ----

bool ConsoleWrite(const std::string& path, const std::string& phrase)
{
    TProject project;
    for (const Fields& f : Book) {
        TEntity* entity = nullptr;
        if (f.kind == "fw") {
            entity = project.AddClient(std::make_unique<TClient>(f.name));
            entity->SetSerial(f.serial);
        } else {
            auto item = std::make_unique<TReportingItem>(f.kind == "collector" ? kKindCollector : kKindDatabase, f.name);
            item->Port = f.port;
            entity = project.AddReportingItem(std::move(item));
        }
        entity->SetAddress(f.address);
        entity->SetLogin(f.login);
        entity->SetPassword(f.password);
        entity->Description = f.comment;
    }
    return project.Save(path, phrase);
}

ReadBack ConsoleRead(const std::string& path, const std::string& phrase)
{
    TProject project;
    const int32_t status = project.Load(path, phrase);
    if (status != psLoaded)
        return {status == psBadPassword ? Outcome::WrongPassword
                : status == psTooRecent ? Outcome::TooRecent
                                        : Outcome::Refused,
                {}};
    ReadBack back{Outcome::Read, {}};
    for (int i = 0; i < project.Clients().Count(); ++i) {
        const TClient& c = *project.Clients().GetClient(i);
        back.lines.push_back(
            Line({"fw", c.Name(), c.Address(), c.Login(), c.Password(), c.GetSerial(), c.Description, 0}));
    }
    for (int i = 0; i < project.Reportings().Count(); ++i) {
        const TReportingItem& r = *project.Reportings().GetReporting(i);
        back.lines.push_back(Line({r.ObjectType() == kKindCollector ? "collector" : "database", r.Name(), r.Address(),
                                   r.Login(), r.Password(), "", r.Description, r.Port}));
    }
    return back;
}

// ---- the log analyser ----

TABItemCategory LogdeskCategory(const std::string& kind)
{
    return kind == "fw" ? acFirewall : kind == "collector" ? acCollector : acDatabase;
}

bool LogdeskWrite(const std::string& path, const std::string& phrase)
{
    TLogdeskAddressBook book(path);
    for (const Fields& f : Book) {
        TABItem& item = *book.AddItem(LogdeskCategory(f.kind));
        item.SetText(abfName, f.name);
        item.SetText(abfAddress, f.address);
        item.SetText(abfLogin, f.login);
        item.SetText(abfPassword, f.password);
        item.SetText(abfSerial, f.serial);
        item.SetText(abfComment, f.comment);
        item.SetInteger(abfPort, f.port);
    }
    return book.SaveWith(phrase);
}

ReadBack LogdeskRead(const std::string& path, const std::string& phrase)
{
    TLogdeskAddressBook book(path);
    if (!book.Open(phrase, false))
        return {book.PassPhraseRefused()       ? Outcome::WrongPassword
                : !book.HasSupportedVersion() ? Outcome::TooRecent
                                               : Outcome::Refused,
                {}};
    ReadBack back{Outcome::Read, {}};
    for (const char* kind : {"fw", "collector", "database"})
        for (int i = 0; i < book.CountOfType(LogdeskCategory(kind)); ++i) {
            const TABItem& e = *book.GetItemOfType(LogdeskCategory(kind), i);
            back.lines.push_back(Line({kind, e.GetText(abfName), e.GetText(abfAddress), e.GetText(abfLogin),
                                       e.GetText(abfPassword), e.GetText(abfSerial), e.GetText(abfComment),
                                       e.GetInteger(abfPort)}));
        }
    return back;
}

const std::vector<Program> Programs{
    {"monitor", MonitorWrite, MonitorRead},
    {"console", ConsoleWrite, ConsoleRead},
    {"logdesk", LogdeskWrite, LogdeskRead},
};

// A book without a pass phrase and with two; the last is the suite's 8-bit text of "€ clé".
const std::pair<const char*, const char*> Phrases[] = {
    {"", "plain"}, {"book phrase", "enciphered"}, {"\x80 cl\xe9", "enciphered-8-bit"}};

QByteArray Bytes(const std::string& path)
{
    QFile file(PathToQString(TPath(path)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- each program's own book code in a process of its own (BookDriver.h) ----

struct Side {
    const char* name;
    const char* program;
    QStringList prefix;
};
const Side Sides[] = {
    {"monitor", MONITOR_BOOK_PROGRAM, {}},
    {"console", SUITE_BOOK_PROGRAM, {"console"}},
    {"logdesk", SUITE_BOOK_PROGRAM, {"logdesk"}},
};
const Side& SideNamed(const std::string& name)
{
    return *std::find_if(std::begin(Sides), std::end(Sides), [&name](const Side& s) { return name == s.name; });
}

// The drivers' saves make named files, as in a folder that refuses unnamed ones.
const QStringList NamedFiles{"BOOKINTEROP_NAMED_FILES=1"};
// And setting the rights of a file fails with that error, as on a file system that keeps none.
QStringList NoRights(int error)
{
    return NamedFiles + QStringList{"BOOKINTEROP_RIGHTS_ERROR=" + QString::number(error)};
}

// One run of a program's book: started, read ("loaded"), then let go on.
class BookRun {
public:
    // settings: environment variables of the drivers' seams (NamedFiles, NoRights).
    BookRun(const Side& side, const QStringList& arguments, const QStringList& settings = {})
        : name_(side.name)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : settings)
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        process_.setProcessEnvironment(environment);
        process_.start(QString::fromLatin1(side.program), side.prefix + arguments);
    }
    ~BookRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // True once the program read the book; false when it ended first or took a minute.
    bool Loaded()
    {
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine()) {
            if (timer.elapsed() > 60000 || (!process_.waitForReadyRead(1000) && process_.state() == QProcess::NotRunning))
                return process_.canReadLine() && process_.readLine().trimmed() == "loaded";
        }
        return process_.readLine().trimmed() == "loaded";
    }
    // Lets the program go on at once (not when this process next waits on it).
    void Go()
    {
        process_.write("go\n");
        process_.waitForBytesWritten(10000);
        process_.closeWriteChannel();
    }
    // True when the program saved; error: what it said on standard error.
    bool Finished(std::string& error)
    {
        if (!process_.waitForFinished(150000)) {
            ADD_FAILURE() << name_ << " did not finish";
            return false;
        }
        error = process_.readAllStandardError().toStdString();
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

private:
    std::string name_;
    QProcess process_;
};

// Reads, changes and saves at once; the error on standard error when the save failed.
bool RunNow(const Side& side, const QStringList& arguments, std::string& error, const QStringList& settings = {})
{
    BookRun run(side, arguments, settings);
    if (!run.Loaded()) {
        run.Finished(error);
        return false;
    }
    run.Go();
    return run.Finished(error);
}

// The appliance names the console reads from the book, in order.
std::vector<std::string> ApplianceNames(const std::string& path, const std::string& phrase)
{
    TProject project;
    EXPECT_EQ(project.Load(path, phrase), psLoaded);
    std::vector<std::string> names;
    for (int i = 0; i < project.Clients().Count(); ++i)
        names.push_back(project.Clients().GetClient(i)->Name());
    std::sort(names.begin(), names.end());
    return names;
}

// The Ids of the book's elements and of the topology's objects that are no
// client (a client's object holds its Id alone), in document order.
std::vector<int32_t> ElementIds(const std::string& path, const std::string& phrase)
{
    TProjectArchive archive;
    EXPECT_TRUE(archive.Read(path));
    const TArchiveEntry* document = archive.FindByExtension(".rly");
    TScratchFolder dir;
    TZelXmlFiller xml;
    if (!document || ReadProjectDocument(*document, phrase, xml, QStringToPath(dir.path())) != psLoaded) {
        ADD_FAILURE() << "no document in " << path;
        return {};
    }
    std::vector<int32_t> ids;
    std::function<void(const TZelXmlNode&)> collect = [&](const TZelXmlNode& node) {
        for (const auto& child : node.Children) {
            if (child->Name == "Client" || child->Name == "Collector" || child->Name == "Database"
                || child->Name == "Autoreport" || (child->Name == "Object" && child->FindChild("ObjectType")))
                ids.push_back(child->ReadInteger("Id", -1));
            collect(*child);
        }
    };
    collect(*xml.Root());
    return ids;
}

bool AllDifferent(std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

std::vector<std::string> FolderNames(const QTemporaryDir& dir)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        names.push_back(S(name));
    return names;
}

class BookInteropTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return QStringToPath(dir.filePath(Q(name))).Bytes(); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(BookInteropTest, ABookWrittenByOneProgramReadsBackInTheOtherTwo)
{
    for (const auto& [phrase, form] : Phrases)
        for (const Program& writer : Programs) {
            const std::string path = Path(std::string(writer.name) + "-" + form + ".ckp");
            ASSERT_TRUE(writer.write(path, phrase)) << writer.name;
            if (*phrase) {
                EXPECT_FALSE(Bytes(path).contains("pw fw")) << writer.name;
            }
            for (const Program& reader : Programs) {
                SCOPED_TRACE(std::string(writer.name) + " -> " + reader.name + " (" + form + ")");
                ReadBack back = reader.read(path, phrase);
                ASSERT_EQ(back.outcome, Outcome::Read);
                std::sort(back.lines.begin(), back.lines.end());
                EXPECT_EQ(back.lines, Expected());
                if (*phrase) {
                    EXPECT_EQ(reader.read(path, "other phrase").outcome, Outcome::WrongPassword);
                }
            }
        }
}

TEST_F(BookInteropTest, EachProgramRefusesADamagedOrTooRecentBookAndLeavesItAsItIs)
{
    const std::string damaged = Path("damaged.ckp");
    ASSERT_TRUE(ConsoleWrite(damaged, "book phrase"));
    QByteArray bytes = Bytes(damaged);
    bytes.truncate(bytes.size() / 2);   // the archive's directory is gone
    QFile file(PathToQString(TPath(damaged)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    const std::string recent = Path("recent.ckp");
    WriteBookOfVersion(recent, 3);
    const QByteArray recentBytes = Bytes(recent);

    for (const Program& program : Programs) {
        SCOPED_TRACE(program.name);
        EXPECT_EQ(program.read(damaged, "book phrase").outcome, Outcome::Refused);
        EXPECT_EQ(program.read(recent, "").outcome, Outcome::TooRecent);
        EXPECT_EQ(Bytes(damaged), bytes);
        EXPECT_EQ(Bytes(recent), recentBytes);
    }
    // The programs that keep only a book in the file do not write over what they cannot read.
    for (const Program& program : {Programs[0], Programs[2]}) {
        SCOPED_TRACE(program.name);
        EXPECT_FALSE(program.write(damaged, "book phrase"));
        EXPECT_EQ(Bytes(damaged), bytes);
    }
    // Nor does the console's book of a project it could not read.
    for (const auto& [path, phrase] : {std::pair{damaged, "book phrase"}, std::pair{recent, ""}}) {
        SCOPED_TRACE("console's book of " + path);
        const QByteArray before = Bytes(path);
        std::string error;
        EXPECT_FALSE(RunNow(SideNamed("console"), {"add", PathToQString(TPath(path)), phrase, "+Lyon"}, error));
        EXPECT_NE(error.find("not written over"), std::string::npos) << error;
        EXPECT_EQ(Bytes(path), before);
    }
    TLogdeskAddressBook afterRefusal(recent);
    EXPECT_FALSE(afterRefusal.Open("", false));
    afterRefusal.AddItem(acFirewall)->SetText(abfName, "Lyon");
    EXPECT_FALSE(afterRefusal.SaveWith(""));
    EXPECT_EQ(Bytes(recent), recentBytes);
    EXPECT_FALSE(MonitorWrite(recent, ""));
    EXPECT_EQ(Bytes(recent), recentBytes);
}

// What becomes of a book between a program's read and its save.
enum class Damage { Cut, Zeroed, DamagedDocument, OtherPhrasesBook };

void DamageBook(const std::string& path, Damage damage)
{
    QByteArray bytes = Bytes(path);
    if (damage == Damage::OtherPhrasesBook) {
        ASSERT_TRUE(ConsoleWrite(path, "other phrase"));
        return;
    }
    if (damage == Damage::DamagedDocument) {   // a whole archive whose document is cut
        TProjectArchive archive;
        ASSERT_TRUE(archive.Read(path));
        TArchiveEntry* document = archive.FindByExtension(".rly");
        ASSERT_NE(document, nullptr);
        document->Data.truncate(document->Data.size() / 2);
        archive.Write(path);
        return;
    }
    if (damage == Damage::Cut)
        bytes.truncate(bytes.size() / 2);
    else
        bytes.fill('\0');
    QFile file(PathToQString(TPath(path)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A save refused because the book became what the program cannot take since
// its read leaves the copy of the former book as it was; the console alone
// takes a file that is no archive for one of an older form and writes its
// project there (what it read is whole in its memory), never the copy.
TEST_F(BookInteropTest, ARefusedSaveKeepsTheCopyOfTheFormerBook)
{
    struct Case {
        const char* damage;
        Damage kind;
        const char* program;
        bool refused;
    };
    const Case cases[] = {
        {"cut", Damage::Cut, "monitor", true},
        {"cut", Damage::Cut, "console", false},
        {"cut", Damage::Cut, "logdesk", true},
        {"zeroed", Damage::Zeroed, "monitor", true},
        {"zeroed", Damage::Zeroed, "console", false},
        {"zeroed", Damage::Zeroed, "logdesk", true},
        {"damaged-document", Damage::DamagedDocument, "monitor", true},
        {"damaged-document", Damage::DamagedDocument, "console", true},
        {"damaged-document", Damage::DamagedDocument, "logdesk", true},
        {"other-phrase", Damage::OtherPhrasesBook, "monitor", true},
        {"other-phrase", Damage::OtherPhrasesBook, "console", true},
        {"other-phrase", Damage::OtherPhrasesBook, "logdesk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.damage) + " before the save of the " + c.program);
        const std::string path = Path(std::string(c.damage) + "-" + c.program + ".ckp"), copy = path + ".bak";
        ASSERT_TRUE(ConsoleWrite(path, "book phrase"));
        ASSERT_TRUE(QFile::copy(PathToQString(TPath(path)), PathToQString(TPath(copy))));   // as a save before this one left it
        const QByteArray formerCopy = Bytes(copy);
        BookRun run(SideNamed(c.program), {"add", PathToQString(TPath(path)), "book phrase", "+Lyon"});
        ASSERT_TRUE(run.Loaded());
        DamageBook(path, c.kind);
        const QByteArray damaged = Bytes(path);
        run.Go();
        std::string error;
        EXPECT_EQ(!run.Finished(error), c.refused) << error;
        if (c.refused) {
            EXPECT_EQ(Bytes(path), damaged);
        }
        EXPECT_EQ(Bytes(copy), formerCopy);
        ReadBack back = ConsoleRead(copy, "book phrase");
        ASSERT_EQ(back.outcome, Outcome::Read);
        std::sort(back.lines.begin(), back.lines.end());
        EXPECT_EQ(back.lines, Expected());
    }
}

TEST_F(BookInteropTest, TheConsolesSaveMergesWithTheMonitorsAndTheLogAnalysersInEitherOrder)
{
    // "outer" reads first and saves last, removing the book's appliance and adding its own
    // appliance; "inner" reads and saves in between, adding its own.
    struct Case {
        const char* outer;
        const char* inner;
    };
    const Case cases[] = {
        {"console", "monitor"}, {"monitor", "console"}, {"console", "logdesk"}, {"logdesk", "console"},
    };
    for (const auto& [phrase, form] : Phrases)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.outer) + " around " + c.inner + " (" + form + ")");
            const std::string path = Path(std::string(c.outer) + "-" + c.inner + "-" + form + ".ckp");
            ASSERT_TRUE(ConsoleWrite(path, phrase));
            const QString outerName = QStringLiteral("Outer-") + c.outer, innerName = QStringLiteral("Inner-") + c.inner;
            BookRun outer(SideNamed(c.outer), {"add", PathToQString(TPath(path)), Q(phrase), "+" + outerName, "-" + Q(Book[0].name)});
            ASSERT_TRUE(outer.Loaded());
            std::string error;
            ASSERT_TRUE(RunNow(SideNamed(c.inner), {"add", PathToQString(TPath(path)), Q(phrase), "+" + innerName}, error)) << error;
            outer.Go();
            ASSERT_TRUE(outer.Finished(error)) << error;
            for (const Program& reader : Programs) {
                SCOPED_TRACE(reader.name);
                ReadBack back = reader.read(path, phrase);
                ASSERT_EQ(back.outcome, Outcome::Read);
                std::vector<std::string> names;
                for (const std::string& line : back.lines)
                    names.push_back(line.substr(0, line.find('|', line.find('|') + 1)));
                std::sort(names.begin(), names.end());
                EXPECT_EQ(names, (std::vector<std::string>{"collector|Logs", "database|Base", "fw|" + S(innerName),
                                                           "fw|" + S(outerName)}));
            }
            EXPECT_TRUE(AllDifferent(ElementIds(path, phrase)));
        }
}

// A save keeps what another program changed in an entry since the read, where
// the saving program left that entry as it read it.
TEST_F(BookInteropTest, ASaveKeepsTheChangesAnotherProgramMadeSinceTheRead)
{
    for (const char* stale : {"monitor", "logdesk", "console"}) {
        SCOPED_TRACE(stale);
        const std::string path = Path(std::string("changed-") + stale + ".ckp");
        ASSERT_TRUE(ConsoleWrite(path, ""));
        BookRun run(SideNamed(stale), {"add", PathToQString(TPath(path)), "", "+Added"});
        ASSERT_TRUE(run.Loaded());
        if (std::string(stale) != "console") {   // the console changes the entry
            TProject project;
            ASSERT_EQ(project.Load(path, ""), psLoaded);
            TClient* changed = project.Clients().FindByName(Book[0].name, false);
            ASSERT_NE(changed, nullptr);
            changed->SetPassword("changed meanwhile");
            changed->SetAddress("198.51.100.7");
            ASSERT_TRUE(project.Save(path, ""));
        } else {   // the log analyser does
            TLogdeskAddressBook book(path);
            ASSERT_TRUE(book.Open("", false));
            TABItem* changed = book.FindByName(Book[0].name);
            ASSERT_NE(changed, nullptr);
            changed->SetText(abfPassword, "changed meanwhile");
            changed->SetText(abfAddress, "198.51.100.7");
            ASSERT_TRUE(book.SaveWith("")) << book.SaveError;
        }
        run.Go();
        std::string error;
        ASSERT_TRUE(run.Finished(error)) << error;
        TProject project;
        ASSERT_EQ(project.Load(path, ""), psLoaded);
        const TClient* changed = project.Clients().FindByName(Book[0].name, false);
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->Password(), "changed meanwhile");
        EXPECT_EQ(changed->Address(), "198.51.100.7");
        EXPECT_NE(project.Clients().FindByName("Added", false), nullptr);
    }
}

// An entry another program removed while a program held the book does not
// come back with that program's save.
TEST_F(BookInteropTest, AnEntryAnotherProgramRemovedSinceTheReadStaysRemoved)
{
    for (const char* stale : {"monitor", "logdesk", "console"})
        for (const char* remover : {"console", "monitor", "logdesk"}) {
            if (std::string(stale) == remover)
                continue;
            SCOPED_TRACE(std::string(remover) + " removes while " + stale + " holds the book");
            const std::string path = Path(std::string("removed-") + stale + "-" + remover + ".ckp");
            ASSERT_TRUE(ConsoleWrite(path, ""));
            BookRun run(SideNamed(stale), {"add", PathToQString(TPath(path)), "", "+Added"});
            ASSERT_TRUE(run.Loaded());
            std::string error;
            ASSERT_TRUE(RunNow(SideNamed(remover), {"add", PathToQString(TPath(path)), "", "-" + Q(Book[0].name)}, error)) << error;
            run.Go();
            ASSERT_TRUE(run.Finished(error)) << error;
            std::vector<std::string> expected{"Added"};
            for (const Fields& f : Book)
                if (f.kind == "fw" && f.name != Book[0].name)
                    expected.push_back(f.name);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(ApplianceNames(path, ""), expected);
        }
}

// The console's diagrams follow the pass phrase another program gives the book.
TEST_F(BookInteropTest, TheConsolesDiagramsFollowThePassPhraseAnotherProgramGivesTheBook)
{
    const QByteArray diagram("the layout of the site\0and its links", 37);
    const auto make = [&diagram](const std::string& path) {
        TProject project;
        project.AddTopology(project.Root(), "Site")->Diagram = diagram;
        return project.Save(path, "");
    };
    const std::string byMonitor = Path("diagrams-monitor.ckp"), byLogdesk = Path("diagrams-logdesk.ckp");
    ASSERT_TRUE(make(byMonitor));
    std::string error;
    ASSERT_TRUE(RunNow(SideNamed("monitor"), {"add", PathToQString(TPath(byMonitor)), "book phrase", "+Lyon"}, error)) << error;
    ASSERT_TRUE(make(byLogdesk));
    {
        TLogdeskAddressBook book(byLogdesk);
        ASSERT_TRUE(book.Open("", false));
        book.AddItem(acFirewall)->SetText(abfName, "Lyon");
        ASSERT_TRUE(book.SaveWith("book phrase")) << book.SaveError;
    }
    for (const std::string& path : {byMonitor, byLogdesk}) {
        SCOPED_TRACE(path);
        TProject project;
        ASSERT_EQ(project.Load(path, "book phrase"), psLoaded);
        ASSERT_EQ(project.Root().Topologies().Count(), 1);
        EXPECT_EQ(project.Root().Topologies().GetTopology(0)->Diagram, diagram);
    }
}

// An appliance the console disabled stays disabled through the other programs' saves.
TEST_F(BookInteropTest, TheOtherProgramsSavesKeepAnApplianceTheConsoleDisabled)
{
    const std::string path = Path("disabled.ckp");
    {
        TProject project;
        project.AddClient(std::make_unique<TClient>("Paris"))->SetAddress("192.0.2.1");
        TClient* off = project.AddClient(std::make_unique<TClient>("Lyon"));
        off->SetAddress("192.0.2.2");
        off->Enabled = false;
        ASSERT_TRUE(project.Save(path, ""));
    }
    for (const char* other : {"monitor", "logdesk"}) {
        SCOPED_TRACE(other);
        std::string error;
        ASSERT_TRUE(RunNow(SideNamed(other), {"add", PathToQString(TPath(path)), "", "+Added-by-" + QString(other)}, error)) << error;
        TProject project;
        ASSERT_EQ(project.Load(path, ""), psLoaded);
        const TClient* lyon = project.Clients().FindByName("Lyon", false);
        ASSERT_NE(lyon, nullptr);
        EXPECT_FALSE(lyon->Enabled);
        EXPECT_TRUE(project.Clients().FindByName("Paris", false)->Enabled);
    }
}

// An appliance the monitor adds after removing another does not take over
// what the console kept of the removed one.
TEST_F(BookInteropTest, ANewApplianceOfTheMonitorStartsAnElementOfItsOwn)
{
    const std::string path = Path("reused.ckp");
    {
        TProject project;
        TClient* paris = project.AddClient(std::make_unique<TClient>("Paris"));
        paris->SetAddress("192.0.2.1");
        paris->Company = "ACME of Paris";
        project.AddClient(std::make_unique<TClient>("Lyon"))->SetAddress("192.0.2.2");
        ASSERT_TRUE(project.Save(path, ""));
    }
    std::string error;
    ASSERT_TRUE(RunNow(SideNamed("monitor"), {"add", PathToQString(TPath(path)), "", "-Paris", "+Nice"}, error)) << error;
    TProject project;
    ASSERT_EQ(project.Load(path, ""), psLoaded);
    EXPECT_EQ(project.Clients().FindByName("Paris", false), nullptr);
    const TClient* nice = project.Clients().FindByName("Nice", false);
    ASSERT_NE(nice, nullptr);
    EXPECT_EQ(nice->Company, "");
    EXPECT_EQ(project.Clients().FindByName("Lyon", false)->Company, "");
    EXPECT_TRUE(AllDifferent(ElementIds(path, "")));
}

// The log analyser reaches its database on the port its entry gives; the
// other programs' saves leave that port as it is.
TEST_F(BookInteropTest, TheOtherProgramsSavesKeepThePortOfTheLogAnalysersDatabase)
{
    for (const char* saver : {"monitor", "console"}) {
        SCOPED_TRACE(saver);
        const std::string path = Path(std::string(saver) + "-database-port.ckp");
        ASSERT_TRUE(LogdeskWrite(path, ""));
        std::string error;
        ASSERT_TRUE(RunNow(SideNamed(saver), {"add", PathToQString(TPath(path)), "", "+Lyon"}, error)) << error;
        TLogdeskAddressBook book(path);
        ASSERT_TRUE(book.Open("", false));
        ASSERT_EQ(book.CountOfType(acDatabase), 1);
        EXPECT_EQ(book.GetItemOfType(acDatabase, 0)->GetInteger(abfPort), Book[2].port);
        EXPECT_EQ(book.CountOfType(acFirewall), 2);
    }
}

// Two programs (or two runs of one) saving the same book 30 times each at the same moment.
class SavesAtOnce : public BookInteropTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SavesAtOnce, LoseNothing)
{
    const auto [first, second] = GetParam();
    const std::string path = Path("book.ckp");
    ASSERT_TRUE(ConsoleWrite(path, ""));
    BookRun a(SideNamed(first), {"stress", PathToQString(TPath(path)), "", "A", "30"});
    BookRun b(SideNamed(second), {"stress", PathToQString(TPath(path)), "", "B", "30"});
    ASSERT_TRUE(a.Loaded());
    ASSERT_TRUE(b.Loaded());
    a.Go();
    b.Go();
    std::string error;
    EXPECT_TRUE(a.Finished(error)) << first << ": " << error;
    EXPECT_TRUE(b.Finished(error)) << second << ": " << error;
    std::vector<std::string> expected{Book[0].name};
    for (const char* prefix : {"A", "B"})
        for (int i = 1; i <= 30; ++i)
            expected.push_back(std::string(prefix) + "-" + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ApplianceNames(path, ""), expected);
    EXPECT_TRUE(AllDifferent(ElementIds(path, "")));
    EXPECT_FALSE(QFile::exists(PathToQString(TFileSaveLock::LockFileName(path))));
}

INSTANTIATE_TEST_SUITE_P(EveryPairOfPrograms, SavesAtOnce,
                         ::testing::Values(std::pair{"monitor", "monitor"}, std::pair{"monitor", "console"},
                                           std::pair{"monitor", "logdesk"}, std::pair{"console", "console"},
                                           std::pair{"console", "logdesk"}, std::pair{"logdesk", "logdesk"}),
                         [](const auto& info) { return std::string(info.param.first) + "_" + info.param.second; });

TEST_F(BookInteropTest, AnApplianceTheMonitorAddsToAProjectTakesAnIdNoObjectOfItsDiagramHolds)
{
    const std::string path = Path("project.ckp");
    int32_t noteId = -1;
    {
        TProject project;
        TTopology& site = *project.AddTopology(project.Root(), "Site");
        auto note = std::make_unique<TEntity>(31, "Note");   // a note of the diagram
        note->Description = "Rack 4";
        note->ID = noteId = project.NextFreeEntityID();
        site.Entities().Add(note.release());   // the topology frees it
        TClient* paris = project.AddClient(std::make_unique<TClient>("Paris"));
        site.Entities().Add(paris);
        ASSERT_TRUE(project.Save(path, ""));
    }
    std::string error;
    ASSERT_TRUE(RunNow(SideNamed("monitor"), {"add", PathToQString(TPath(path)), "", "+Lyon"}, error)) << error;
    EXPECT_TRUE(AllDifferent(ElementIds(path, "")));
    for (int pass = 0; pass < 2; ++pass) {   // as read, then after the console's own save
        SCOPED_TRACE(pass == 0 ? "read" : "saved again");
        TProject project;
        ASSERT_EQ(project.Load(path, ""), psLoaded);
        EXPECT_EQ(ApplianceNames(path, ""), (std::vector<std::string>{"Lyon", "Paris"}));
        const TTopology& site = *project.Root().Topologies().GetTopology(0);
        const TEntity* note = site.Entities().FindByID(noteId);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->ObjectType(), 31);
        EXPECT_EQ(note->Description, "Rack 4");
        EXPECT_EQ(site.Entities().Count(), 2);
        ASSERT_TRUE(project.Save(path, ""));
    }
}

TEST_F(BookInteropTest, EverySaveIsTheOwnersAloneLeavesNothingBesideTheBookAndFailsWhenTheBookStaysLocked)
{
    for (const Side& side : Sides)
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(side.name) + (named ? " (a folder without unnamed files)" : ""));
            QTemporaryDir folder;
            const std::string path = QStringToPath(folder.filePath("book.ckp")).Bytes();
            ASSERT_TRUE(ConsoleWrite(path, ""));
            ASSERT_TRUE(QFile::setPermissions(PathToQString(TPath(path)), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            std::string error;
            ASSERT_TRUE(RunNow(side, {"add", PathToQString(TPath(path)), "", "+Lyon"}, error, named ? NamedFiles : QStringList())) << error;
            EXPECT_EQ(QFile::permissions(PathToQString(TPath(path))),
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
            EXPECT_EQ(ApplianceNames(path, ""), (std::vector<std::string>{"Lyon", Book[0].name}));
            for (const std::string& name : FolderNames(folder))
                EXPECT_TRUE(name == "book.ckp" || name == "book.ckp.bak") << name;
            if (named)
                continue;
            const QByteArray before = Bytes(path);
            const TFileSaveLock other(path);   // another save under way that does not end
            ASSERT_TRUE(other.IsLocked());
            EXPECT_FALSE(RunNow(side, {"add", PathToQString(TPath(path)), "", "+Nice"}, error));
            EXPECT_NE(error.find("Another program is saving"), std::string::npos) << error;
            EXPECT_EQ(Bytes(path), before);
        }
}

// Where the file system keeps no rights of owner, group and others (a FAT
// stick: setting them fails), every program saves the book all the same, and
// so does the console a project; where rights exist, a file whose rights
// cannot be set is never written.
TEST_F(BookInteropTest, ABookIsSavedWhereTheFileSystemKeepsNoRights)
{
    struct Case {
        const char* failure;
        int error;
        bool saved;
    };
    const Case cases[] = {
        {"EPERM", EPERM, true}, {"ENOSYS", ENOSYS, true}, {"EOPNOTSUPP", EOPNOTSUPP, true}, {"EIO", EIO, false},
    };
    for (const Case& c : cases) {
        for (const Side& side : Sides) {
            SCOPED_TRACE(std::string(side.name) + " where setting rights fails with " + c.failure);
            QTemporaryDir folder;
            const std::string path = QStringToPath(folder.filePath("book.ckp")).Bytes();
            ASSERT_TRUE(ConsoleWrite(path, "book phrase"));
            const QByteArray before = Bytes(path);
            std::string error;
            EXPECT_EQ(RunNow(side, {"add", PathToQString(TPath(path)), "book phrase", "+Lyon"}, error, NoRights(c.error)), c.saved) << error;
            if (c.saved)
                EXPECT_EQ(ApplianceNames(path, "book phrase"), (std::vector<std::string>{"Lyon", Book[0].name}));
            else
                EXPECT_EQ(Bytes(path), before);
            for (const std::string& name : FolderNames(folder))
                EXPECT_TRUE(name == "book.ckp" || name == "book.ckp.bak") << name;
        }
        SCOPED_TRACE(std::string("a console project where setting rights fails with ") + c.failure);
        const std::string path = Path(std::string("project-") + c.failure + ".ckp");
        platform::UnnamedFile::refuseUnnamedFiles(true);
        platform::UnnamedFile::failRightsWith(c.error);
        TProject project;
        project.AddClient(std::make_unique<TClient>("Paris"))->SetAddress("192.0.2.1");
        const bool saved = project.Save(path, "project phrase");
        platform::UnnamedFile::failRightsWith(0);
        platform::UnnamedFile::refuseUnnamedFiles(false);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(QFile::exists(PathToQString(TPath(path))), c.saved);
        if (c.saved)
            EXPECT_EQ(ApplianceNames(path, "project phrase"), std::vector<std::string>{"Paris"});
    }
}

// A book kept elsewhere (a synchronised folder) behind a symbolic link is
// saved through to the file it leads to: the link stays, the save's lock, its
// copy of the former book and the new content are beside that file, where
// another save of it waits for them, and a save refused by that lock names it.
TEST_F(BookInteropTest, ABookThatIsASymbolicLinkIsSavedThroughToItsTarget)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("synced"));
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.name);
        const std::string target = Path("synced/" + std::string(side.name) + ".ckp");
        const std::string link = Path(std::string(side.name) + "-link.ckp");
        ASSERT_TRUE(ConsoleWrite(target, ""));
        const QByteArray former = Bytes(target);
        // A relative link, read from the link's folder.
        ASSERT_EQ(::symlink(("synced/" + std::string(side.name) + ".ckp").c_str(), QFile::encodeName(PathToQString(TPath(link))).constData()), 0);
        std::string error;
        {
            const TFileSaveLock other(target);   // a save of the target under way that does not end
            ASSERT_TRUE(other.IsLocked());
            EXPECT_FALSE(RunNow(side, {"add", PathToQString(TPath(link)), "", "+Nice"}, error));
            EXPECT_NE(error.find("Another program is saving"), std::string::npos) << error;
            EXPECT_NE(error.find(PathToQString(TFileSaveLock::LockFileName(target)).toStdString()), std::string::npos) << error;
            EXPECT_EQ(error.find(PathToQString(TFileSaveLock::LockFileName(link)).toStdString()), std::string::npos) << error;
        }
        ASSERT_TRUE(RunNow(side, {"add", PathToQString(TPath(link)), "", "+Lyon"}, error)) << error;
        EXPECT_TRUE(QFileInfo(PathToQString(TPath(link))).isSymLink());
        EXPECT_EQ(QFileInfo(PathToQString(TPath(link))).symLinkTarget(), QFileInfo(PathToQString(TPath(target))).absoluteFilePath());
        EXPECT_EQ(ApplianceNames(target, ""), (std::vector<std::string>{"Lyon", Book[0].name}));
        EXPECT_FALSE(QFile::exists(PathToQString(TFileSaveLock::LockFileName(target))));
        EXPECT_FALSE(QFile::exists(PathToQString(TFileSaveLock::LockFileName(link))));
        // The programs that keep a copy of the former book keep it beside the book itself.
        if (std::string(side.name) != "console")
            EXPECT_EQ(Bytes(target + ".bak"), former);
        EXPECT_FALSE(QFileInfo(PathToQString(TPath(link + ".bak"))).exists() || QFileInfo(PathToQString(TPath(link + ".bak"))).isSymLink());
    }
    // And the console's own project.
    const std::string target = Path("synced/project.ckp"), link = Path("project-link.ckp");
    ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(PathToQString(TPath(target))).absoluteFilePath()).constData(), QFile::encodeName(PathToQString(TPath(link))).constData()), 0);
    ASSERT_TRUE(ConsoleWrite(link, ""));
    EXPECT_TRUE(QFileInfo(PathToQString(TPath(link))).isSymLink());
    EXPECT_EQ(ApplianceNames(target, ""), std::vector<std::string>{Book[0].name});
    // Nothing of the saves is left in the folder of the links but the links.
    std::vector<std::string> left = FolderNames(dir);
    std::erase_if(left, [](const std::string& name) { return name.ends_with("-link.ckp"); });
    EXPECT_EQ(left, std::vector<std::string>{});
}

// The copy a save keeps of the former book is made beside it under its own
// name: whatever a user or another program put at "<book>.bak" (a link to
// another file, to none, to a folder) is replaced by the copy, and what it
// led to stays as it was; a folder at that name refuses the save, which says
// why. The console's book keeps no such copy and leaves the name alone.
TEST_F(BookInteropTest, TheCopyOfTheFormerBookReplacesALinkAtItsNameAndNeverWritesThroughIt)
{
    enum class AtCopy { LinkToAFile, LinkToNone, LinkToAFolder, AFolder };
    struct Case {
        const char* what;
        AtCopy at;
    };
    const Case cases[] = {
        {"a link to another file of the user's", AtCopy::LinkToAFile},
        {"a link to a missing file", AtCopy::LinkToNone},
        {"a link to a folder", AtCopy::LinkToAFolder},
        {"a folder", AtCopy::AFolder},
    };
    const QByteArray victimBytes = "the user's own text\n";
    for (const Case& c : cases)
        for (const Side& side : Sides) {
            SCOPED_TRACE(std::string(side.name) + ": the .bak is " + c.what);
            QTemporaryDir folder;
            ASSERT_TRUE(QDir(folder.path()).mkpath("other/folder"));
            const std::string path = QStringToPath(folder.filePath("book.ckp")).Bytes(), copy = path + ".bak";
            const std::string victim = QStringToPath(folder.filePath("other/victim.txt")).Bytes();
            const std::string victimFolder = QStringToPath(folder.filePath("other/folder")).Bytes();
            const std::string missing = QStringToPath(folder.filePath("other/missing.txt")).Bytes();
            QFile file(PathToQString(TPath(victim)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(victimBytes) == victimBytes.size());
            file.close();
            ASSERT_TRUE(QFile::copy(PathToQString(TPath(victim)), PathToQString(TPath(victimFolder + "/inside.txt"))));
            ASSERT_TRUE(ConsoleWrite(path, ""));
            const QByteArray former = Bytes(path);
            const std::string led = c.at == AtCopy::LinkToAFile ? victim : c.at == AtCopy::LinkToNone ? missing : victimFolder;
            if (c.at == AtCopy::AFolder)
                ASSERT_TRUE(QDir().mkpath(PathToQString(TPath(copy + "/kept"))));
            else
                ASSERT_TRUE(QFile::link(PathToQString(TPath(led)), PathToQString(TPath(copy))));

            const bool keepsCopy = std::string(side.name) != "console";
            std::string error;
            const bool saved = RunNow(side, {"add", PathToQString(TPath(path)), "", "+Lyon"}, error);
            // What stood at the name or beyond it is as it was.
            EXPECT_EQ(Bytes(victim), victimBytes);
            EXPECT_FALSE(QFileInfo::exists(PathToQString(TPath(missing))));
            EXPECT_EQ(QDir(PathToQString(TPath(victimFolder))).entryList(QDir::Files), QStringList{"inside.txt"});
            if (c.at == AtCopy::AFolder) {
                EXPECT_EQ(saved, !keepsCopy) << error;
                EXPECT_TRUE(QFileInfo(PathToQString(TPath(copy + "/kept"))).isDir());
                if (keepsCopy) {
                    EXPECT_EQ(Bytes(path), former);
                    EXPECT_NE(error.find("Cannot copy " + path + " to " + copy + ": " + Shown(SystemErrorText(EISDIR))),
                              std::string::npos)
                        << error;
                }
                continue;
            }
            ASSERT_TRUE(saved) << error;
            EXPECT_EQ(ApplianceNames(path, ""), (std::vector<std::string>{"Lyon", Book[0].name}));
            EXPECT_EQ(QFileInfo(PathToQString(TPath(copy))).isSymLink(), !keepsCopy);
            if (keepsCopy)
                EXPECT_EQ(Bytes(copy), former);
        }
}

// A save that fails while writing the book says why, in the user's language,
// and leaves the book as it was: here no file may grow past the former
// book's size (as a full disk would refuse it), so that its copy is made and
// the new book, which holds more, is not.
TEST_F(BookInteropTest, ASaveThatCannotWriteTheBookSaysTheSystemsReason)
{
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.name);
        QTemporaryDir folder;
        const std::string path = QStringToPath(folder.filePath("book.ckp")).Bytes();
        ASSERT_TRUE(ConsoleWrite(path, ""));
        {   // the desktop entry, which every save stores again, here one that does not compress
            TProjectArchive archive;
            ASSERT_TRUE(archive.Read(path));
            QByteArray noise(64 * 1024, '\0');
            uint32_t state = 2463534242u;
            for (char& byte : noise) {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                byte = char(state);
            }
            archive.Put("book.dsk", noise);
            archive.Write(path);
        }
        const QByteArray before = Bytes(path);
        const QStringList limit{"BOOKINTEROP_FILE_SIZE_LIMIT=" + QString::number(before.size())};
        std::string error;
        EXPECT_FALSE(RunNow(side, {"add", PathToQString(TPath(path)), "", "+Lyon", "+Nice", "+Brest", "+Lille", "+Metz"}, error, limit));
        EXPECT_NE(error.find("Cannot write " + path + ": " + Shown(SystemErrorText(EFBIG))), std::string::npos) << error;
        EXPECT_EQ(Bytes(path), before);
        for (const std::string& name : FolderNames(folder))
            EXPECT_TRUE(name == "book.ckp" || name == "book.ckp.bak") << name;
    }
}

// A book the user made read-only is refused by every program alike, with the
// console's message, and left as it is (also where rights stop nobody).
TEST_F(BookInteropTest, EveryProgramRefusesAReadOnlyBookAndLeavesItAsItIs)
{
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.name);
        const std::string path = Path(std::string("read-only-") + side.name + ".ckp");
        ASSERT_TRUE(ConsoleWrite(path, ""));
        ASSERT_TRUE(QFile::setPermissions(PathToQString(TPath(path)), QFileDevice::ReadOwner));
        const QByteArray before = Bytes(path);
        std::string error;
        EXPECT_FALSE(RunNow(side, {"add", PathToQString(TPath(path)), "", "+Lyon"}, error));
        // Named whole, as the disk names it.
        const QString refusal = AnsiToQString(GlobalTranslationContainer().GetMessage(1881)).replace("%s", PathToQString(TPath(path)));
        EXPECT_NE(error.find(refusal.toStdString()), std::string::npos) << error;
        EXPECT_EQ(Bytes(path), before);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(PathToQString(TPath(path))).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0400u);
        EXPECT_FALSE(QFile::exists(PathToQString(TPath(path + ".bak"))));
    }
}

// The book every program uses when no setting names another, and the one the
// console and the log analyser kept in the folder of their own version before.
class DefaultBookTest : public BookInteropTest {
protected:
    void SetUp() override
    {
        SuiteLevelDataFolder();   // as the monitor makes its folders at its start
        Remove();
    }
    void TearDown() override { Remove(); }
    void Remove() const
    {
        for (const std::string& file : {shared, shared + ".bak", former})
            QFile::remove(PathToQString(TPath(file)));
    }
    const std::string shared = QStringToPath(QDir::homePath()).Bytes() + "/.local/share/Tavrik/Helm/9.1/AddrBook.ckp";
    const std::string former = (SuiteUserDataFolder() / "AddrBook.ckp").Bytes();
};

TEST_F(DefaultBookTest, AnApplianceAddedInOneProgramShowsInTheOtherTwo)
{
    std::vector<std::string> added;
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.name);
        std::string error;
        ASSERT_TRUE(RunNow(side, {"add", "", "", QStringLiteral("+Added by ") + side.name}, error)) << error;
        added.push_back(std::string("Added by ") + side.name);
        ASSERT_TRUE(QFile::exists(PathToQString(TPath(shared))));
        std::sort(added.begin(), added.end());
        for (const Program& reader : Programs) {
            SCOPED_TRACE(reader.name);
            // The console's book with no file named is its project adapter's default one.
            const std::string path = std::string(reader.name) == "console" ? TAddressBookAdapter(false).GetDefaultFileName().Bytes()
                                                                           : std::string();
            ReadBack back = reader.read(path, "");
            ASSERT_EQ(back.outcome, Outcome::Read);
            std::vector<std::string> names;
            for (const std::string& line : back.lines)
                names.push_back(line.substr(3, line.find('|', 3) - 3));
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, added);
        }
    }
}

TEST_F(DefaultBookTest, ABookOnlyInTheFolderOfTheProgramsVersionIsReadAndKept)
{
    ASSERT_NE(former, shared);
    for (const Program& first : Programs) {
        SCOPED_TRACE(std::string(first.name) + " reads first");
        Remove();
        ASSERT_TRUE(ConsoleWrite(former, ""));
        const QByteArray formerBytes = Bytes(former);
        for (const Program* reader : {&first, &Programs[0], &Programs[1], &Programs[2]}) {
            SCOPED_TRACE(reader->name);
            const std::string path = std::string(reader->name) == "console" ? TAddressBookAdapter(false).GetDefaultFileName().Bytes()
                                                                            : std::string();
            ReadBack back = reader->read(path, "");
            ASSERT_EQ(back.outcome, Outcome::Read);
            std::sort(back.lines.begin(), back.lines.end());
            EXPECT_EQ(back.lines, Expected());
        }
        EXPECT_EQ(Bytes(former), formerBytes);
        EXPECT_EQ(Bytes(shared), formerBytes);
    }
}

// A program that found no book and saves after another program made one
// adds its entry to that book: the other program's entries stay.
TEST_F(BookInteropTest, ABookAnotherProgramMadeAfterTheReadIsJoinedNotReplaced)
{
    for (const auto& [phrase, form] : Phrases)
        for (const Side& first : Sides)
            for (const Program& maker : Programs) {
                SCOPED_TRACE(std::string(first.name) + " then " + maker.name + " (" + form + ")");
                const std::string path = Path(std::string(first.name) + "-" + maker.name + "-" + form + ".ckp");
                const QString name = QStringLiteral("First-") + first.name;
                BookRun run(first, {"add", PathToQString(TPath(path)), Q(phrase), "+" + name});
                ASSERT_TRUE(run.Loaded());
                ASSERT_TRUE(maker.write(path, phrase));
                run.Go();
                std::string error;
                ASSERT_TRUE(run.Finished(error)) << error;
                std::vector<std::string> expected = {S(name)};
                for (const Fields& f : Book)
                    if (f.kind == "fw")
                        expected.push_back(f.name);
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(ApplianceNames(path, phrase), expected);
            }
    // Made under another pass phrase, it is not written over.
    for (const Side& first : Sides) {
        SCOPED_TRACE(std::string(first.name) + " then the console under another pass phrase");
        const std::string path = Path(std::string(first.name) + "-other-phrase.ckp");
        BookRun run(first, {"add", PathToQString(TPath(path)), "book phrase", "+First"});
        ASSERT_TRUE(run.Loaded());
        ASSERT_TRUE(ConsoleWrite(path, "other phrase"));
        const QByteArray made = Bytes(path);
        run.Go();
        std::string error;
        EXPECT_FALSE(run.Finished(error));
        EXPECT_NE(error.find("not written"), std::string::npos) << error;
        EXPECT_EQ(Bytes(path), made);
    }
}
