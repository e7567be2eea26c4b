// What the log analyser keeps and reads on this computer: the local log
// cache, the syslog files and the filter file.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/FilterLog.h"
#include "logdesk/data/LocalLogCache.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/SyslogReader.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QDateTime At(const char* text)
{
    return ParseLogTime(text);
}

void Write(const QString& path, const QByteArray& content)
{
    // The file closes when the helper returns, so its content is on the disk for the next step. A
    // failed ASSERT leaves only this helper: the calling test is marked as failed but runs on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Each test has its own temporary folder and stores the same two lines. The second line holds
// bytes that are not valid UTF-8, so a cache that passed the text through Unicode carelessly would
// not give it back unchanged.
class LocalLogCacheTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    const QDateTime start_ = At("2026-12-01 00:00:00"), end_ = At("2026-12-02 00:00:00");
    const std::vector<std::string> lines_ = {"id=firewall time=\"2026-12-01 01:00:00\" msg=\"a\"",
                                             "id=firewall time=\"2026-12-01 02:00:00\" msg=\"\xe9t\xe9\""};
};

TEST_F(LocalLogCacheTest, APageComesBackOnlyForItsFamilyPageAndPeriod)
{
    TLocalLogCache cache(QStringToPath(folder_.path()));
    std::string error;
    ASSERT_TRUE(cache.Save("fw1", tlAlarm, 2, start_, end_, lines_, error)) << error;
    std::vector<std::string> read;
    ASSERT_TRUE(cache.Load("fw1", tlAlarm, 2, start_, end_, read));
    EXPECT_EQ(read, lines_);
    // Each of the four loads differs from the saved page in one thing: the page number, the
    // family, the end of the period, then the appliance. A single difference is enough for a miss.
    EXPECT_FALSE(cache.Load("fw1", tlAlarm, 1, start_, end_, read));
    EXPECT_FALSE(cache.Load("fw1", tlFilter, 2, start_, end_, read));
    EXPECT_FALSE(cache.Load("fw1", tlAlarm, 2, start_, At("2026-12-03 00:00:00"), read));
    EXPECT_FALSE(cache.Load("fw2", tlAlarm, 2, start_, end_, read));
    // Saving under the same family, page and period replaces the stored lines; it neither fails
    // nor adds a second copy.
    ASSERT_TRUE(cache.Save("fw1", tlAlarm, 2, start_, end_, {"replaced"}, error)) << error;
    ASSERT_TRUE(cache.Load("fw1", tlAlarm, 2, start_, end_, read));
    EXPECT_EQ(read, std::vector<std::string>{"replaced"});
}

TEST_F(LocalLogCacheTest, APageThatDoesNotReadBackCountsAsAbsent)
{
    // Kept outside the block, because the path is still needed once the cache that named the file
    // is gone.
    TPath file;
    {
        TLocalLogCache cache(QStringToPath(folder_.path()));
        std::string error;
        ASSERT_TRUE(cache.Save("fw1", tlAlarm, 1, start_, end_, lines_, error)) << error;
        file = cache.FileOf("fw1");
    }
    {
        // The damage is done through a separate connection with its own name. The file stays a
        // valid database and only the page's lines change, so the load below has to notice that
        // the content is not what was saved.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "damage");
        database.setDatabaseName(PathToQString(file));
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec("UPDATE page SET lines = CAST('id=firewall changed' AS BLOB)"));
        database.close();
    }
    // Qt wants a connection removed only after the database and query objects using it are gone,
    // hence the block that ends just above.
    QSqlDatabase::removeDatabase("damage");
    TLocalLogCache cache(QStringToPath(folder_.path()));
    std::vector<std::string> read;
    EXPECT_FALSE(cache.Load("fw1", tlAlarm, 1, start_, end_, read));

    // A file that is no cache at all is made again.
    Write(PathToQString(cache.FileOf("fw2")), "this is not a database");
    // Loading from a file that is not a database is a plain miss. The next save replaces the file,
    // and the page then reads back.
    EXPECT_FALSE(cache.Load("fw2", tlAlarm, 1, start_, end_, read));
    std::string error;
    ASSERT_TRUE(cache.Save("fw2", tlAlarm, 1, start_, end_, lines_, error)) << error;
    EXPECT_TRUE(cache.Load("fw2", tlAlarm, 1, start_, end_, read));
}

TEST_F(LocalLogCacheTest, ApplianceNamesStayInsideTheFolderAndDiscardRemovesTheFiles)
{
    TLocalLogCache cache(QStringToPath(folder_.path()));
    // Names with separators, parent steps, a space or nothing at all must each give a usable file
    // name.
    for (const char* name : {"../../etc/passwd", "a/b", "..", "fw 1", ""}) {
        SCOPED_TRACE(name);
        // The parent folder of the resulting path is compared, so a name that climbed out or made
        // a subfolder would fail here.
        const QFileInfo file(PathToQString(cache.FileOf(name)));
        EXPECT_EQ(file.absoluteDir(), QDir(folder_.path()));
        std::string error;
        EXPECT_TRUE(cache.Save(name, tlAlarm, 1, start_, end_, lines_, error)) << error;
    }
    // If a slash were merely replaced by an underscore, these two appliances would share one file
    // and mix their pages.
    EXPECT_NE(cache.FileOf("a/b"), cache.FileOf("a_b"));
    cache.Discard();
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(LocalLogCacheTest, TheFolderAndItsFilesAreTheUsersAlone)
{
    // With this mask a file created in the ordinary way would get mode 0644, readable by others,
    // so the strict rights found below must come from the cache itself. The mask belongs to the
    // whole process and is therefore put back after the saves.
    const mode_t mask = ::umask(022);
    const QString folder = folder_.filePath("cache");
    TLocalLogCache cache(QStringToPath(folder));
    std::string error;
    // A cache file an older version left open to others is closed to them as well.
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(PathToQString(cache.FileOf("old")), QByteArray());
    // Adds read access for others to the existing file, so the cache has something to take away.
    ASSERT_TRUE(QFile::setPermissions(PathToQString(cache.FileOf("old")),
                                      QFile::permissions(PathToQString(cache.FileOf("old"))) |
                                          QFileDevice::ReadOther));
    for (const char* appliance : {"fw1", "old"})
        EXPECT_TRUE(cache.Save(appliance, tlAlarm, 1, start_, end_, lines_, error)) << error;
    ::umask(mask);
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser;
    // The folder also needs the execute right, without which its user could not enter it: 0700 for
    // the folder, 0600 for the files.
    EXPECT_EQ(QFile::permissions(folder), owner | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // One file for each appliance: "fw1" is new, and "old" is used again under its existing name.
    EXPECT_EQ(files.size(), 2);
    for (const QString& file : files)
        EXPECT_EQ(QFile::permissions(QDir(folder).filePath(file)), owner) << file.toStdString();
}

class SyslogReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder as the suite holds its name (Windows-1252) and on the disk (UTF-8).
        folder_ = QStringToPath(dir_.path()).Bytes() + "/syslog \xc3\xa9t\xc3\xa9";
        const QDir disk(dir_.path() + QString::fromUtf8("/syslog \xc3\xa9t\xc3\xa9"));
        ASSERT_TRUE(disk.mkpath("."));
        // 30 November, 1 and 3 December 2026 (days 334, 335, 337), and other families.
        Write(disk.filePath("alarm_2026_334.log"), "id=firewall n=1\r\nid=firewall n=2\n");
        // The empty line between the two entries must not come back as a line of its own.
        Write(disk.filePath("alarm_2026_335.log"), "id=firewall n=3\n\nid=firewall n=4\n");
        Write(disk.filePath("alarm_2026_337.log"), "id=firewall n=5\n");
        Write(disk.filePath("filter_2026_335.log"), "id=firewall n=filter\n");
        // "x" stands where the day number belongs, so this file must be passed over, even when the
        // newest files are sought without a period.
        Write(disk.filePath("alarm_2026_x.log"), "id=firewall n=ignored\n");
    }

    // The default limit of 10 is above the five alarm lines of the folder, so nothing is cut off
    // unless a test asks for less.
    std::vector<std::string> Read(bool lastLines, const QDate& from, const QDate& to, int limit = 10)
    {
        std::vector<std::string> lines;
        std::string error;
        EXPECT_TRUE(ReadSyslogLines(folder_, tlAlarm, lines, lastLines, from, to, limit, error)) << error;
        return lines;
    }

    QTemporaryDir dir_;
    std::string folder_;
};

TEST_F(SyslogReaderTest, ThePeriodGivesTheLinesOfItsDaysOldestFirst)
{
    using L = std::vector<std::string>;
    // The number is the day of the year, without leading zeros: 31 days of January plus 4 make 35.
    EXPECT_EQ(SyslogFileName(tlAlarm, QDate(2008, 2, 4)), "alarm_2008_35.log");
    // Both ends of the period count. The day between them has no file and is skipped without an
    // error, and the filter file of 1 December stays out.
    EXPECT_EQ(Read(false, QDate(2026, 12, 1), QDate(2026, 12, 3)),
              (L{"id=firewall n=3", "id=firewall n=4", "id=firewall n=5"}));
    // One of these lines ends in CR LF and the other in LF; both come back without their ends.
    EXPECT_EQ(Read(false, QDate(2026, 11, 30), QDate(2026, 11, 30)), (L{"id=firewall n=1", "id=firewall n=2"}));
    EXPECT_EQ(Read(false, QDate(2026, 12, 2), QDate(2026, 12, 2)), L{}) << "a day without a file";
}

TEST_F(SyslogReaderTest, LastLinesComeFromTheNewestFiles)
{
    using L = std::vector<std::string>;
    // The lines are counted back from the newest file but returned oldest first. Two lines take
    // n=5 from day 337 and only the last one of day 335; four lines reach back into November for
    // n=2. The empty dates set no period.
    EXPECT_EQ(Read(true, {}, {}, 2), (L{"id=firewall n=4", "id=firewall n=5"}));
    EXPECT_EQ(Read(true, {}, {}, 4), (L{"id=firewall n=2", "id=firewall n=3", "id=firewall n=4", "id=firewall n=5"}));
}

TEST_F(SyslogReaderTest, AMissingFolderIsAnError)
{
    std::vector<std::string> lines;
    std::string error;
    // A missing folder is an error, unlike a missing day, which just gives no lines.
    EXPECT_FALSE(ReadSyslogLines(folder_ + "/none", tlAlarm, lines, true, {}, {}, 5, error));
    // Named as the 8-bit text shows a path.
    EXPECT_EQ(error, "The syslog folder does not exist: " + PathToAnsi(TPath(folder_ + "/none")));
}

TEST(FilterLogTest, FiltersCompileToBoundValuesOverDictionaryFieldsOnly)
{
    TFilterLog filter{"scans", tlAlarm, {{"src", "=", "10.0.0.1' OR '1'='1"}, {"msg", "LIKE", "%; DROP TABLE x%"}}};
    std::string error;
    // The number 4 is the first placeholder to use, so the two conditions become $4 and $5. This
    // lets the text be joined to a query that already binds three values.
    const auto compiled = filter.Compile(TCustomLog(tlAlarm), 4, error);
    ASSERT_TRUE(compiled) << error;
    EXPECT_EQ(compiled->Sql, "(src = $4 AND msg::text LIKE $5)");
    // The values are handed over unchanged beside the SQL. Their quotes and semicolons are
    // therefore data and cannot alter the statement.
    EXPECT_EQ(compiled->Values, (std::vector<std::string>{"10.0.0.1' OR '1'='1", "%; DROP TABLE x%"}));
    // This text is for reading, with the values written in as they stand; only the compiled form
    // belongs in a query.
    EXPECT_EQ(filter.Text(), "src = 10.0.0.1' OR '1'='1 AND msg LIKE %; DROP TABLE x%");

    // Field names and operators become part of the SQL text itself and cannot be bound, so
    // anything not known is refused instead of being quoted.
    const TFilterLog badField{"bad", tlAlarm, {{"src = src OR 1", "=", "x"}}};
    EXPECT_FALSE(badField.Compile(TCustomLog(tlAlarm), 1, error));
    EXPECT_NE(error.find("unknown field"), std::string::npos);
    const TFilterLog badOperator{"bad", tlAlarm, {{"src", "= src OR src =", "x"}}};
    EXPECT_FALSE(badOperator.Compile(TCustomLog(tlAlarm), 1, error));
    EXPECT_NE(error.find("unknown operator"), std::string::npos);
}

TEST(FilterLogTest, FiltersGoToTheirIniFileAndBack)
{
    QTemporaryDir folder;
    const std::string file = QStringToPath(folder.filePath("filters.ini")).Bytes();
    TFilterLogList list;
    // The first value holds a quote, a semicolon and an equals sign, which an ini file could take
    // for its own syntax, and the second an 8-bit letter. Both must come back exactly.
    list.Filters() = {{"scans", tlAlarm, {{"src", "=", "a\"b;c=d"}, {"dstport", ">=", "1024"}}},
                      {"Mails", tlSMTP, {{"user", "LIKE", "%\xe9%"}}}};
    std::string error;
    ASSERT_TRUE(list.SaveToFile(file, error)) << error;
    TFilterLogList read;
    ASSERT_TRUE(read.LoadFromFile(file, error)) << error;
    EXPECT_EQ(read.Filters(), list.Filters());
    // The rights of the owner are masked out; if nothing remains, the group and others have no
    // access to the file.
    EXPECT_EQ(QFile::permissions(PathToQString(TPath(file))) & ~(QFile::ReadOwner | QFile::WriteOwner
                                                                    | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    // Names are found without regard to case, and an unknown name gives -1.
    EXPECT_EQ(read.IndexOf("MAILS"), 1);
    EXPECT_EQ(read.IndexOf("none"), -1);
    // The filters offered are those of the current log type, so the alarm filter drops out.
    read.CurrentLogType = tlSMTP;
    ASSERT_EQ(read.Offered().size(), 1u);
    EXPECT_EQ(read.Offered().front()->Name, "Mails");
    // The name is matched without case here as well, but the active filter keeps its own spelling,
    // "scans".
    read.SetActive(tlAlarm, "Scans");
    ASSERT_TRUE(read.Active(tlAlarm));
    EXPECT_EQ(read.Active(tlAlarm)->Name, "scans");
    // Each log type has its own active filter: choosing one for alarms sets none for mail.
    EXPECT_FALSE(read.Active(tlSMTP));
    EXPECT_FALSE(read.LoadFromFile(QStringToPath(folder.filePath("none.ini")), error));
    EXPECT_EQ(error, "No such filter file: " + PathToAnsi(QStringToPath(folder.filePath("none.ini"))));
}

// Filters exported elsewhere join the document's under their names, whatever
// the numbers of their sections; a name already there keeps its filter.
TEST(FilterLogTest, ImportedFiltersJoinTheDocumentsByNameAndAllStayReadable)
{
    QTemporaryDir folder;
    const std::string file = QStringToPath(folder.filePath("export.txt.filters")).Bytes();
    // "Filter1" also exists in the document, so the imported filter must get another section.
    // "BLOCKED" equals the document's "Blocked" except for case and is left out, although its log
    // type differs.
    TRemoteIniFile exported(file);
    exported.SetLines({"[Filter1]", "Name=Major only", "LogType=1", "[Filter7]", "Name=Scans", "LogType=1",
                       "[Filter9]", "Name=BLOCKED", "LogType=2"});
    ASSERT_TRUE(exported.WriteLinesToFile(file));
    TRemoteIniFile document("");
    document.SetLines({"[Global]", "Kept=1", "[Filter1]", "Name=Blocked", "LogType=1", "Field1=action",
                       "Operator1==", "Value1=block"});
    std::string error;
    // Three filters are in the file and one name is taken, so two are added. The document's own
    // filter keeps its place ahead of them.
    EXPECT_EQ(ImportFilterFile(document, file, error), 2) << error;
    TFilterLogList filters;
    filters.LoadFromDocument(document);
    std::vector<std::string> names;
    for (const TFilterLog& filter : filters.Filters())
        names.push_back(filter.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Blocked", "Major only", "Scans"}));
    ASSERT_EQ(filters.Filters()[0].Conditions.size(), 1u);   // the document's own, not the file's of that name
    // Sections that hold no filter must survive the import.
    EXPECT_EQ(document.ReadString("Global", "Kept", ""), "1");
    // Saved again, nothing is lost.
    ASSERT_TRUE(filters.SaveToDocument(document, error)) << error;
    TFilterLogList again;
    again.LoadFromDocument(document);
    // The filters that were joined are saved to the document and loaded again; sections
    // overwriting one another would show here as a missing filter.
    EXPECT_EQ(again.Filters(), filters.Filters());
    // A file that does not exist adds nothing and gives 0.
    EXPECT_EQ(ImportFilterFile(document, QStringToPath(folder.filePath("none.filters")), error), 0);
}

} // namespace
