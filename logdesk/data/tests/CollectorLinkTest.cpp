// The collector link and the collector's configuration, against the
// collector emulator on loopback.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/CollConfig.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/ProtoClient.h"

#include "tests/collector/CollectorEmulator.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"
#include "commonlib/ZelVersion.h"
#include "platform/HostAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/RunUntil.h"

#include <fstream>
#include <iterator>

namespace {

using collector::CollectorEmulator;

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are on the disk. A file that cannot be opened gives an
    // empty string, which then fails the caller's comparison.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed by the end of the statement.
    // Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every byte value, then enough to need three parts.
std::string BinaryBytes()
{
    std::string bytes;
    // 37 is odd and so shares no factor with 256: any 256 steps in a row give each byte value
    // once. For example, i = 7 gives 259 % 256 = 3. The 7000 bytes therefore include zeros, line
    // ends and bytes above 127.
    for (int i = 0; i < 7000; ++i)
        bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

// The version is read from the running test program, so the expected texts follow the build
// instead of holding fixed numbers.
TVersionInfo OwnVersion()
{
    TVersionInfo own;
    ReadFileVersionInfo(GetProgramFileName(), own);
    return own;
}

// The kind stays -1 when no reply came, which lets a test tell a timeout from an answer.
struct TReply {
    int kind = -1;
    std::string text;
};

// Starts a collector emulator and a client pointed at it for each test. Every answer is appended
// to one list in order of arrival, and the tests wait for that list to grow, since answers arrive
// only while the event loop runs.
class CollectorLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.configuration = CollectorEmulator::fixtureConfiguration();
        // The emulator announces the version of this very program, which is what the VERSION case
        // expects back.
        config_.major = OwnVersion().Major;
        config_.minor = OwnVersion().Minor;
        emulator_ = std::make_unique<CollectorEmulator>(config_);
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
        settings_.Write(TLogdeskText::LogCollectorIP, "127.0.0.1");
        // The port is asked of the running emulator, so the settings can be completed only after
        // the start, and the client is made from them last.
        settings_.SetLogCollectorPort(emulator_->port());
        client_ = TProtoClient::ForSettings(settings_);
        client_->SetOnAnswer([this](int kind, const std::string& text) { replies_.push_back({kind, text}); });
    }

    // Sends a command and waits for the next reply.
    TReply Ask(const std::string& command)
    {
        // The count is taken before sending, so the entry at this index is the first answer to
        // this command. Further answers stay in the list behind it, where a test can look for
        // them.
        const size_t before = replies_.size();
        EXPECT_TRUE(client_->SendCommand(command)) << command;
        EXPECT_TRUE(RunUntil([&] { return replies_.size() > before; })) << command;
        return replies_.size() > before ? replies_[before] : TReply{};
    }

    collector::Config config_;
    std::unique_ptr<CollectorEmulator> emulator_;
    TLogdeskConfiguration settings_;
    std::unique_ptr<TProtoClient> client_;
    std::vector<TReply> replies_;
};

TEST_F(CollectorLink, EveryCommandGetsItsReplyKind)
{
    // The collector takes the name in the suite's 8-bit text: a folder whose
    // name Windows-1252 holds (the test's home holds letters it lacks).
    const QTemporaryDir folder(QStringLiteral("/tmp/tavrik-collector-XXXXXX"));
    // The disk name is UTF-8, where each "é" takes two bytes, while the name sent to the collector
    // is the converted text with one byte for each. The file loads only if the receiving side
    // turns the name back.
    const std::string disk = QStringToPath(folder.path()).Bytes() + "/welf-import \xc3\xa9t\xc3\xa9.log";
    WriteAll(disk, "id=firewall time=\"2026-12-01 10:00:00\"\n");
    const std::string logFile = PathToAnsi(TPath(disk));
    struct Case {
        std::string command;
        int kind;
        std::string text;   // after the keyword
    };
    // The order of the cases matters, because they all talk to one emulator that keeps its state.
    // The wrong password comes before the right one, GETCONFCOLL returns what SETCONFCOLL has just
    // stored, and the last login works only because CHNGMASTPASS came before it.
    const Case cases[] = {
        {"MASTERPASSWD wrong", CollReply::BadMasterPass, ""},
        {"MASTERPASSWD collpass", CollReply::PassMastOk, "Address book unlocked"},
        {"VERSION", CollReply::Version,
         "Major=" + std::to_string(OwnVersion().Major) + " Minor=" + std::to_string(OwnVersion().Minor)},
        {"STATE", CollReply::Ok, "Waiting for the next scan"},
        {"WAKEUP", CollReply::Ok, "Scan started"},
        {"WANTMYSQLPASSWORDS", CollReply::SndBddPass, "root=rootsecret logdesk=tamsquid"},
        {"BDDSIZE", CollReply::BddSizeIs, "CollDiskFree=48.3GB SizeBDD=2.7GB"},
        {"SETCONFCOLL [Config],Buffer=4", CollReply::Ok, ""},
        {"GETCONFCOLL", CollReply::GiveCollConf, "[Config],Buffer=4"},
        {"CHNGMASTPASS newpass", CollReply::ChngMastPOk, ""},
        {"MASTERPASSWD newpass", CollReply::PassMastOk, "Address book unlocked"},
        {"LOADLOGFILE " + logFile, CollReply::FileLoaded, logFile},
        {"LOADLOGFILE /nowhere/welf.log", CollReply::UnableToLoadFile, "/nowhere/welf.log"},
        {"NOSUCHWORD", CollReply::CommandUnknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const TReply reply = Ask(c.command);
        EXPECT_EQ(reply.kind, c.kind);
        // The reply's leading keyword is taken off before the comparison, so the table holds only
        // what follows it.
        EXPECT_EQ(TProtoClient::ReplyText(reply.kind, reply.text), c.text);
    }
    // Only the file that exists was recorded as loaded; the /nowhere path left no trace.
    EXPECT_EQ(emulator_->loadedLogFiles(), std::vector<std::string>{logFile});
    EXPECT_EQ(emulator_->current().masterPassword, "newpass");
}

TEST_F(CollectorLink, AnswerValuesAndActivityAndRefusals)
{
    Ask("BDDSIZE");
    // The answer "CollDiskFree=48.3GB SizeBDD=2.7GB" is split into named values that can be asked
    // for afterwards. A name that did not occur gives an empty text.
    EXPECT_EQ(client_->Value("CollDiskFree"), "48.3GB");
    EXPECT_EQ(client_->Value("SizeBDD"), "2.7GB");
    EXPECT_EQ(client_->Value("Absent"), "");

    // The emulator is changed while it runs. With an activity line set, STATE brings a second
    // message after its direct answer.
    emulator_->configure([](collector::Config& c) { c.activity = {"fw-paris: 1200 alarm lines"}; });
    Ask("STATE");
    // Three replies in all: the one to BDDSIZE, the one to STATE, then the activity line at index
    // 2. Ask returns after the direct answer, so the extra message needs a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return replies_.size() == 3; }));
    EXPECT_EQ(replies_[2].kind, CollReply::FwRefresh);
    EXPECT_EQ(TProtoClient::ReplyText(replies_[2].kind, replies_[2].text), "fw-paris: 1200 alarm lines");

    emulator_->configure([](collector::Config& c) {
        c.addressesUnreadable = true;
        c.refusePasswordChange = true;
        c.refuseConfiguration = true;
    });
    // The same command that succeeded above now gets a different kind, since the emulator reports
    // unreadable appliance addresses instead of its state.
    EXPECT_EQ(Ask("STATE").kind, CollReply::FirewallsAddressesUnreadable);
    EXPECT_EQ(Ask("CHNGMASTPASS other").kind, CollReply::ChngMastPNok);
    EXPECT_EQ(Ask("SETCONFCOLL [Config]").kind, CollReply::Nok);
    // A refused change must leave the old master password in force.
    EXPECT_EQ(emulator_->current().masterPassword, "collpass");
}

TEST_F(CollectorLink, FilesTravelWholeBothWaysInsideTheTransferFolder)
{
    const std::string bytes = BinaryBytes();
    const std::string folder = LogdeskFolders().ReceivedFiles.Bytes();
    // The name as the suite and the collector hold it (Windows-1252) and on the disk (UTF-8).
    const std::string name = "R\xe9seau.ckp", disk = QFile::encodeName(PathToQString(TPath(folder))).toStdString() + "R\xc3\xa9seau.ckp";
    // A copy left by an earlier run would let the comparison below pass without any transfer.
    QFile::remove(QString::fromStdString(disk));
    emulator_->configure([&](collector::Config& c) { c.files[name] = bytes; });

    ASSERT_TRUE(client_->LoadFile(name));
    ASSERT_TRUE(RunUntil([&] { return replies_.size() == 3; }));   // the file in three parts
    // The first part arrives under one reply kind and the last under another; the last one's text
    // is the file name, still in 8-bit form.
    EXPECT_EQ(replies_[0].kind, CollReply::FileSend);
    EXPECT_EQ(replies_[2].kind, CollReply::FilePartSend);
    EXPECT_EQ(replies_[2].text, name);
    EXPECT_EQ(ReadAll(disk), bytes);
    // Only the user may read or write the received file. Qt reports the current user's rights
    // beside the owner's, so both pairs of flags are expected.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(disk)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // The content differs from what the emulator sent, so finding it there afterwards proves that
    // the upload arrived.
    const std::string changed = bytes + "more";
    WriteAll(disk, changed);
    // Emptied so that the count of three below covers the upload alone.
    replies_.clear();
    ASSERT_TRUE(client_->SendFile(name));
    ASSERT_TRUE(RunUntil([&] { return replies_.size() == 3; }));
    EXPECT_EQ(replies_[2].kind, CollReply::FileRcvd);
    EXPECT_EQ(emulator_->current().files[name], changed);

    // Only plain names of the transfer folder travel.
    const size_t sent = emulator_->commands().size();
    // Parent steps, absolute paths, subfolders, an empty name and a drive prefix are each refused
    // in both directions. The refusal comes at the call itself, before a command goes out.
    for (const char* name : {"../AddrScan.ckp", "/etc/passwd", "sub/AddrScan.ckp", "..", "", "c:AddrScan.ckp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(client_->SendFile(name));
        EXPECT_FALSE(client_->LoadFile(name));
    }
    // The name is plain, but the folder holds no such file, so there is nothing to send.
    EXPECT_FALSE(client_->SendFile("missing.ckp"));
    // The emulator's command count has not moved, so none of the refused names reached the
    // collector.
    EXPECT_EQ(emulator_->commands().size(), sent);
}

TEST_F(CollectorLink, PushedFilesWithOtherNamesAreRefused)
{
    // The emulator is made to offer a file whose name leads out of the transfer folder, which
    // tests the check on received names rather than the one on requested names.
    emulator_->configure([](collector::Config& c) { c.files["../outside.ckp"] = "x"; });
    client_->LoadFile("AddrScan.ckp");   // makes the link log in
    ASSERT_TRUE(RunUntil([&] { return !replies_.empty(); }));
    // The command is written by hand because LoadFile would refuse this name before sending it.
    // The name travels in Base64.
    ASSERT_TRUE(client_->SendCommand("LOADFILE " + Base64EncodeStr("../outside.ckp")));
    // The result of the wait is not tested here: if it runs out, the error is still empty and the
    // next expectation fails.
    RunUntil([&] { return !client_->LastError().empty(); }, 2000);
    EXPECT_NE(client_->LastError().find("not a plain file name"), std::string::npos);
    // The path resolves to a place just above the transfer folder, where the pushed file would
    // have landed.
    EXPECT_FALSE(QFile::exists(PathToQString(LogdeskFolders().ReceivedFiles / "../outside.ckp")));
}

TEST(CollectorLinkHost, TheHostTextIsReadAsEveryProgramOfTheSuiteReadsIt)
{
    // Two collectors on one port that a leading zero tells apart: read in
    // decimal, "127.0.0.010" is the first; read as octal, it would be the second.
    collector::Config config;
    config.configuration = CollectorEmulator::fixtureConfiguration();
    config.major = OwnVersion().Major;
    config.minor = OwnVersion().Minor;
    config.address = "127.0.0.10";
    CollectorEmulator ten(config);
    std::string error;
    ASSERT_TRUE(ten.start(&error)) << error;
    config.address = "127.0.0.8";
    // Both emulators listen on the same port, so the address alone decides which of them a client
    // reaches. The first must be running before its port can be handed to the second.
    config.port = ten.port();
    CollectorEmulator eight(config);
    ASSERT_TRUE(eight.start(&error)) << error;
    struct Case {
        std::string host;
        bool reaches;   // the first collector; otherwise refused before any look-up
    };
    const Case cases[] = {
        {"127.0.0.010", true},
        {"127.0.0.10", true},
        {"127.0.0.0x8", false},
        {"0x7f000008", false},
        {"bad host", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        TLogdeskConfiguration settings;
        settings.Write(TLogdeskText::LogCollectorIP, c.host);
        settings.SetLogCollectorPort(ten.port());
        std::unique_ptr<TProtoClient> client = TProtoClient::ForSettings(settings);
        std::vector<TReply> replies;
        client->SetOnAnswer([&](int kind, const std::string& text) { replies.push_back({kind, text}); });
        // The first emulator lives through all the cases and its command list keeps growing, so
        // each case compares with the count at its own start.
        const size_t before = ten.commands().size();
        if (c.reaches) {
            ASSERT_TRUE(client->SendCommand("VERSION")) << client->LastError();
            EXPECT_TRUE(RunUntil([&] { return !replies.empty(); }));
            ASSERT_FALSE(replies.empty());
            EXPECT_EQ(replies[0].kind, CollReply::Version);
            EXPECT_GT(ten.commands().size(), before);
        } else {
            EXPECT_FALSE(client->SendCommand("VERSION"));
            // The caller gets the message of the shared host check for exactly this text, set by
            // the time SendCommand returns.
            EXPECT_EQ(client->LastError(), platform::notAHostMessage(c.host));
            EXPECT_EQ(ten.commands().size(), before);
        }
        // Checked after every case: a command arriving here would mean that a text had been read
        // as octal or hexadecimal.
        EXPECT_TRUE(eight.commands().empty());
    }
}

TEST(CollectorVersion, VersionTextAndDifference)
{
    const TVersionInfo own = OwnVersion();
    const std::string major = std::to_string(own.Major), minor = std::to_string(own.Minor);
    struct Case {
        std::string reply;
        bool readable;
        std::string version;
        std::string difference;
    };
    // The replies are built around the program's own version, so each differs from it in at most
    // one number. With an own version of 3.2, for instance, "Major=3 Minor=3" gives the text "V
    // 3.3" and the difference "Minor". Equal versions give an empty difference.
    const Case cases[] = {
        {"VERSION Major=" + major + " Minor=" + minor, true, "V " + major + "." + minor, ""},
        {"VERSION Major=" + major + " Minor=" + std::to_string(own.Minor + 1), true,
         "V " + major + "." + std::to_string(own.Minor + 1), "Minor"},
        {"VERSION Major=" + std::to_string(own.Major + 1) + " Minor=" + minor, true,
         "V " + std::to_string(own.Major + 1) + "." + minor, "Major"},
        {"VERSION Minor=1", false, "", ""},
        {"VERSION Major=x Minor=1", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        std::string version, difference;
        // The result says whether the reply could be read, not whether the versions agree: a
        // differing version still gives true. Without a numeric major and minor it is false and
        // both texts stay empty.
        EXPECT_EQ(TProtoClient::CheckVersion(c.reply, version, difference), c.readable);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(difference, c.difference);
    }
}

TEST(CollConfigTest, ReadsTheCollectorsFileWithDefaultsAndLimits)
{
    TCollConfig config;
    TStringList lines;
    for (const std::string& line : CollectorEmulator::fixtureConfiguration())
        lines.Add(line);
    // The lines are joined into one comma text, the form in which the configuration travels over
    // the link.
    ASSERT_TRUE(config.LoadFromCommaText(lines.CommaText()));
    EXPECT_TRUE(config.Read(TCollFlag::Trace));
    EXPECT_TRUE(config.Read(TCollFlag::KeepLocalCopy));
    EXPECT_EQ(config.Read(TCollNumber::Buffer), 2);
    EXPECT_EQ(config.Read(TCollNumber::KeepNbDay), 365);
    EXPECT_TRUE(config.IsExcluded("pop3"));
    EXPECT_TRUE(config.IsExcluded("ftp"));
    EXPECT_FALSE(config.IsExcluded("alarm"));
    EXPECT_EQ(config.SyslogDumpDir(), "/var/lib/tavrik/LogCollRel/Syslog_Dump");

    struct Case {
        std::string text;   // the lines as comma text
        TCollNumber number;
        int32_t value;
    };
    // An empty text shows the default of a number. Priority is drawn to the nearest limit, so -2
    // becomes 0 and 9 becomes 5. A port outside its range goes back to the default instead: 1024
    // and 99999 both give 1380, while 1025 is kept. Zero days to keep becomes 1.
    const Case cases[] = {
        {"", TCollNumber::Priority, 3},
        {"[Config],PRIORITY=-2", TCollNumber::Priority, 0},
        {"[Config],PRIORITY=9", TCollNumber::Priority, 5},
        {"", TCollNumber::DefaultPort, 1380},
        {"[Config],DEFAULTPORT=1024", TCollNumber::DefaultPort, 1380},
        {"[Config],DEFAULTPORT=1025", TCollNumber::DefaultPort, 1025},
        {"[Config],DEFAULTPORT=99999", TCollNumber::DefaultPort, 1380},
        {"", TCollNumber::Buffer, 1},
        {"", TCollNumber::NbItemsCache, 200000},
        {"", TCollNumber::KeepNbDay, 700},
        {"[Config],KEEPNBDAY=0", TCollNumber::KeepNbDay, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCollConfig read;
        read.LoadFromCommaText(c.text);
        EXPECT_EQ(read.Read(c.number), c.value);
    }
    // A configuration that never loaded anything must answer with defaults as well, including a
    // dump folder below the collector's own folder.
    TCollConfig empty;
    EXPECT_TRUE(empty.Read(TCollFlag::DumpToSyslogFile));
    EXPECT_FALSE(empty.Read(TCollFlag::SavePasswd));
    EXPECT_EQ(empty.SyslogDumpDir(), LogdeskFolders().CollectorFolder / "Syslog_Dump");
    EXPECT_EQ(empty.ExcludedLogs(), "");
}

// The collector's file holds the dump folder as 8-bit text: the window shows
// it whole, a folder with "é" goes back as 8-bit text, and one with letters
// the page lacks is refused, the value as it was.
TEST(CollConfigTest, TheDumpFolderIsTheCollectorsEightBitTextOfThePath)
{
    TCollConfig config;
    // The bytes E9 and F4 are "é" and "ô" in Windows-1252. Read as UTF-8 they would be invalid,
    // and the folder would show wrong letters.
    ASSERT_TRUE(config.LoadFromCommaText("[Config],SyslogDumpDir=/var/D\xe9p\xf4t"));
    EXPECT_EQ(PathToQString(config.SyslogDumpDir()), QStringLiteral(u"/var/D\u00E9p\u00F4t"));

    config.SetSyslogDumpDir(TPath("/srv/Journ\xc3\xa9" "es"));
    // The literal is split because "e" is a hexadecimal digit: written in one piece, the escape
    // would run on into the word that follows. The two UTF-8 bytes of "é" have become the single
    // byte E9.
    EXPECT_NE(config.CommaText().find("SyslogDumpDir=/srv/Journ\xe9" "es"), std::string::npos) << config.CommaText();
    const std::string before = config.CommaText();
    // Cyrillic letters have no place in Windows-1252. The conversion throws before anything is
    // stored, so the comma text afterwards equals the one taken before.
    EXPECT_THROW(config.SetSyslogDumpDir(TPath("/srv/\xd0\x94\xd0\xb0\xd0\xbc\xd0\xbf")), std::invalid_argument);
    EXPECT_EQ(config.CommaText(), before);
}

TEST(CollConfigTest, ExcludedFamiliesAreQuotedInListOrder)
{
    TCollConfig config;
    config.SetExcluded({"smtp", "web"});
    // Each family is quoted and followed by a comma and a space, the last one too, so a further
    // family is simply appended.
    EXPECT_EQ(config.ExcludedLogs(), "\"smtp\", \"web\", ");
    config.AddExcluded("plugin");
    // "smtp" is already in the list: adding it again neither repeats it nor moves it.
    config.AddExcluded("smtp");
    EXPECT_TRUE(config.IsExcluded("plugin"));
    // Only a whole name counts; "sm" is merely the start of "smtp".
    EXPECT_FALSE(config.IsExcluded("sm"));
    EXPECT_EQ(config.ExcludedLogs(), "\"smtp\", \"web\", \"plugin\", ");
    config.SetExcluded({});
    EXPECT_EQ(config.ExcludedLogs(), "");

    // Through comma text and back, as the collector gets it.
    config.SetExcluded({"pop3"});
    config.Write(TCollNumber::DefaultPort, 1500);
    TCollConfig back;
    // The excluded list itself holds quotes and commas, so it must be escaped in the comma text to
    // come back as one value.
    back.LoadFromCommaText(config.CommaText());
    EXPECT_TRUE(back.IsExcluded("pop3"));
    EXPECT_EQ(back.Read(TCollNumber::DefaultPort), 1500);
}

} // namespace
