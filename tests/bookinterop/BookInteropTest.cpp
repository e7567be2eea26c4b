// The address book in project form is one file for three programs: what the
// monitor, the console and the log analyser write, the other two read, plain
// or enciphered; a damaged or too recent file is refused by each of them, and
// none writes over it.

#include "commonlib/OCkpAddrBook.h"
#include "console/project/OProject.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/tests/AddressBookFixtures.h"
#include "tests/bookinterop/BookFields.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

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
    return MonitorRun({"write", Q(path), Q(phrase)}, finished).outcome == Outcome::Read && finished;
}

ReadBack MonitorRead(const std::string& path, const std::string& phrase)
{
    bool finished = false;
    return MonitorRun({"read", Q(path), Q(phrase)}, finished);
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

QByteArray Bytes(const std::string& path)
{
    QFile file(Q(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BookInteropTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return S(dir.filePath(Q(name))); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(BookInteropTest, ABookWrittenByOneProgramReadsBackInTheOtherTwo)
{
    for (const char* phrase : {"", "book phrase"})
        for (const Program& writer : Programs) {
            const std::string path = Path(std::string(writer.name) + (*phrase ? "-enciphered" : "-plain") + ".ckp");
            ASSERT_TRUE(writer.write(path, phrase)) << writer.name;
            if (*phrase) {
                EXPECT_FALSE(Bytes(path).contains("pw fw")) << writer.name;
            }
            for (const Program& reader : Programs) {
                SCOPED_TRACE(std::string(writer.name) + " -> " + reader.name + (*phrase ? " (enciphered)" : ""));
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
    QFile file(Q(damaged));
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
    TLogdeskAddressBook afterRefusal(recent);
    EXPECT_FALSE(afterRefusal.Open("", false));
    afterRefusal.AddItem(acFirewall)->SetText(abfName, "Lyon");
    EXPECT_FALSE(afterRefusal.SaveWith(""));
    EXPECT_EQ(Bytes(recent), recentBytes);
    EXPECT_FALSE(MonitorWrite(recent, ""));
    EXPECT_EQ(Bytes(recent), recentBytes);
}
