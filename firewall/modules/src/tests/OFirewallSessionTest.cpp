/*
 * Drives firewall sessions against an emulated appliance and checks the commands it received, the
 * rights and flags the session keeps afterwards, and the texts shown to the user. Most tests start
 * the appliance, connect, act and then look at the last received command. Where work finishes on
 * another thread or through the event loop, the test runs events until a condition holds before it
 * looks at results. The first test needs no appliance and covers a session that was not connected.
 */
#include "firewall/modules/src/OFirewallSession.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using sessiontest::ApplianceSessionTest;

// Bits of the value that GetSessionLevel returns. The tests below see the first one cleared by
// "MODIFY off" and the second one set and cleared by the "MODIFY monitor" commands.
constexpr uint32_t kModify = 1u << 0, kMonitorWrite = 1u << 15;

TEST(OFirewallSession, NewSessionIsSilentUntilMessagesAreEnabled)
{
    TFirewallSession session(nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .WaitWindowEnabled = false });
    EXPECT_FALSE(session.ErrorMessagesEnabled());
    // Silence is counted and a new session starts with one section open. This call makes two and
    // the next one closes one, which leaves one. The two calls after that make three, and
    // EnableErrorMessages(true) ends them all at once.
    session.DisableErrorMessages();
    session.EnableErrorMessages(false);
    EXPECT_FALSE(session.ErrorMessagesEnabled());   // one silent section is still open
    session.DisableErrorMessages();
    session.DisableErrorMessages();
    session.EnableErrorMessages(true);
    EXPECT_TRUE(session.ErrorMessagesEnabled());
    EXPECT_EQ(session.Version.GetAsString(), "0.0.0.0");
    EXPECT_EQ(session.GetErrorText(), "");
    EXPECT_FALSE(session.SendCommand("VERSION", nullptr, 1, 0, 1));   // no thread
    // Names match without regard to case, and a name that is neither partition gives 0.
    EXPECT_EQ(StrToPartition("backup"), 2);
    EXPECT_EQ(StrToPartition("Main"), 1);
    EXPECT_EQ(StrToPartition("other"), 0);
}

TEST_F(ApplianceSessionTest, ModifyUpdatesTheSessionRights)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    ASSERT_TRUE(session->GetSessionLevel() & kModify);
    // The arguments choose on or off, then the monitor right in place of the full one, then force.
    // All false gives "MODIFY off", all true gives "MODIFY monitor on force".
    ASSERT_TRUE(session->RequestPrivilege(false, false, false));
    EXPECT_EQ(Received().back(), "MODIFY off");
    // The session has to adjust its own level after the answer; there is no new connection that
    // would report it.
    EXPECT_FALSE(session->GetSessionLevel() & kModify);
    ASSERT_TRUE(session->RequestPrivilege(true, true, true));
    EXPECT_EQ(Received().back(), "MODIFY monitor on force");
    EXPECT_TRUE(session->GetSessionLevel() & kMonitorWrite);
    ASSERT_TRUE(session->RequestPrivilege(false, true, false));
    EXPECT_EQ(Received().back(), "MODIFY monitor off");
    EXPECT_FALSE(session->GetSessionLevel() & kMonitorWrite);
}

TEST_F(ApplianceSessionTest, AnAnswerAskingForARebootSetsRebootNeeded)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    TStringList answer;
    // An ordinary command goes first to show that neither connecting nor a plain answer raises the
    // flag.
    ASSERT_TRUE(session->SendCommand("NOP", &answer, 1, 0, 1));
    EXPECT_FALSE(session->RebootNeeded);
    ASSERT_TRUE(session->SendCommand("TEST REBOOT NEEDED", &answer, 1, 0, 1));
    EXPECT_EQ(session->GetLastResponseCategory(), Category::RebootNeeded);
    EXPECT_TRUE(session->RebootNeeded);
}

TEST_F(ApplianceSessionTest, EnsureModifyPrivilegeAsksAnAdministratorFirst)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    // Connect already grants the modify right, so it is given up first; otherwise
    // EnsureModifyPrivilege would have nothing to ask.
    ASSERT_TRUE(session->RequestPrivilege(false, false, false));

    ui.confirmAnswer = false;
    EXPECT_FALSE(session->EnsureModifyPrivilege(false));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, GlobalTranslationContainer().GetMessage(1779));
    // Still the command from before the question: a refusal must send nothing to the appliance.
    EXPECT_EQ(Received().back(), "MODIFY off");

    ui.confirmAnswer = true;
    EXPECT_TRUE(session->EnsureModifyPrivilege(false));
    EXPECT_EQ(Received().back(), "MODIFY on force");
    EXPECT_TRUE(session->GetSessionLevel() & kModify);
    EXPECT_TRUE(session->EnsureModifyPrivilege(false));   // held now: nothing asked
    // One question was refused and one accepted. The third call added none, because the right was
    // already held.
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(ApplianceSessionTest, WrongPasswordGivesTheAuthenticationText)
{
    StartAppliance();
    // Replaces the fixture's session with one that uses a wrong password, while the appliance
    // keeps running.
    session = NewSession("admin", "wrong");
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::AuthenticationFailed));
    std::string text;
    ASSERT_TRUE(session->FetchErrorText(text)) << Trace();
    // Searched for inside the text, which may hold more than the translated message.
    EXPECT_NE(text.find(GlobalTranslationContainer().GetMessage(19)), std::string::npos) << text;
}

TEST_F(ApplianceSessionTest, PingWithoutThreadProbesAndLeavesNothingOpen)
{
    StartAppliance();
    EXPECT_TRUE(session->Ping(3));
    EXPECT_EQ(session->Thread(), nullptr);
    // The emulator counts the connection while events run, so the count has to be waited for.
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return emulator->connectionsAccepted() == 1; }));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(list->Count(), 0);
    // The 3 given to Ping must not stay behind as the session's own read time-out.
    EXPECT_EQ(session->GetTimeOut(TTimeOutKind::Read), 5);
}

TEST_F(ApplianceSessionTest, StatusTextsReachTheWaitWindow)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    // The cast is right only while the fixture supplies a TestWaitForm; the null check below does
    // not prove the type.
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_NE(wait, nullptr);
    ASSERT_FALSE(wait->texts.empty());
    EXPECT_EQ(wait->texts.back(), "Authenticated");
}

} // namespace

namespace {

using sessiontest::RunEventsUntil;

TEST_F(ApplianceSessionTest, TaskThreadWaitsForTheAnswerOfASelfFreeingSession)
{
    StartAppliance();
    session = std::make_unique<TFirewallSession>(list.get(), emulator->address(), "admin", "admin",
        TSessionOptions { .ThreadEndsItself = true, .WaitWindowEnabled = false });
    session->Port = emulator->port();
    session->SetTimeOut(TTimeOutKind::Read, 5);
    session->SetTimeOut(TTimeOutKind::Connect, 5);
    ASSERT_TRUE(session->Connect());   // not awaited
    // With these options Connect returns before the login is complete, so the test runs events
    // until the session reports it.
    ASSERT_TRUE(RunEventsUntil([&] { return session->IsAuthenticated(); }));

    // Atomic because the main thread reads it while the task runs. The plain variables beside it
    // are read only after join, which makes the task's writes visible.
    std::atomic<bool> done{false};
    bool sent = false;
    TStringList lines;
    std::thread task([&] {
        sent = session->ExecuteCommand("MONITOR STAT", &lines);
        done = true;
    });
    // Events keep running while the task waits for its answer. Joining at once would block this
    // thread and its event loop.
    bool finished = RunEventsUntil([&] { return done.load(); });
    task.join();
    // Checked after join on purpose: a failed assertion returns from the test, and destroying a
    // thread that is still joinable ends the program.
    ASSERT_TRUE(finished);
    EXPECT_TRUE(sent);
    TSections answer;
    answer.LoadFromStrings(lines);
    EXPECT_EQ(answer.ReadString("Result", "uptime", ""), "3:04:05:06");

    EXPECT_TRUE(session->Disconnect());
    // The thread leaves the list through the event loop, some time after Disconnect has returned.
    EXPECT_TRUE(RunEventsUntil([&] { return list->Count() == 0; }));   // the thread freed itself
    EXPECT_EQ(session->Thread(), nullptr);
    EXPECT_TRUE(LastReceivedBecomes("QUIT")) << Trace();   // written without awaiting an answer
}

} // namespace

namespace {

TEST_F(ApplianceSessionTest, AsyncCommandReturnsOnceItsHandlerRan)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    std::vector<int32_t> tags;
    std::string answer;
    bool inMainThread = false;
    // The handler captures local variables by reference, which works because the call does not
    // return before the handler has run. The single tag found afterwards shows that it ran once.
    EXPECT_TRUE(session->SendCommandAsync("MONITOR STAT", 7,
                                          [&](TTcpClientItem*, void*, int32_t tag, const std::string& command,
                                              const std::string& text, TResponseCategory) {
                                              tags.push_back(tag);
                                              answer = text;
                                              inMainThread = IsMainThread() && command == "MONITOR STAT";
                                          },
                                          1));
    EXPECT_EQ(tags, std::vector<int32_t>{7});
    EXPECT_TRUE(inMainThread);
    EXPECT_NE(answer.find("uptime=3:04:05:06"), std::string::npos);
    EXPECT_TRUE(session->IsAuthenticated());
}

} // namespace

namespace {

TEST_F(ApplianceSessionTest, QueuedFileTransfersSendListedFilesAndStoreTheReceivedOne)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    QTemporaryDir folder;
    const TPath sent = QStringToPath(folder.filePath("notes.txt"));
    {
        // The inner block closes the stream, so the content is on disk before the upload is
        // queued.
        std::ofstream out(sent.Bytes(), std::ios::binary);
        out << "caf\xE9 au lait\r\n";   // Windows-1252, sent as UTF-8 in text mode
    }
    struct Answer {
        int32_t id;
        TResponseCategory category;
    };
    std::vector<Answer> answers;
    // Shared by the three transfers, so the id is what tells their answers apart. It refers to the
    // local list, which therefore has to outlive the wait below.
    auto handler = [&](TTcpClientItem*, void*, int32_t id, const std::string&, const std::string&,
                       TResponseCategory category) { answers.push_back({id, category}); };

    EXPECT_TRUE(session->SendFilesAsync("CONFIG FILE UPLOAD notes.txt", {sent}, true, handler, 1, 1));
    // The file was not created, yet queueing succeeds; the failure reaches the handler as a
    // category. It must not stop the download queued after it.
    EXPECT_TRUE(session->SendFilesAsync("CONFIG FILE UPLOAD gone.txt", {QStringToPath(folder.filePath("gone.txt"))},
                                        false, handler, 2, 1));
    const TPath received = QStringToPath(folder.filePath("back.txt"));
    // Relies on the queue order: it fetches what the first upload stored. The id comes before the
    // handler here, unlike in SendFilesAsync.
    EXPECT_TRUE(session->ReceiveFileAsync("CONFIG FILE DOWNLOAD notes.txt", received, false, 3, handler, 1));
    ASSERT_TRUE(RunEventsUntil([&] { return answers.size() == 3; }));

    EXPECT_EQ(answers[0].id, 1);
    EXPECT_TRUE(IsSuccessCategory(answers[0].category));
    EXPECT_EQ(answers[1].id, 2);
    EXPECT_EQ(answers[1].category, Category::FileDoesNotExist);
    EXPECT_EQ(answers[2].id, 3);
    EXPECT_TRUE(IsSuccessCategory(answers[2].category));
    std::ifstream in(received.Bytes(), std::ios::binary);
    // Text mode turned the single byte E9 into the two bytes C3 A9 on the way out, and the line
    // ending came back unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "caf\xC3\xA9 au lait\r\n");
    std::ifstream original(sent.Bytes(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "caf\xE9 au lait\r\n");   // left alone
}

} // namespace
