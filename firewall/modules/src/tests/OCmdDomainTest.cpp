/*
 * Runs the command builder against an emulated appliance and looks at three places: what the
 * appliance received, what the user was shown and what the caller got back. The fixture logs a
 * session in and lets it show errors, then a test puts a TCommandDomain on that session and sends
 * through it. Commands, string lists and files share the session's connection, so the outcome of
 * the latest one can also be read from the session. The user's boxes and messages land in the
 * harness's ui lists instead of on the screen, which is how the tests count them.
 */
#include "firewall/modules/src/OCmdDomain.h"

#include "firewall/modules/src/CommandValue.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sessiontest::ApplianceSessionTest;

// A builder with a domain number of its own, needed because the base class answers with the bare
// index.
class DomainThree : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return 3; }
};

TEST(OCmdDomain, CommandIdentifiers)
{
    // The session is not connected here, since the identifiers are computed without an appliance.
    TFirewallSession session(nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .WaitWindowEnabled = false });
    DomainThree three(&session);
    TCommandDomain base(&session);
    // An identifier is the domain times 4096 plus the index: 3 * 4096 + 5 = 12293.
    EXPECT_EQ(three.GetCmdId(5), 12293);
    EXPECT_EQ(base.GetCmdId(5), 5);
    // 0x10001 cut to 16 bits is 1, so the result is 12289.
    EXPECT_EQ(three.GetCmdId(0x10001), 3 * 4096 + 1);   // the index is 16 bits
}

class CommandDomainTest : public ApplianceSessionTest {
protected:
    // Errors must be switched on after the login, or the box counts below would have nothing to
    // count.
    void SetUp() override
    {
        StartAppliance();
        ASSERT_TRUE(session->Connect());
        session->EnableErrorMessages(true);
    }
};

// A warning is a success for the caller. It differs from a plain success by IsWarningResult and by
// its one box of kind 0, where an error has kind 1.
TEST_F(CommandDomainTest, WarningAnswerShowsOneWarningAndSucceeds)
{
    TCommandDomain domain(session.get());
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));
    EXPECT_TRUE(domain.IsWarningResult());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, 0);
    EXPECT_NE(ui.boxes[0].text.find("Object host1 is not used (00700700)"), std::string::npos) << ui.boxes[0].text;
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommandDomainTest, TheSessionCountsSuccessfulAnswersSinceItsReset)
{
    TCommandDomain domain(session.get());
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));   // a warning counts
    // The first check has raised the count already, so the zero below shows that the reset works.
    session->ResetSuccessCount();
    EXPECT_EQ(session->GetSuccessCount(), 0);
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));
    EXPECT_FALSE(domain.SendCommand("OBJECT DELETE host1"));
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));
    // Two checks succeeded and the deletion between them failed, so it adds nothing.
    EXPECT_EQ(session->GetSuccessCount(), 2);
}

TEST_F(CommandDomainTest, MultiLineErrorShowsTheBodyInBoldAboveTheResults)
{
    TCommandDomain domain(session.get());
    EXPECT_FALSE(domain.SendCommand("OBJECT DELETE host1"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, 1);
    const std::string& html = ui.boxes[0].text;
    EXPECT_EQ(html.rfind("<b>", 0), 0u) << html;
    // The body must stand inside the bold part. Were it absent, find would give npos, the largest
    // value, and the comparison would fail.
    EXPECT_LT(html.find("used by rule 3"), html.find("</b><br><br>")) << html;
    EXPECT_NE(html.find("(00102800)"), std::string::npos) << html;
}

TEST_F(CommandDomainTest, SilencedSessionsAndNoMessagesShowNothing)
{
    TCommandDomain domain(session.get());
    // A silenced session changes what is shown, not what is returned: the error still gives false
    // and the warning true.
    session->DisableErrorMessages();
    EXPECT_FALSE(domain.SendCommand("OBJECT DELETE host1"));
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));
    EXPECT_TRUE(ui.boxes.empty());
    session->EnableErrorMessages(true);
    // NoMessages wins over the error messages just switched on again. The last answer was a
    // warning, so there is something that could be shown.
    session->NoMessages = true;
    domain.ShowErrorWarningMsg(true);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CommandDomainTest, FormattedValuesThatWouldAddCommandsAreRefused)
{
    TCommandDomain domain(session.get());
    // The line break inside the value would end the command line and make QUIT a command of its
    // own. The refusal comes as a message, not as a result box, and the session stays logged in.
    EXPECT_FALSE(domain.SendCommandFmt("OBJECT CHECK %s", {"host1\r\nQUIT"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    EXPECT_TRUE(session->IsAuthenticated());
    std::vector<std::string> received = Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "QUIT"), 0);

    EXPECT_TRUE(domain.SendCommandFmt("OBJECT CHECK %s", {TCommandDomain::Quoted("host2")}));
    EXPECT_EQ(Received().back(), "OBJECT CHECK \"host2\"");
    // A quote inside the value would close the quoted text early, so Quoted throws instead of
    // returning it.
    EXPECT_THROW(TCommandDomain::Quoted("a\"b"), ECommandValueError);
}

// QUIT counts as done although it ends the session, and the end brings no box.
TEST_F(CommandDomainTest, SessionEndingAnswerShowsNothing)
{
    TCommandDomain domain(session.get());
    EXPECT_TRUE(domain.SendCommand("QUIT"));
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace

namespace {

TEST_F(CommandDomainTest, FilesTravelBothWays)
{
    QTemporaryDir folder;
    // The accented letter in the local name shows that the path keeps characters outside ASCII on
    // its way to the file.
    TPath local = QStringToPath(folder.filePath(QStringLiteral(u"caf\u00E9 global.ini")));
    TCommandDomain domain(session.get());
    ASSERT_TRUE(domain.GetFile("CONFIG FILE DOWNLOAD global.ini", local, 0));
    QFile file(PathToQString(local));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The local file must hold the emulator's bytes exactly, with no conversion of line ends or
    // text.
    EXPECT_EQ(file.readAll().toStdString(), *emulator->file("global.ini"));

    TStringList lines{"[Global]", "Name=fw1"};
    std::string answer;
    ASSERT_TRUE(domain.SendStrings("CONFIG FILE UPLOAD notes.txt", lines, answer, 1));
    ASSERT_TRUE(emulator->file("notes.txt"));
    EXPECT_NE(emulator->file("notes.txt")->find("Name=fw1"), std::string::npos);

    // A file that is not there, alone or after one that is, is named whole by
    // the answer, and the appliance is not asked.
    const QString missingName
        = folder.filePath(QStringLiteral(u"caf\u00E9 \u0414\u043C\u0438\u0442\u0440\u0438\u0439 missing.txt"));
    const TPath missing = QStringToPath(missingName);
    // The missing name mixes an accented Latin letter with Cyrillic ones, which neither
    // Windows-1252 nor Windows-1251 can hold together, so the comparison shows that no letter is
    // lost in the answer.
    const std::pair<const char*, std::vector<TPath>> uploads[] = {
        {"alone", {missing}},
        {"after a file that is there", {local, missing}},
    };
    for (const auto& [what, files] : uploads) {
        SCOPED_TRACE(what);
        // The number of lines received so far. It must not grow, because the check for missing
        // files comes before the command is sent, even when an earlier file of the list exists.
        const size_t sent = Received().size();
        EXPECT_FALSE(domain.SendFilesWait("CONFIG FILE UPLOAD missing.txt", files, false, answer, 1));
        EXPECT_EQ(AnsiToQString(answer), missingName);
        EXPECT_EQ(session->GetLastResponseCategory(), Category::FileDoesNotExist);
        EXPECT_EQ(Received().size(), sent);
    }
    EXPECT_TRUE(session->IsAuthenticated());
    EXPECT_TRUE(ui.boxes.empty());   // no result to show for a file that is not there
}

// The conversion to UTF-8 happens on the way out. The byte E8 is an accented e in Windows-1252 and
// becomes C3 A8 on the appliance, while the local file keeps E8.
TEST_F(CommandDomainTest, TextModeUploadSendsConvertedTextAndNeverRewritesTheUsersFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("rules.txt");
    const QByteArray local("r\xe8gle 1\r\nr\xe8gle 2\r\n");   // Windows-1252, CR LF
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(local);
    }
    TCommandDomain domain(session.get());
    std::string answer;
    // The same file goes to one appliance after another: each gets the same text.
    for (int upload = 0; upload < 2; ++upload) {
        SCOPED_TRACE(upload);
        ASSERT_TRUE(domain.SendFilesWait("CONFIG FILE UPLOAD rules.txt", {QStringToPath(path)}, true, answer, 1));
        ASSERT_TRUE(emulator->file("rules.txt"));
        EXPECT_EQ(*emulator->file("rules.txt"), "r\xc3\xa8gle 1\r\nr\xc3\xa8gle 2\r\n");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Were the converted text written back, the user's file would have changed its encoding
        // after the first upload.
        EXPECT_EQ(file.readAll(), local);
    }
    const QString missing = folder.filePath("missing.txt");
    EXPECT_FALSE(domain.SendFilesWait("CONFIG FILE UPLOAD missing.txt", {QStringToPath(missing)}, true, answer, 1));
    EXPECT_EQ(AnsiToQString(answer), missing);
    EXPECT_EQ(session->GetLastResponseCategory(), Category::FileDoesNotExist);
}

TEST_F(CommandDomainTest, SendFileWaitConvertsTextToUtf8AndLeavesTheFileAlone)
{
    struct Case {
        const char* what;
        QByteArray local;
        bool convert;
        std::string sent;
    };
    // Conversion also turns a lone LF into CR LF but adds no final break. Text that is valid UTF-8
    // already goes out byte for byte, with its lone LF. With convert off, nothing is touched.
    const Case cases[] = {
        {"Windows-1252, no final break", QByteArray("caf\xe9\r\nna\xefve"), true, "caf\xc3\xa9\r\nna\xc3\xafve"},
        {"Windows-1252, final break", QByteArray("caf\xe9\n"), true, "caf\xc3\xa9\r\n"},
        {"already UTF-8", QByteArray("caf\xc3\xa9\n"), true, "caf\xc3\xa9\n"},
        {"bytes as they are", QByteArray("caf\xe9\n\x00\xff", 7), false, std::string("caf\xe9\n\x00\xff", 7)},
    };
    QTemporaryDir folder;
    TCommandDomain domain(session.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath("proxy.pac");
        {
            // The cases share one path, so the file is truncated and a longer earlier case leaves
            // no tail behind.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.local);
        }
        ASSERT_TRUE(domain.SendFileWait("CONFIG FILE UPLOAD proxy.pac", QStringToPath(path), 1, c.convert));
        ASSERT_TRUE(emulator->file("proxy.pac"));
        EXPECT_EQ(*emulator->file("proxy.pac"), c.sent);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.local);
    }
    EXPECT_FALSE(domain.SendFileWait("CONFIG FILE UPLOAD proxy.pac", QStringToPath(folder.filePath("none")), 1, true));
}

} // namespace

namespace {

// A download fills the caller's lines and the builder's sections from the same answer, and both
// are looked at.
TEST_F(CommandDomainTest, WholeConfigurationFilesTravelBothWays)
{
    TCommandDomain domain(session.get());
    struct Download {
        const char* file;
        const char* section;
        const char* line;
    };
    // File name, a section it must contain and one of its lines.
    for (const Download& d : {Download{"object", "Host", "mail=192.168.1.25"}, Download{"hostgroup", "servers", "web"},
                              Download{"networkgroup", "sites", "office"}, Download{"servicegroup", "web", "proxy"},
                              Download{"ldapmaps", "Map", "uid=login"}}) {
        SCOPED_TRACE(d.file);
        TStringList lines;
        ASSERT_TRUE(domain.ConfigDownload(d.file, &lines));
        EXPECT_EQ(Received().back(), std::string("CONFIG DOWNLOAD ") + d.file);
        EXPECT_NE(lines.IndexOf(d.line), -1) << lines.Text();
        EXPECT_TRUE(SectionExists(domain.GetSections(), d.section));
    }

    const TStringList groups{"[sites]", "office", "lab"};
    // With false as the last argument the upload stands alone. With true, as for the service
    // groups below, an activation of the same file follows it.
    ASSERT_TRUE(domain.ConfigUpload("networkgroup", groups, false));
    EXPECT_EQ(Received().back(), "CONFIG UPLOAD networkgroup");
    ASSERT_TRUE(emulator->file("networkgroup"));
    EXPECT_NE(emulator->file("networkgroup")->find("lab"), std::string::npos);

    ASSERT_TRUE(domain.ConfigUpload("servicegroup", TStringList{"[web]", "http"}, true));
    const std::vector<std::string> lines = Received();
    ASSERT_GE(lines.size(), 2u);
    // The order matters: an activation sent before the upload would act on the old content.
    EXPECT_EQ(lines[lines.size() - 2], "CONFIG UPLOAD servicegroup");
    EXPECT_EQ(lines.back(), "CONFIG ACTIVATE servicegroup");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CommandDomainTest, StringsUploadWithACallback)
{
    TCommandDomain domain(session.get());
    int32_t tag = 0;
    std::string command;
    TResponseCategory category = Category::Unknown;
    // The call returns once the upload is queued, and the outcome comes to the callback. The tag,
    // 10 * 4096 + 6 = 40966, has the form GetCmdId gives for index 6 of domain 10.
    ASSERT_TRUE(domain.SendStringsAsync("CONFIG UPLOAD hostgroup", TStringList{"[servers]", "web"}, 10 * 4096 + 6,
                                        [&](TTcpClientItem*, void*, int32_t t, const std::string& c,
                                            const std::string&, TResponseCategory r) {
                                            tag = t;
                                            command = c;
                                            category = r;
                                        },
                                        1));
    // The callback needs the event loop to run. A tag of 0 means that it has not come yet, which
    // is why the tag sent must not be 0.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tag != 0; }));
    EXPECT_EQ(tag, 10 * 4096 + 6);
    EXPECT_EQ(command, "CONFIG UPLOAD hostgroup");
    EXPECT_FALSE(IsErrorCategory(category));
    ASSERT_TRUE(emulator->file("hostgroup"));
    EXPECT_NE(emulator->file("hostgroup")->find("web"), std::string::npos);
}

TEST_F(CommandDomainTest, AFailedDownloadIsShownOnce)
{
    TCommandDomain domain(session.get());
    TStringList lines;
    EXPECT_FALSE(domain.ConfigDownload("nosuchfile", &lines));
    // One box and no second: the download and the command beneath it must not both report the
    // failure.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

} // namespace
