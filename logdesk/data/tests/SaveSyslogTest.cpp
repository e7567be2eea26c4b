// The syslog splitter: lines to per-family, per-day files that the syslog
// source reads back.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/SaveSyslog.h"
#include "logdesk/data/SyslogReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The bytes come back unchanged, so line ends can be checked. A file that cannot be opened gives
// an empty string, not a failure, so a caller that needs the file must check for content.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a new temporary tree with an output and an input folder, and a splitter already
// pointed at the output. Both folders are held in two forms: the encoded bytes of the disk name,
// for the test's own streams, and a TPath, for the splitter. The tests so notice when the two
// forms do not reach the same folder.
class SaveSyslogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Folders named in letters the 8-bit page lacks: as the disk names
        // them (read and written by the test), and the paths the splitter takes.
        shownFolder_ = QDir(dir_.path()).filePath(QString::fromUtf8("\xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb\xd1\x8b \xc3\xa9t\xc3\xa9 \xe7\x8e\x8b"));
        // The trailing slash matters: diskInputs_ + name is a plain concatenation, whereas
        // Output() adds its own slash to diskFolder_.
        const QString inputs = QDir(dir_.path()).filePath(QString::fromUtf8("re\xc3\xa7us \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9/"));
        diskFolder_ = QFile::encodeName(shownFolder_).toStdString();
        diskInputs_ = QFile::encodeName(inputs).toStdString();
        folder_ = QStringToPath(shownFolder_);
        inputs_ = QStringToPath(inputs);
        QDir().mkpath(shownFolder_);
        QDir().mkpath(inputs);
        ASSERT_TRUE(splitter_.SetOutputFolder(folder_));
    }

    // Splits the lines as one input file; the summary.
    std::string Split(const std::vector<std::string>& lines, const std::string& name = "messages")
    {
        std::ofstream out(diskInputs_ + name, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\n";
        out.close();
        // EXPECT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(splitter_.OpenInput(inputs_ / name));
        // Runs until the input is used up. The tests read the outputs straight after this, while
        // splitter_ still exists, so the written lines must be on disk by the time false is
        // returned.
        while (splitter_.ProcessNextLine(false)) {
        }
        return splitter_.Summary();
    }

    std::string Output(const std::string& name) const { return ReadAll(diskFolder_ + "/" + name); }
    QDir OutputDir() const { return QDir(shownFolder_); }

    // Members are destroyed in reverse order, so splitter_ is gone before dir_ removes the tree.
    QTemporaryDir dir_;
    QString shownFolder_;
    std::string diskFolder_, diskInputs_;
    TPath folder_, inputs_;
    TSaveSyslog splitter_;
};

TEST_F(SaveSyslogTest, TheSplitFilesAreTheUsersAlone)
{
    // Under 022 a plainly created file would be readable by group and others, so the owner-only
    // result must come from the splitter. The mask belongs to the whole process and is put back
    // before the checks.
    const mode_t mask = ::umask(022);
    Split({"id=firewall time=\"2026-12-01 01:00:00\" logtype=\"alarm\" msg=\"a\"",
           "id=firewall time=\"2026-12-02 01:00:00\" logtype=\"filter\" msg=\"b\""});
    ::umask(mask);
    const QStringList files = OutputDir().entryList(QDir::Files);
    EXPECT_EQ(files.size(), 2);
    for (const QString& file : files)
        EXPECT_EQ(QFile::permissions(OutputDir().filePath(file)),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << file.toStdString();
}

TEST_F(SaveSyslogTest, EachLogLineGoesToTheFileOfItsFamilyAndDay)
{
    struct Case {
        std::string line;
        std::string output;   // empty: written nowhere
        std::string written;
    };
    // The syslog prefix before id= is cut off, so the first case writes this text alone.
    const std::string alarm = "id=firewall time=\"2008-02-04 10:11:12\" fw=\"fw-paris\" logtype=\"alarm\" msg=x";
    // The number in an output name is the day of the year taken from time=: 4 February 2008 is 31
    // + 4 = 35, 31 December of that leap year is 366, 1 March 2026 is 31 + 28 + 1 = 60. A time
    // that cannot be read lands on day 364 of 1899, 30 December. A path or a space in logtype
    // sends the line to unknown_log. A literal ^M is dropped from the file name but kept in the
    // line.
    const Case cases[] = {
        {"Feb  4 10:11:12 fw-paris " + alarm, "alarm_2008_35.log", alarm},
        {"id=firewall time=\"2008-12-31 23:59:59\" logtype=\"connection\"", "connection_2008_366.log",
         "id=firewall time=\"2008-12-31 23:59:59\" logtype=\"connection\""},
        {"id=firewall time=\"2026-03-01 00:00:00\" logtype=\"filter^M\"", "filter_2026_60.log",
         "id=firewall time=\"2026-03-01 00:00:00\" logtype=\"filter^M\""},
        {"id=firewall time=\"2026-03-01 00:00:00\" msg=\"no family\"", "unknown_log_2026_60.log",
         "id=firewall time=\"2026-03-01 00:00:00\" msg=\"no family\""},
        {"id=firewall time=\"2026-03-01 00:00:00\" logtype=\"../../etc/cron\"", "unknown_log_2026_60.log",
         "id=firewall time=\"2026-03-01 00:00:00\" logtype=\"../../etc/cron\""},
        {"id=firewall time=\"2026-03-01 00:00:00\" logtype=\"a b\"", "unknown_log_2026_60.log",
         "id=firewall time=\"2026-03-01 00:00:00\" logtype=\"a b\""},
        {"id=firewall time=\"garbage\" logtype=\"system\"", "system_1899_364.log",
         "id=firewall time=\"garbage\" logtype=\"system\""},
        {"Feb  4 10:11:12 host kernel: eth0 link up", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new splitter keeps the counts and output names of one case out of the next.
        TSaveSyslog splitter;
        ASSERT_TRUE(splitter.SetOutputFolder(folder_));
        OutputDir().removeRecursively();
        QDir().mkpath(shownFolder_);
        // The temporary stream closes at the end of the statement, before the splitter opens the
        // file. The \r written here must not reach the output, which is expected to end in \n
        // alone.
        std::ofstream(diskInputs_ + "one", std::ios::binary) << c.line << "\r\n";
        ASSERT_TRUE(splitter.OpenInput(inputs_ / "one"));
        while (splitter.ProcessNextLine(false)) {
        }
        if (c.output.empty()) {
            EXPECT_TRUE(splitter.Outputs().empty());
            EXPECT_EQ(splitter.Summary(), "Total: 1 (1 non logs)");
            EXPECT_TRUE(OutputDir().isEmpty());
            continue;
        }
        EXPECT_EQ(splitter.Outputs(), std::vector<TPath>{c.output});
        EXPECT_EQ(Output(c.output), c.written + "\n");
        EXPECT_EQ(OutputDir().entryList(QDir::Files).size(), 1);
        EXPECT_EQ(splitter.Summary(), "Total: 1");
    }
}

TEST_F(SaveSyslogTest, FilesAreAppendedInOrderAndReadBackByTheSyslogSource)
{
    // The family i % 40 has the parity of i, as has the day 1 + i % 2, so a family stays on one
    // day. fam7 gets i = 7, 47, 87, 127 and 167: five lines on 2 December, day 336, the first at
    // second 10 + 7 = 17.
    std::vector<std::string> lines;
    // More families than the files held open at once, interleaved over two days.
    for (int i = 0; i < 200; ++i)
        lines.push_back("prefix id=firewall time=\"2026-12-0" + std::to_string(1 + i % 2) + " 10:00:" +
                        std::to_string(10 + i % 50) + "\" logtype=\"fam" + std::to_string(i % 40) + "\" n=" +
                        std::to_string(i));
    // The empty line is not counted at all: 200 log lines and one non-log line make 201.
    lines.insert(lines.begin() + 3, "");
    lines.push_back("not a log line");
    EXPECT_EQ(Split(lines), "Total: 201 (1 non logs)");
    EXPECT_EQ(splitter_.InputName(), "messages");
    EXPECT_EQ(splitter_.Outputs().size(), 40u);   // fam<k> is always on the same day
    const std::string fam7 = Output("fam7_2026_336.log");
    EXPECT_EQ(fam7.substr(0, fam7.find('\n')), "id=firewall time=\"2026-12-02 10:00:17\" logtype=\"fam7\" n=7");
    EXPECT_EQ(std::count(fam7.begin(), fam7.end(), '\n'), 5);
    EXPECT_LT(fam7.find("n=7\n"), fam7.find("n=47\n"));

    // A second run appends, never truncates.
    Split(lines, "messages.1");
    const std::string twice = Output("fam7_2026_336.log");
    EXPECT_EQ(std::count(twice.begin(), twice.end(), '\n'), 10);

    // The syslog source reads the family's days.
    const std::vector<std::string> alarm = {"id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\" a=1",
                                            "id=firewall time=\"2026-12-02 09:00:00\" logtype=\"alarm\" a=2"};
    // The alarm files join the fam files of the same days in the same folder; the reader must pick
    // its own family, in day order and without the <13> prefix.
    Split({"<13>Dec  1 08:00:00 fw " + alarm[0], "<13>Dec  2 09:00:00 fw " + alarm[1]}, "alarm-input");
    std::vector<std::string> read;
    std::string error;
    ASSERT_TRUE(ReadSyslogLines(folder_, tlAlarm, read, false, QDate(2026, 12, 1), QDate(2026, 12, 2), 0, error))
        << error;
    EXPECT_EQ(read, alarm);
}

// A disk that fills up: the day file keeps whole lines only, and the lines
// it could not take are said in the summary.
TEST_F(SaveSyslogTest, LinesAFullDiskRefusesAreCountedAndLeaveNoHalfLine)
{
    // Four digits in each number keep the lines equally long, 107 bytes with the line end. 600 of
    // them need 64200 bytes, while a limit of 40000 leaves room for at most 373 whole lines.
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i)
        lines.push_back("id=firewall time=\"2008-02-04 10:11:12\" fw=\"fw-paris\" logtype=\"alarm\" msg=\"line " +
                        std::to_string(1000 + i) + " of the full disk test\"");
    std::ofstream out(diskInputs_ + "messages", std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\n";
    out.close();
    ASSERT_TRUE(splitter_.OpenInput(inputs_ / "messages"));
    // Files of this process may not grow past 40 KB while the file is split.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error, as on a
    // full disk.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered: an unprivileged process can raise it again up to the hard
    // limit, but cannot raise a lowered hard limit.
    small.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    while (splitter_.ProcessNextLine(false)) {
    }
    // Both settings are process-wide and go back before the checks, as a failed ASSERT leaves the
    // function at once.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);

    const std::string written = Output("alarm_2008_35.log");
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    std::vector<std::string> kept;
    for (size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos; start = end + 1)
        kept.push_back(written.substr(start, end - start));
    // Shows that the limit was hit, and keeps the three-iterator std::equal below inside lines.
    ASSERT_LT(kept.size(), lines.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), lines.begin()));   // whole lines, in order
    // The summary names the file as the disk does.
    EXPECT_EQ(AnsiToQString(splitter_.Summary()), QString("Total: 600, %1 lines could not be written to %2")
                                                      .arg(lines.size() - kept.size())
                                                      .arg(OutputDir().filePath("alarm_2008_35.log")));
}

// The file chosen may be one of the day files: its lines are not appended to
// itself, which would be read again without end.
TEST_F(SaveSyslogTest, TheInputIsNeverOneOfItsOutputs)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back("id=firewall time=\"2008-02-04 10:11:12\" logtype=\"alarm\" msg=\"line " + std::to_string(i) +
                        " padded to make the file larger than a buffer of the output\"");
    std::ofstream out(diskFolder_ + "/alarm_2008_35.log", std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\n";
    out.close();
    const std::string before = Output("alarm_2008_35.log");
    ASSERT_TRUE(splitter_.OpenInput(folder_ / "alarm_2008_35.log"));
    size_t steps = 0;
    // The cap turns an input that feeds itself into a failure instead of an endless test: 400
    // lines allow 4000 steps.
    while (splitter_.ProcessNextLine(false) && ++steps < 10 * lines.size()) {
    }
    ASSERT_LT(steps, 10 * lines.size()) << "the input kept growing";
    EXPECT_EQ(Output("alarm_2008_35.log"), before);
    EXPECT_EQ(AnsiToQString(splitter_.Summary()),
              "Total: 400, 400 lines could not be written to " + OutputDir().filePath("alarm_2008_35.log"));
}

TEST_F(SaveSyslogTest, AMissingFileAStopAndAnEmptyFolder)
{
    EXPECT_FALSE(splitter_.OpenInput(inputs_ / "gone"));
    EXPECT_EQ(splitter_.Summary(), "File not found");
    EXPECT_FALSE(splitter_.ProcessNextLine(false));

    std::ofstream(diskInputs_ + "stopped") << "id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\" a=1\n"
                                           << "id=firewall time=\"2026-12-01 08:00:01\" logtype=\"alarm\" a=2\n";
    ASSERT_TRUE(splitter_.OpenInput(inputs_ / "stopped"));
    EXPECT_TRUE(splitter_.ProcessNextLine(false));
    EXPECT_FALSE(splitter_.ProcessNextLine(true));   // the line already written stays whole
    // Once the stop is passed, the second line is neither counted nor written.
    EXPECT_EQ(splitter_.Summary(), "Total: 1");
    EXPECT_EQ(Output("alarm_2026_335.log"), "id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\" a=1\n");

    TSaveSyslog unset;
    EXPECT_FALSE(unset.SetOutputFolder(""));
    EXPECT_EQ(unset.OutputFolder(), "");
}

} // namespace
