#include "firewall/modules/src/OCmdDomain.h"

#include "firewall/modules/src/CommandValue.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sessiontest::ApplianceSessionTest;

class DomainThree : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return 3; }
};

TEST(OCmdDomain, CommandIdentifiers)
{
    TFirewallSession session(nullptr, "127.0.0.1", "admin", "admin", false, false, false);
    DomainThree three(&session);
    TCommandDomain base(&session);
    EXPECT_EQ(three.GetCmdId(5), 12293);
    EXPECT_EQ(base.GetCmdId(5), 5);
    EXPECT_EQ(three.GetCmdId(0x10001), 3 * 4096 + 1);   // the index is 16 bits
}

class CommandDomainTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartAppliance();
        ASSERT_TRUE(session->Connect());
        session->EnableErrorMessages(true);
    }
};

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

TEST_F(CommandDomainTest, MultiLineErrorShowsTheBodyInBoldAboveTheResults)
{
    TCommandDomain domain(session.get());
    EXPECT_FALSE(domain.SendCommand("OBJECT DELETE host1"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, 1);
    const std::string& html = ui.boxes[0].text;
    EXPECT_EQ(html.rfind("<b>", 0), 0u) << html;
    EXPECT_LT(html.find("used by rule 3"), html.find("</b><br><br>")) << html;
    EXPECT_NE(html.find("(00102800)"), std::string::npos) << html;
}

TEST_F(CommandDomainTest, SilencedSessionsAndNoMessagesShowNothing)
{
    TCommandDomain domain(session.get());
    session->DisableErrorMessages();
    EXPECT_FALSE(domain.SendCommand("OBJECT DELETE host1"));
    EXPECT_TRUE(domain.SendCommand("OBJECT CHECK host1"));
    EXPECT_TRUE(ui.boxes.empty());
    session->EnableErrorMessages(true);
    session->NoMessages = true;
    domain.ShowErrorWarningMsg(true);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CommandDomainTest, FormattedValuesThatWouldAddCommandsAreRefused)
{
    TCommandDomain domain(session.get());
    EXPECT_FALSE(domain.SendCommandFmt("OBJECT CHECK %s", {"host1\r\nQUIT"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    EXPECT_TRUE(session->IsAuthenticated());
    std::vector<std::string> received = Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "QUIT"), 0);

    EXPECT_TRUE(domain.SendCommandFmt("OBJECT CHECK %s", {TCommandDomain::Quoted("host2")}));
    EXPECT_EQ(Received().back(), "OBJECT CHECK \"host2\"");
    EXPECT_THROW(TCommandDomain::Quoted("a\"b"), ECommandValueError);
}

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
    std::string local = folder.filePath("global.ini").toStdString();
    TCommandDomain domain(session.get());
    ASSERT_TRUE(domain.GetFile("CONFIG FILE DOWNLOAD global.ini", local, 0));
    QFile file(QString::fromStdString(local));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), *emulator->file("global.ini"));

    TStringList lines{"[Global]", "Name=fw1"};
    std::string answer;
    ASSERT_TRUE(domain.SendStrings("CONFIG FILE UPLOAD notes.txt", lines, answer, 1));
    ASSERT_TRUE(emulator->file("notes.txt"));
    EXPECT_NE(emulator->file("notes.txt")->find("Name=fw1"), std::string::npos);

    std::string missing = folder.filePath("missing.txt").toStdString();
    EXPECT_FALSE(domain.SendFilesWait("CONFIG FILE UPLOAD missing.txt", missing, false, answer, 1));
    EXPECT_EQ(answer, missing);   // the file that is not there
    EXPECT_EQ(session->GetLastResponseCategory(), 18);
    EXPECT_TRUE(session->IsAuthenticated());
    EXPECT_TRUE(ui.boxes.empty());   // no result to show for a file that is not there
}

} // namespace
