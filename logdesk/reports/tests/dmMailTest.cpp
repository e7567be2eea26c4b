// The delivery tries of the report dialogs against a real mail sink and a
// real FTP server on loopback.

#include "logdesk/reports/dmMail.h"

#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/reports/tests/LoopbackServers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "tests/support/RunUntil.h"
#include "tests/support/RefusedPort.h"

namespace {

// Returns the first mail the sink stored, or an empty text when none appears in time, which then
// fails the caller's checks.
QString ReadMail(const QString& folder)
{
    QFile file(folder + "/mail-1.eml");
    // The sink runs apart from the test and may write the file after the send has returned, hence
    // the wait.
    if (!RunUntil([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character and the file is opened without text mode, so the
    // CRLF ends stay visible to the checks.
    return QString::fromLatin1(file.readAll());
}

TEST(MailFtpTries, TheTestMailReachesTheSinkWithItsHeaders)
{
    TLoopbackServer sink;
    const uint16_t port = TLoopbackServer::FreePort();
    std::string error;
    ASSERT_TRUE(sink.Start("smtp_sink.py", {"--folder", sink.Folder(), "--port", QString::number(port)}, error))
        << error;
    // The result is carried out through a captured variable, because the helper returns the texts
    // of the boxes.
    bool sent = false;
    const QStringList shown = TextsOfBoxesShownBy(
        [&] { sent = TestSendMail("127.0.0.1", "reports@corp.example", "admin@corp.example", sink.Port()); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(shown, QStringList{"A mail has been successfully sended..."});
    const QString mail = ReadMail(sink.Folder());
    // Each header is searched together with its CRLF, so a value with something added at its end
    // does not pass.
    for (const char* line : {"X-Envelope-From: reports@corp.example", "X-Envelope-To: admin@corp.example",
                             "From: reports@corp.example", "Reply-To: reports@corp.example",
                             "To: admin@corp.example", "Subject: [Tavrik AutoReport] test sending a mail",
                             "MIME-Version: 1.0", "Content-Type: text/html; charset=us-ascii"})
        EXPECT_TRUE(mail.contains(QString(line) + "\r\n")) << line << "\n" << mail.toStdString();
    // The empty line parts headers and body, and the body is closed by its own CRLF.
    EXPECT_TRUE(mail.endsWith("\r\n\r\n[Tavrik AutoReport] test sending a mail\r\n")) << mail.toStdString();
}

TEST(MailFtpTries, ABodyLineOfADotAloneDoesNotEndTheMessage)
{
    TLoopbackServer sink;
    const uint16_t port = TLoopbackServer::FreePort();
    std::string error;
    ASSERT_TRUE(sink.Start("smtp_sink.py", {"--folder", sink.Folder(), "--port", QString::number(port)}, error))
        << error;
    TdmMailFtp module;
    module.MySmtp = {"127.0.0.1", port, "reports@corp.example"};
    module.MyMail.From = "reports@corp.example";
    module.MyMail.Recipients.Add("admin@corp.example");
    // In SMTP a line with a single dot ends the message, so the sender has to double a dot at the
    // start of a line and the receiver takes it off again. Both dotted lines must arrive as
    // written, with each bare "\n" turned into CRLF.
    module.MyMail.Body = "first\n.\n.second";
    ASSERT_TRUE(module.SendMail()) << module.LastError();
    EXPECT_TRUE(ReadMail(sink.Folder()).endsWith("\r\n\r\nfirst\r\n.\r\n.second\r\n"));
}

TEST(MailFtpTries, RefusedSendsKeepTheReasonAndShowTheConnectionError)
{
    struct Case {
        const char* what;
        std::string from;
        const char* reason;
    };
    // Kept for the whole test, because the loop and the box check below both need the closed port.
    const testsupport::RefusedPort refused;
    const uint16_t closed = refused.Port();
    // Both cases use the closed port. The second one still gets the EValueError, which shows that
    // the sender is checked before a connection is tried; otherwise its text would add a command
    // line of its own to the SMTP dialogue.
    const Case cases[] = {
        {"closed port", "reports@corp.example", "ESocketError Connection refused"},
        {"line break in the sender", "reports@corp.example\r\nRCPT TO:<x@corp.example>",
         "EValueError The sender holds a line break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdmMailFtp module;
        module.MySmtp = {"127.0.0.1", closed, ""};
        module.MyMail.From = c.from;
        module.MyMail.Recipients.Add("admin@corp.example");
        EXPECT_FALSE(module.SendMail());
        // Just the start is compared, as the rest of the message is not fixed here.
        EXPECT_TRUE(module.LastError().starts_with(c.reason)) << module.LastError();
    }
    // The same refusal through the dialog's function: one box, with the heading put before the
    // module's error text.
    const QStringList shown =
        TextsOfBoxesShownBy([&] { EXPECT_FALSE(TestSendMail("127.0.0.1", "a@b.example", "c@d.example", closed)); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Connection Error!!!\nESocketError Connection refused")) << shown[0].toStdString();
}

// Gives each test its own FTP server on a folder that holds reports/2026 and reports/weekly.html.
class FtpTry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkpath() creates both levels, and the file below needs "reports" to exist.
        ASSERT_TRUE(QDir(server_.Folder()).mkpath("reports/2026"));
        QFile file(server_.Folder() + "/reports/weekly.html");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 13 bytes, the size the listing test looks for.
        file.write("<html></html>");
        // Closed before the server starts, so the full size is on disk when the folder is listed.
        file.close();
        std::string error;
        ASSERT_TRUE(server_.Start("ftp_server.py",
                                  {"--folder", server_.Folder(), "--user", "report", "--password", "S3cret-pass"},
                                  error))
            << error;
    }

    TLoopbackServer server_;
};

TEST_F(FtpTry, TheFolderIsListedWithDetails)
{
    const QStringList shown = TextsOfBoxesShownBy(
        [&] { EXPECT_TRUE(TestFtpFolder("127.0.0.1", "report", "S3cret-pass", "reports", server_.Port())); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Connection successful: list of files\n\n")) << shown[0].toStdString();
    // The multiline option lets ^ and $ match at every line of the box. A leading d marks a folder
    // and a leading - a plain file, as in a Unix listing.
    EXPECT_TRUE(shown[0].contains(QRegularExpression("^d.* 2026$", QRegularExpression::MultilineOption)))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QRegularExpression("^-.* 13 .* weekly\\.html$", QRegularExpression::MultilineOption)))
        << shown[0].toStdString();
}

TEST_F(FtpTry, FailuresAreToldWithoutThePassword)
{
    struct Case {
        const char* what;
        std::string password;
        std::string folder;
        bool closedPort;
        const char* reason;
    };
    // 530 is the FTP reply for a refused login and 550 the one for a missing folder. The folder
    // with a line break uses the open port and the right password, so the EValueError comes from
    // the check of the name alone.
    const Case cases[] = {
        {"refused login", "wrong-pass", "", false, "EReplyError 530"},
        {"missing folder", "S3cret-pass", "absent", false, "EReplyError 550"},
        {"closed port", "S3cret-pass", "", true, "ESocketError Connection refused"},
        {"line break in the folder", "S3cret-pass", "reports\r\nDELE weekly.html", false,
         "EValueError The remote folder holds a line break"},
    };
    const testsupport::RefusedPort refused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new module for each case, so that no error text is left from the case before.
        TdmMailFtp module;
        module.MyFTPClient = {"127.0.0.1", c.closedPort ? refused.Port() : server_.Port(), "report",
                              c.password};
        std::string listing;
        EXPECT_FALSE(module.ListFtpFolder(c.folder, listing));
        EXPECT_TRUE(module.LastError().starts_with(c.reason)) << module.LastError();
        // The error text is shown to the user, so it must not repeat the password, whichever step
        // failed.
        EXPECT_EQ(module.LastError().find(c.password), std::string::npos);
    }
    const QStringList shown = TextsOfBoxesShownBy(
        [&] { EXPECT_FALSE(TestFtpFolder("127.0.0.1", "report", "wrong-pass", "", server_.Port())); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Connection Error!!!\nEReplyError 530")) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains("wrong-pass"));
    EXPECT_TRUE(TextsOfBoxesShownBy([&] { EXPECT_FALSE(TestFtpFolder("", "report", "x", "", 21)); }).isEmpty());
}

} // namespace
