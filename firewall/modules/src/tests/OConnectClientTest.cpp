/*
 * Drives whole sessions against an emulated appliance: the login, commands from the user-interface
 * thread and from workers, time-outs, drops and the end of a session while a command runs. A
 * TFirewallSession owns the caller's view, its TTcpClientItem owns the connection and queues or
 * runs the commands, and the client list hears about them all. While the user-interface thread
 * waits for an answer it serves its events, so a timer can send, disconnect or destroy in the
 * middle of a call, and many tests depend on that. Faults set on the emulator hold back or drop an
 * answer to open the moment a test needs.
 */
#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/rules/OProfileCmd.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "platform/MonotonicClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using sessiontest::ApplianceSessionTest;
using sessiontest::RunEvents;

// The parameter is the generation the emulated appliance announces, from 1 to 4.
class GenerationTest : public ApplianceSessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(GenerationTest, LogsInThroughTheManagerOfTheAnnouncedGeneration)
{
    StartAppliance([](appliance::Config& c) { c.generation = GetParam(); });
    ASSERT_TRUE(session->Connect()) << Trace();
    EXPECT_EQ(session->Thread()->GetStatus(), ConnectionStatus::Authenticated);
    // Generations 1 to 4 are protocols 3 to 6, and the protocol number picks the manager that does
    // the login.
    EXPECT_EQ(session->GetProtocol(), GetParam() + 2);
    EXPECT_TRUE(ProtocolManagerOf(session->GetProtocol())->IsLoaded());
    EXPECT_EQ(session->GetCommandVersion(), 9);
    EXPECT_EQ(versions, std::vector<TCommandVersion>{9});
    EXPECT_EQ(serials, std::vector<std::string>{"TEST0000000001"});
    // The whole sequence is compared, so a status that is missing, repeated or out of order fails
    // the test.
    const std::vector<TConnectionStatus> expected{ConnectionStatus::Resolving, ConnectionStatus::Connecting,
                                                  ConnectionStatus::Connected, ConnectionStatus::Authenticating,
                                                  ConnectionStatus::Authenticated};
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(handlersOutsideMainThread, 0);

    TStringList lines;
    TCommandAnswer given;
    // The answer is available twice: in given, which belongs to this call, and in the session,
    // where a later command replaces it.
    ASSERT_TRUE(session->SendCommand("MONITOR STAT", &lines, 1, 0, 1, &given));
    EXPECT_EQ(given.Sections.ReadString("Result", "uptime", ""), "3:04:05:06");
    EXPECT_TRUE(given.Results.HasCategory({Category::Ok, Category::Download}));
    EXPECT_TRUE(IsSuccessCategory(given.Category));
    EXPECT_EQ(session->LastAnswerSections().ReadString("Result", "uptime", ""), "3:04:05:06");
    ASSERT_NE(session->GetResultList(), nullptr);
    EXPECT_FALSE(session->GetResultList()->IsEmpty());
    EXPECT_TRUE(session->GetResultList()->HasCategory({Category::Ok, Category::Download}));
    EXPECT_TRUE(IsSuccessCategory(session->GetLastResponseCategory()));
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    // The text "3:04:05:06" is read as days, hours, minutes and seconds.
    ASSERT_TRUE(session->GetUptime(days, hours, minutes, seconds));
    EXPECT_EQ(std::vector<int>({days, hours, minutes, seconds}), std::vector<int>({3, 4, 5, 6}));

    std::vector<std::string> received = Received();
    ASSERT_GE(received.size(), 4u);
    EXPECT_EQ(received.front(), "VERSION");   // the plain announcement comes first
    // The second VERSION follows once the protocol is known. An unknown protocol gets QUIT in its
    // place.
    EXPECT_EQ(std::count(received.begin(), received.end(), "VERSION"), 2);
    // One is the command above, the other comes from GetUptime, which asks the appliance afresh.
    EXPECT_EQ(std::count(received.begin(), received.end(), "MONITOR STAT"), 2);

    EXPECT_TRUE(session->Disconnect());
    // Disconnect lets go of the thread, so a pointer from Thread() must not be kept across it.
    EXPECT_EQ(session->Thread(), nullptr);
    EXPECT_TRUE(LastReceivedBecomes("QUIT")) << Trace();   // written without awaiting an answer
    EXPECT_EQ(list->Count(), 0);
}

// The suffix becomes part of the test name, for which GoogleTest allows letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Generations, GenerationTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "protomgr" + std::to_string(info.param); });

// The list's handlers serve the sessions of that list together, beside the handlers a session has
// itself. Both must hear the same events in the same order, and in the main thread although the
// connection works on another.
TEST_F(ApplianceSessionTest, TheListsStatusAndProgressHandlersHearEverySessionInTheMainThread)
{
    StartAppliance();
    // Shared with the handlers, which also hear the session's end after the test.
    struct Heard {
        std::vector<TConnectionStatus> listStatuses;
        std::vector<std::pair<int64_t, int64_t>> listProgress, ownProgress;
        int outsideMainThread = 0;
    };
    auto heard = std::make_shared<Heard>();
    list->OnStatusChanged = [heard](TTcpClientItem*, TConnectionStatus status, const std::string&) {
        heard->listStatuses.push_back(status);
        heard->outsideMainThread += IsMainThread() ? 0 : 1;
    };
    list->OnProgress = [heard](TTcpClientItem*, void*, int64_t position, int64_t maximum) {
        heard->listProgress.emplace_back(position, maximum);
        heard->outsideMainThread += IsMainThread() ? 0 : 1;
    };
    session->OnProgress = [heard](TTcpClientItem*, void*, int64_t position, int64_t maximum) {
        // The list's handler comes first, the session's after it.
        EXPECT_EQ(heard->listProgress.size(), heard->ownProgress.size() + 1);
        heard->ownProgress.emplace_back(position, maximum);
        heard->outsideMainThread += IsMainThread() ? 0 : 1;
    };
    ASSERT_TRUE(session->Connect()) << Trace();
    ASSERT_TRUE(session->SendCommand("MONITOR STAT", nullptr, 1, 0, 1));

    EXPECT_EQ(heard->listStatuses, statuses);
    EXPECT_EQ(heard->listStatuses,
              (std::vector<TConnectionStatus>{ConnectionStatus::Resolving, ConnectionStatus::Connecting,
                                              ConnectionStatus::Connected, ConnectionStatus::Authenticating,
                                              ConnectionStatus::Authenticated}));
    // The progress comes without the session waiting for it, the latest
    // values each time; after a command's answer it is at rest.
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] {
        return !heard->ownProgress.empty() && heard->ownProgress.back() == std::pair<int64_t, int64_t>{0, 0};
    }));
    // Compared after the progress has come to rest, because an event still under way would have
    // reached one of the two lists first.
    EXPECT_EQ(heard->listProgress, heard->ownProgress);
    EXPECT_EQ(heard->outsideMainThread, 0);
}

TEST_F(ApplianceSessionTest, WaitingForASlowAnswerKeepsTheEventLoopRunning)
{
    // The answer takes 1500 ms, room for about 30 ticks of 50 ms. Asking for 10 leaves space for a
    // slow machine, while a wait that blocked the loop would give none.
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, 1500}}; });
    ASSERT_TRUE(session->Connect());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    TStringList lines;
    TCommandAnswer given;
    EXPECT_TRUE(session->SendCommand("MONITOR STAT", &lines, 1, 0, 1, &given));
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(given.Sections.ReadString("Result", "uptime", ""), "3:04:05:06");
}

TEST_F(ApplianceSessionTest, IdleSessionSendsNopAfterEachIdleInterval)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    // One second of idleness, so that two NOPs come soon enough for a test.
    session->Thread()->SetKeepAliveInterval(1);
    auto nops = [&] {
        std::vector<std::string> received = Received();
        return std::count(received.begin(), received.end(), "NOP");
    };
    uint64_t start = platform::monotonicMs();
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return nops() >= 2; }));
    // Two intervals of 1000 ms with 100 ms of slack. A NOP that did not wait for its interval
    // would end the test sooner.
    EXPECT_GE(platform::monotonicMs() - start, 1900u);   // one idle interval before each
    EXPECT_TRUE(session->IsAuthenticated());
}

TEST_F(ApplianceSessionTest, ReadTimeoutFailsTheCommandAndEndsTheSession)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::NeverAnswer, 0}}; });
    ASSERT_TRUE(session->Connect());
    // Three seconds is the shortest time-out the thread accepts.
    session->SetTimeOut(TTimeOutKind::Read, 3);
    ASSERT_TRUE(session->SendCommand("MODIFY on", nullptr, 1, 0, 1));   // leaves category "100" behind
    // The old line shows that a failed command empties the caller's list, so that old text is not
    // taken for an answer.
    TStringList lines{"stale"};
    EXPECT_FALSE(session->SendCommand("MONITOR STAT", &lines, 1, 0, 1));
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(Saw(ConnectionStatus::ReadTimeout));
    // The time-out is reported first and the end of the connection after it. The thread does not
    // go on after a lost answer, since a late one could be taken for the next command's.
    EXPECT_EQ(statuses.back(), ConnectionStatus::ReadTimeoutDisconnected);
    EXPECT_TRUE(session->Thread()->IsTerminated());
    EXPECT_FALSE(session->IsAuthenticated());
}

// A connection closed by the appliance has a last status different from that of a time-out, though
// both fail the command and end the thread.
TEST_F(ApplianceSessionTest, DroppedConnectionFailsTheCommandAndEndsTheSession)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Drop, 0}}; });
    ASSERT_TRUE(session->Connect());
    ASSERT_TRUE(session->SendCommand("MODIFY on", nullptr, 1, 0, 1));
    EXPECT_FALSE(session->SendCommand("MONITOR STAT", nullptr, 1, 0, 1));
    EXPECT_EQ(statuses.back(), ConnectionStatus::DisconnectedGracefully);
    EXPECT_TRUE(session->Thread()->IsTerminated());
}

TEST_F(ApplianceSessionTest, QuitAnswerEndsTheSessionAsDone)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    TStringList lines{"stale"};
    // The end of the session is what QUIT asked for, so the call succeeds although no connection
    // is left, and the list is emptied.
    EXPECT_TRUE(session->SendCommand("QUIT", &lines, 1, 0, 1));
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_FALSE(session->IsAuthenticated());
}

// A protocol number without a manager stops the login before a user name is sent: the appliance
// sees VERSION and QUIT and nothing else.
TEST_F(ApplianceSessionTest, UnknownProtocolSendsQuitAndCloses)
{
    StartAppliance([](appliance::Config& c) { c.protocol = "7"; });
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::UnknownProtocol));
    EXPECT_EQ(session->GetProtocol(), 0);
    EXPECT_EQ(Received(), (std::vector<std::string>{"VERSION", "QUIT"}));
    EXPECT_TRUE(session->Thread()->IsTerminated());
}

// These two announcements are recognised and give a protocol number, but no manager can log in to
// them. The failure is therefore one of authentication and not an unknown protocol.
TEST_F(ApplianceSessionTest, GenerationsWithoutLibraryFailAuthentication)
{
    struct Case {
        const char* announced;
        TProtocolVersion protocol;
    };
    const Case cases[] = {{"demo", 1}, {"\"4.x compliant\"", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        StartAppliance([&](appliance::Config& config) { config.protocol = c.announced; });
        EXPECT_FALSE(session->Connect());
        EXPECT_EQ(session->GetProtocol(), c.protocol);
        EXPECT_TRUE(Saw(ConnectionStatus::AuthenticationFailed));
        EXPECT_TRUE(session->Thread()->IsTerminated());
        // Taken down by hand so that the next case starts a new appliance and session. GoogleTest
        // calls TearDown once more after the test, so it must bear being called again.
        TearDown();
        // Otherwise Saw could find a status of the previous case.
        statuses.clear();
    }
}

TEST_F(ApplianceSessionTest, AConnectionLostDuringTheLoginIsNoRefusedPassword)
{
    StartAppliance();
    // The manager's session ends under the login, after the appliance's
    // serial came: its next exchange finds no connection.
    list->OnSerialCheck = [](TTcpClientItem* thread, void*, const std::string&) {
        // Returning true accepts the serial, so the login goes on and meets the closed connection
        // in its next exchange. The user must then hear of a lost connection, not of a wrong
        // password.
        ProtocolManagerOf(thread->Protocol())->Abort(thread);
        return true;
    };
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::DisconnectedGracefully)) << Trace();
    EXPECT_FALSE(Saw(ConnectionStatus::AuthenticationFailed));
    EXPECT_TRUE(session->Thread()->IsTerminated());
}

TEST_F(ApplianceSessionTest, RefusedCommandVersionEndsTheLogin)
{
    StartAppliance();
    // The handler refuses through its reference argument. The login ends with a status of its own,
    // and the appliance is still told QUIT.
    list->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = false; };
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::VersionRefused));
    EXPECT_TRUE(session->Thread()->IsTerminated());
    EXPECT_TRUE(LastReceivedBecomes("QUIT")) << Trace();   // written without awaiting an answer
}

TEST_F(ApplianceSessionTest, LoginThatDemandsAPasswordChangeEndsTheThread)
{
    StartAppliance([](appliance::Config& c) {
        appliance::User user("admin", "admin");
        user.mustChangePassword = true;
        c.users = {user};
    });
    session->SetTimeOut(TTimeOutKind::Connect, 120);   // a thread left running would hold Connect for this long
    // The handler reports that it was served but that no new password was given. The thread must
    // then end by itself and not wait for another answer.
    session->OnPasswordChange = [](TTcpClientItem*, void*, const std::string&, std::string& password, bool& changed) {
        password.clear();
        changed = false;
        return true;
    };
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::PasswordMustChange));
    EXPECT_TRUE(session->Thread()->IsTerminated());
    session.reset();   // returns: nothing left running
    EXPECT_EQ(list->Count(), 0);
}

// The second command is sent from inside the first one's wait. It waits about a second for the
// connection, gives up and is taken back, so it does not reach the appliance later behind its
// caller's back.
TEST_F(ApplianceSessionTest, CommandQueuedWhileAnotherRunsLongIsRefused)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, 3000}}; });
    ASSERT_TRUE(session->Connect());
    // Starts as true, so the false below can come only from the call.
    bool queued = true;
    QTimer::singleShot(100, [&] {
        std::string answer;
        queued = session->Thread()->ExecuteSync("MODIFY on", answer, 1, 1);
    });
    EXPECT_TRUE(session->SendCommand("MONITOR STAT", nullptr, 1, 0, 1));
    EXPECT_FALSE(queued);
    std::vector<std::string> received = Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "MODIFY on"), 0);
}

// Runs work on a thread of its own while this thread serves the events the
// session hands to it; fails the test when work has not returned in 20 s,
// and serves the events until it does.
void OnWorker(const std::function<void()>& work)
{
    // Atomic because the worker sets it while this thread reads it. It is set after work has
    // returned, so the join below is short.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    const uint64_t start = platform::monotonicMs();
    bool late = false;
    // Sleeping here instead of serving events could block the worker for good, since its command
    // may hand handlers to this thread.
    while (!done) {
        RunEvents(10);
        if (!late && platform::monotonicMs() - start > 20000) {
            ADD_FAILURE() << "the worker's command has not returned in 20 s";
            // The loop goes on after the failure: work uses variables of the test by reference,
            // and a thread destroyed before its join ends the program.
            late = true;
        }
    }
    worker.join();
}

TEST_F(ApplianceSessionTest, AWorkersCommandRunsOnTheWorkerWhileTheConnectionIsFree)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    TTcpClientItem* thread = session->Thread();
    std::string answer;
    std::thread::id worker, heardOn;
    bool ranHere = false, synchronous = false;
    OnWorker([&] {
        worker = std::this_thread::get_id();
        // RunHere carries the command out on the calling worker when the connection is free and
        // returns true. Its handler has run by then.
        ranHere = thread->RunHere("MONITOR STAT", [&](TTcpClientItem*, void*, int32_t, const std::string&,
                                                      const std::string&, TResponseCategory category) {
            heardOn = std::this_thread::get_id();
            EXPECT_TRUE(IsSuccessCategory(category));
        }, 1, 1);
        synchronous = thread->ExecuteSync("MONITOR STAT", answer, 1, 1);
        TCommandAnswer given;
        EXPECT_TRUE(session->SendCommand("MONITOR STAT", nullptr, 1, 0, 1, &given));
        EXPECT_EQ(given.Sections.ReadString("Result", "uptime", ""), "3:04:05:06");
    });
    EXPECT_TRUE(ranHere);
    EXPECT_EQ(heardOn, worker);   // the handler ran on the worker
    EXPECT_TRUE(synchronous);
    EXPECT_NE(answer.find("uptime"), std::string::npos) << answer;

    // The user-interface thread queues its commands as before.
    EXPECT_FALSE(thread->RunHere("MODIFY on", nullptr, 1, 1));
    EXPECT_TRUE(session->SendCommand("MODIFY on", nullptr, 1, 0, 1));
    std::vector<std::string> received = Received();
    // RunHere, ExecuteSync and SendCommand each sent one.
    EXPECT_EQ(std::count(received.begin(), received.end(), "MONITOR STAT"), 3);
    EXPECT_EQ(std::count(received.begin(), received.end(), "MODIFY on"), 1);
    // The command's own handler ran on the worker, but the session's handlers still belong to the
    // main thread.
    EXPECT_EQ(handlersOutsideMainThread, 0);
    EXPECT_TRUE(session->Disconnect());
    EXPECT_TRUE(LastReceivedBecomes("QUIT")) << Trace();
}

// The worker carries the command out, so it also meets the failure. The outcome must match the one
// for the session's own thread: the list emptied, the same last status, the thread ended and the
// handlers called in the main thread.
TEST_F(ApplianceSessionTest, AWorkersCommandThatFailsEndsTheSessionAsTheSessionsThreadWould)
{
    struct Case {
        const char* name;
        appliance::FaultKind fault;
        TConnectionStatus last;
    };
    const Case cases[] = {
        {"read time-out", appliance::FaultKind::NeverAnswer, ConnectionStatus::ReadTimeoutDisconnected},
        {"dropped connection", appliance::FaultKind::Drop, ConnectionStatus::DisconnectedGracefully}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAppliance([&](appliance::Config& config) { config.faults = {{"MONITOR STAT", c.fault, 0}}; });
        ASSERT_TRUE(session->Connect());
        session->SetTimeOut(TTimeOutKind::Read, 3);
        TStringList lines{"stale"};
        bool sent = true;
        // The worker waits while OnWorker serves the status events here.
        OnWorker([&] { sent = session->SendCommand("MONITOR STAT", &lines, 1, 0, 1); });
        EXPECT_FALSE(sent);
        EXPECT_EQ(lines.Count(), 0);
        EXPECT_EQ(statuses.back(), c.last) << Trace();
        EXPECT_TRUE(session->Thread()->IsTerminated());
        EXPECT_FALSE(session->IsAuthenticated());
        EXPECT_EQ(handlersOutsideMainThread, 0);
        TearDown();
        statuses.clear();
    }
}

// A worker's command takes the connection. A second worker's RunHere returns false at once,
// whereas the user-interface thread's SendCommand waits for its turn.
TEST_F(ApplianceSessionTest, ACommandQueuedWhileAWorkersCommandRunsFollowsIt)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, 600}}; });
    ASSERT_TRUE(session->Connect());
    TTcpClientItem* thread = session->Thread();
    bool secondRanHere = true, firstAnswered = false, queuedAnswered = false;
    // The second action comes once the worker's command has reached the appliance,
    // however late the worker started: the connection is taken from then on.
    QTimer whileTaken;
    QObject::connect(&whileTaken, &QTimer::timeout, [&] {
        if (ReceivedStartingWith("MONITOR STAT").empty())
            return;
        whileTaken.stop();
        // Another worker is turned away, this thread waits its turn.
        std::thread second([&] { secondRanHere = thread->RunHere("MODIFY on", nullptr, 1, 1); });
        // This thread serves no events while it joins, so RunHere has to turn the worker away
        // without needing this thread.
        second.join();
        // Waits inside the timer's event until the first command has been answered, after 600 ms
        // at most, and then sends its own.
        queuedAnswered = session->SendCommand("MODIFY on", nullptr, 1, 0, 1);
    });
    whileTaken.start(10);
    OnWorker([&] {
        std::string answer;
        firstAnswered = thread->ExecuteSync("MONITOR STAT", answer, 1, 1);
    });
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return queuedAnswered; }));
    EXPECT_TRUE(firstAnswered);
    EXPECT_FALSE(secondRanHere);
    // The filter "M" lets both commands through, so the list shows their order and also that the
    // refused RunHere sent no MODIFY on.
    EXPECT_EQ(ReceivedStartingWith("M"), (std::vector<std::string>{"MONITOR STAT", "MODIFY on"}));
}

// Who sends a command: the user-interface thread through the session, the
// same through a command builder (which shows a failure in a box), or a
// worker thread of its own through the session's thread.
// UiProfiles: the profile list's builder in the user-interface thread.
enum class Sender { Ui, UiBuilder, UiProfiles, Worker };

// What one caller was given and read after its command.
struct TGiven {
    // Set as the last field. A reader that sees it true may read the others without a lock.
    std::atomic<bool> done{false};
    bool result = false;
    std::string answer;
    std::string sections;   // the sections the user-interface call was handed
    TResponseCategory category = Category::Unknown;
    std::string results;    // the messages of its result lines
    std::string profiles;   // the names of the profiles read, "|" between
    std::vector<std::string> boxes;   // the boxes its call showed
};

// Sends command as sender does; a worker's call runs on a thread of its own,
// added to workers.
void SendAs(Sender sender, TFirewallSession& session, const std::string& command, TGiven& given,
            std::vector<std::thread>& workers, sessiontest::TestUi& ui)
{
    // The user-interface senders return when their answer is there. Their wait serves events, so
    // another SendAs may run inside this one.
    if (sender != Sender::Worker) {
        TStringList lines;
        // Remembers where this call's boxes begin, since ui.boxes grows through the whole case.
        const size_t boxes = ui.boxes.size();
        TCommandAnswer answer;
        if (sender == Sender::Ui) {
            given.result = session.SendCommand(command, &lines, 1, 0, 1, &answer);
        } else if (sender == Sender::UiBuilder) {
            TCommandDomain builder(&session);
            given.result = builder.SendCommandToList(command, &lines, 1, 0, 1);
            answer = builder.Answer();
        } else {
            TProfileCmd builder(&session);
            TProfileList profiles;
            // The profile builder fills no lines, so given.answer stays empty for this sender.
            given.result = builder.GetProfileList(command, profiles);
            answer = builder.Answer();
            for (int i = 0; i < profiles.Count(); ++i)
                given.profiles += (i ? "|" : "") + profiles.GetItem(i)->Name;
        }
        given.answer = lines.Text();
        given.sections = answer.Sections.Text();
        given.category = answer.Category;
        given.results = answer.Results.GetMessages("|");
        // The session's outcome of the caller's command is its own too.
        EXPECT_EQ(session.GetLastResponseCategory(), answer.Category) << command;
        // The boxes shown since the call began, the other callers' as well.
        for (size_t i = boxes; i < ui.boxes.size(); ++i)
            given.boxes.push_back(ui.boxes[i].text);
        // Last, after the other fields, for whoever polls done.
        given.done = true;
        return;
    }
    TTcpClientItem* thread = session.Thread();
    // The thread pointer and the command are copied, but given is held by reference: it must
    // outlive the worker, and the caller has to join the workers.
    workers.emplace_back([thread, command, &given] {
        given.result = thread->ExecuteSync(command, given.answer, 1, 1);
        // Read on the worker right after its own command, so the values must be those of that
        // command even when another caller's has run since.
        given.category = thread->LastCategory();
        given.results = thread->ResultList().GetMessages("|");
        given.done = true;
    });
}

// Serves the events until done() holds; false after 20 s.
bool ServeEventsUntil(const std::function<bool()>& done)
{
    const uint64_t start = platform::monotonicMs();
    while (!done() && platform::monotonicMs() - start < 20000)
        RunEvents(10);
    // Asked once more, so a condition that came true in the last round still counts.
    return done();
}

// Two callers overlap on one connection, and each must get the lines, sections, category, results
// and boxes of its own command. The first command is held back, or its box is kept open, while the
// second is sent. A third command afterwards shows that nothing is left over from the two.
TEST_F(ApplianceSessionTest, EachWaitingCallerGetsItsOwnCommandsAnswer)
{
    // What the first caller's command is answered.
    enum class First {
        Stat,       // "MONITOR STAT": success with its uptime
        Fails,      // a command the appliance does not know: an error, shown
        Warns,      // "OBJECT CHECK web": a warning without sections, shown
        Profiles,   // "CONFIG ZEL LIST": the profiles' sections
    };
    struct Case {
        const char* name;
        Sender first, second;   // the second sends once the first's command reached the appliance
        int delayMs;            // how long the appliance holds the first command's answer
        bool secondGivesUp;     // the second caller stops waiting for the running command (after 1 s)
        First answered = First::Stat;
        bool inBox = false;     // the second sends from the first's box instead, while it is shown
    };
    // The 600 ms delays stay below the second a queued caller waits, so both commands run. The
    // 2500 ms delays exceed it, so the second caller gives up. A delay of 0 goes with the box
    // cases, where the first answer has already come.
    const Case cases[] = {
        {"a user-interface timer's command while a user-interface command is awaited", Sender::Ui, Sender::Ui, 600,
         false},
        {"a worker's command queued behind a user-interface command", Sender::Ui, Sender::Worker, 600, false},
        {"a user-interface command queued behind a worker's command", Sender::Worker, Sender::Ui, 600, false},
        {"two workers' commands", Sender::Worker, Sender::Worker, 600, false},
        {"a user-interface timer that gave up waiting", Sender::Ui, Sender::Ui, 2500, true},
        {"a worker that gave up waiting", Sender::Ui, Sender::Worker, 2500, true},
        {"a failing command while a user-interface timer's command succeeds", Sender::UiBuilder, Sender::Ui, 600,
         false, First::Fails},
        {"a failing command with a worker's command queued behind", Sender::UiBuilder, Sender::Worker, 600, false,
         First::Fails},
        {"a warning box inside the builder's call while a timer's command answers", Sender::UiBuilder, Sender::Ui, 0,
         false, First::Warns, true},
        {"an error box inside the builder's call while a timer's command answers", Sender::UiBuilder, Sender::Ui, 0,
         false, First::Fails, true},
        {"the profile list while a timer's command answers", Sender::UiProfiles, Sender::Ui, 600, false,
         First::Profiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string firstCommand = c.answered == First::Fails      ? "FOO BAR"
                                         : c.answered == First::Warns    ? "OBJECT CHECK web"
                                         : c.answered == First::Profiles ? "CONFIG ZEL LIST"
                                                                         : "MONITOR STAT";
        QTemporaryDir state;
        ASSERT_TRUE(state.isValid());
        {
            // The emulator answers the profile list from this file in its state folder. It is
            // written before the start, since the folder is handed over with the configuration.
            QFile zel(state.filePath("zel.txt"));
            ASSERT_TRUE(zel.open(QIODevice::WriteOnly));
            zel.write("[profile 00]\nname=Office\nlastMod=2026-12-01 10:00:00\n"
                      "[profile 01]\nname=Branch\nlastMod=2026-12-02 11:30:00\n");
        }
        StartAppliance([&](appliance::Config& config) {
            if (c.delayMs > 0)
                config.faults = {{firstCommand, appliance::FaultKind::Delay, c.delayMs}};
            if (c.answered == First::Profiles)
                config.state = state.path().toStdString();
        });
        session->EnableErrorMessages(true);
        ASSERT_TRUE(session->Connect());
        std::vector<std::thread> workers;
        TGiven first, second, third;
        QTimer whileRunning;
        // Polls until the appliance has the first command, so the overlap does not depend on how
        // fast the threads start.
        QObject::connect(&whileRunning, &QTimer::timeout, [&] {
            if (ReceivedStartingWith(firstCommand).empty())
                return;
            // Stopped before sending: SendAs serves events, and the timer would otherwise fire
            // again inside it and send a second time.
            whileRunning.stop();
            SendAs(c.second, *session, "SYSTEM PROPERTY", second, workers, ui);
        });
        // In the box cases the second command goes out while the first caller is still inside its
        // call, with its answer received but not yet returned.
        if (c.inBox)
            ui.whileBoxShown = [&] { SendAs(c.second, *session, "SYSTEM PROPERTY", second, workers, ui); };
        else
            whileRunning.start(5);
        SendAs(c.first, *session, firstCommand, first, workers, ui);
        // Cleared so that a later box does not send the second command again.
        ui.whileBoxShown = nullptr;
        // A worker as first caller has only been started by now. In that case the timer fires in
        // this loop.
        EXPECT_TRUE(ServeEventsUntil([&] { return first.done && second.done; }));
        for (std::thread& worker : workers)
            worker.join();
        // A command sent afterwards has its own answer too.
        SendAs(Sender::Ui, *session, "SYSTEM OPTION", third, workers, ui);

        switch (c.answered) {
        case First::Fails:
        case First::Warns: {
            const bool fails = c.answered == First::Fails;
            EXPECT_EQ(first.result, !fails);
            EXPECT_EQ(first.category, fails ? Category::Error : Category::Warning);
            EXPECT_EQ(first.results, fails ? "Unknown command" : "Object web is not used");
            EXPECT_EQ(first.sections, "");
            // Its box tells its own answer, and only its own.
            ASSERT_EQ(first.boxes.size(), 1u);
            EXPECT_NE(first.boxes[0].find(fails ? "Unknown command (01000000)" : "Object web is not used (00700700)"),
                      std::string::npos)
                << first.boxes[0];
            EXPECT_EQ(first.boxes[0].find("Begin"), std::string::npos) << first.boxes[0];
            break;
        }
        case First::Profiles:
            EXPECT_TRUE(first.result);
            // Four entries joined by "|": the two named in the file and two with empty names.
            EXPECT_EQ(first.profiles, "Office|Branch||");
            EXPECT_NE(first.sections.find("name=Branch"), std::string::npos) << first.sections;
            EXPECT_TRUE(IsSuccessCategory(first.category)) << int(first.category);
            break;
        case First::Stat:
            EXPECT_TRUE(first.result);
            EXPECT_NE(first.answer.find("uptime=3:04:05:06"), std::string::npos) << first.answer;
            EXPECT_TRUE(IsSuccessCategory(first.category)) << int(first.category);
            break;
        }
        // SerialNumber belongs to the answer to SYSTEM PROPERTY, so finding it here would mean
        // that the second caller's answer reached the first.
        EXPECT_EQ(first.answer.find("SerialNumber"), std::string::npos) << first.answer;
        EXPECT_EQ(first.sections.find("SerialNumber"), std::string::npos) << first.sections;
        // The profile sender keeps no lines and a worker is handed no sections, so this comparison
        // makes sense for the other two.
        if (c.first == Sender::Ui || c.first == Sender::UiBuilder)
            EXPECT_EQ(first.sections, first.answer);
        if (c.secondGivesUp) {
            // A caller that gave up gets a failure and no text, not the answer that was meant for
            // the first.
            EXPECT_FALSE(second.result);
            EXPECT_EQ(second.answer, "");
        } else {
            EXPECT_TRUE(second.result);
            EXPECT_NE(second.answer.find("SerialNumber="), std::string::npos) << second.answer;
            EXPECT_EQ(second.answer.find("uptime"), std::string::npos) << second.answer;
            EXPECT_TRUE(IsSuccessCategory(second.category)) << int(second.category);
            EXPECT_EQ(second.results.find("Unknown command"), std::string::npos) << second.results;
        }
        EXPECT_TRUE(third.result);
        EXPECT_NE(third.answer.find("HAState"), std::string::npos) << third.answer;
        EXPECT_EQ(third.sections, third.answer);
        EXPECT_TRUE(IsSuccessCategory(third.category)) << int(third.category);
        std::vector<std::string> sent = {firstCommand, "SYSTEM PROPERTY", "SYSTEM OPTION"};
        // The command that was given up must be missing from what the appliance saw, even though
        // the connection became free later.
        if (c.secondGivesUp)
            sent.erase(sent.begin() + 1);
        std::vector<std::string> received;
        // Drops the lines of the login and keeps the commands of this test in their order.
        for (const std::string& line : Received())
            if (line.rfind("SYSTEM ", 0) == 0 || line.rfind("MONITOR ", 0) == 0 || line == firstCommand)
                received.push_back(line);
        EXPECT_EQ(received, sent) << Trace();
        TearDown();
        statuses.clear();
    }
}

// A session whose thread ends itself, logged in.
std::unique_ptr<TFirewallSession> FreeingSession(TTCPClientList& list, const appliance::ApplianceEmulator& emulator)
{
    auto freeing = std::make_unique<TFirewallSession>(&list, emulator.address(), "admin", "admin",
        TSessionOptions { .ThreadEndsItself = true, .NoMessages = true, .WaitWindowEnabled = false });
    freeing->Port = emulator.port();
    // Ten seconds, longer than the delays of the tests that use this session, so it is not the
    // time-out that ends their commands.
    freeing->SetTimeOut(TTimeOutKind::Read, 10);
    freeing->RequestedLevel = 0x3;
    EXPECT_TRUE(freeing->Connect());
    // Events are served until the login is complete, because the commands that follow need an
    // authenticated session.
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return freeing->IsAuthenticated(); }));
    return freeing;
}

// With such a thread ExecuteSync returns true once the command is queued. The 1000 ms limit lies
// below the 1500 ms delay, so a call that waited for the answer would fail.
TEST_F(ApplianceSessionTest, AThreadThatEndsItselfQueuesAWorkersSynchronousCommandWithoutWaiting)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, 1500}}; });
    std::unique_ptr<TFirewallSession> freeing = FreeingSession(*list, *emulator);
    const uint64_t start = platform::monotonicMs();
    OnWorker([&] {
        std::string answer;
        EXPECT_TRUE(freeing->Thread()->ExecuteSync("MONITOR STAT", answer, 1, 1));
    });
    EXPECT_LT(platform::monotonicMs() - start, 1000u);   // the thread may be gone by the answer
    EXPECT_TRUE(LastReceivedBecomes("MONITOR STAT")) << Trace();
}

TEST_F(ApplianceSessionTest, AnAbortEndsAWorkersCommandAndTheThreadThatEndsItself)
{
    StartAppliance([](appliance::Config& c) { c.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, 4000}}; });
    std::unique_ptr<TFirewallSession> freeing = FreeingSession(*list, *emulator);
    // Fires in the event loop of OnWorker, 200 ms into a command that the appliance would hold for
    // 4000 ms.
    QTimer::singleShot(200, [&] { freeing->Disconnect(); });
    const uint64_t start = platform::monotonicMs();
    OnWorker([&] {
        TStringList lines;
        freeing->ExecuteCommand("MONITOR STAT", &lines);
    });
    EXPECT_LT(platform::monotonicMs() - start, 3000u);   // not the appliance's delay
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return list->Count() == 0; }));   // the thread freed itself
    freeing.reset();
}

// The session is destroyed in the user-interface thread while a worker is inside one of its calls.
// The worker must still return, the destruction must not wait for the appliance, and the thread
// must leave the list.
TEST_F(ApplianceSessionTest, ASessionDestroyedDuringAWorkersCommandLeavesTheWorkerNothingFreedToTouch)
{
    enum class Call {
        Sync,     // SendCommand: the worker runs the command itself
        Queued,   // SendCommandAsync: the session's thread runs it, the worker waits
        Execute,  // ExecuteCommand of a session whose thread ends itself
    };
    struct Case {
        const char* name;
        Call call;
        int delayMs;   // the appliance holds the answer so long; the session goes once the command reached it
    };
    // With 4000 ms the command is still running when the session goes. With 20 ms its end and the
    // destruction fall close together, so either may come first.
    const Case cases[] = {
        {"running on the worker", Call::Sync, 4000},
        {"ending on the worker", Call::Sync, 20},
        {"queued and running on the session's thread", Call::Queued, 4000},
        {"queued and ending", Call::Queued, 20},
        {"running on a thread that ends itself", Call::Execute, 4000},
        {"ending on a thread that ends itself", Call::Execute, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAppliance([&](appliance::Config& config) {
            config.faults = {{"MONITOR STAT", appliance::FaultKind::Delay, c.delayMs}};
        });
        // The last two cases replace the harness's session by one whose thread ends itself. That
        // one is logged in already.
        if (c.call == Call::Execute)
            session = FreeingSession(*list, *emulator);
        else
            ASSERT_TRUE(session->Connect());
        // The worker uses this plain pointer because session itself is reset in the other thread,
        // and reading it there would be a race.
        TFirewallSession* sending = session.get();
        std::atomic<bool> returned{false};
        std::thread worker([&] {
            TStringList lines;
            switch (c.call) {
            case Call::Sync:
                sending->SendCommand("MONITOR STAT", &lines, 1, 0, 1);
                break;
            case Call::Queued:
                sending->SendCommandAsync("MONITOR STAT", 0, nullptr, 1);
                break;
            case Call::Execute:
                sending->ExecuteCommand("MONITOR STAT", &lines);
                break;
            }
            returned = true;
        });
        uint64_t destroyMs = 0;
        QTimer whileRunning;
        QObject::connect(&whileRunning, &QTimer::timeout, [&] {
            if (ReceivedStartingWith("MONITOR STAT").empty())
                return;
            whileRunning.stop();
            const uint64_t start = platform::monotonicMs();
            // Runs in the user-interface thread while the worker is still inside its call, and is
            // timed because the destruction may have to wait for that call.
            session.reset();
            destroyMs = platform::monotonicMs() - start;
        });
        whileRunning.start(2);
        // Events are served until the worker has returned, so that a handler it waits for can run.
        // The join follows when nothing can hold it any longer.
        EXPECT_TRUE(ServeEventsUntil([&] { return returned && !session; }));
        worker.join();
        if (c.delayMs > 3000)
            EXPECT_LT(destroyMs, 3000u);   // the command ended with the session, unanswered
        // The thread may outlive its session for a moment, and the harness must not be taken down
        // before it has left the list.
        EXPECT_TRUE(ServeEventsUntil([&] { return list->Count() == 0; }));
        TearDown();
        statuses.clear();
    }
}

// Here the thread that waits for the answer also runs the event that ends the session. SendCommand
// is still on the stack beneath it and must return false without using anything of the freed
// session.
TEST_F(ApplianceSessionTest, ASessionLetGoOfDuringTheUserInterfacesOwnCommandFreesNothingTheCallUses)
{
    enum class Event {
        Destroy,             // a timer destroys the session while the command waits
        DestroyOnWorker,     // a timer has a worker let go of the session while the command waits
        DisconnectOnDrop,    // the connection drops; its status queues a disconnection
        DestroyOnDrop,       // the connection drops; its status queues the session's end
    };
    struct Case {
        const char* name;
        Event event;
    };
    const Case cases[] = {
        {"destroyed by a user-interface event during that thread's own command", Event::Destroy},
        {"let go by a worker during the user-interface thread's own command", Event::DestroyOnWorker},
        {"a queued Disconnect after a drop during it", Event::DisconnectOnDrop},
        {"a queued destruction after a drop during it", Event::DestroyOnDrop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two events need a command that keeps waiting, so the answer is held back for
        // 4000 ms. The other two need the connection to drop.
        const bool drop = c.event != Event::Destroy && c.event != Event::DestroyOnWorker;
        StartAppliance([&](appliance::Config& config) {
            config.faults = {{"MONITOR STAT", drop ? appliance::FaultKind::Drop : appliance::FaultKind::Delay, drop ? 0 : 4000}};
        });
        ASSERT_TRUE(session->Connect());
        session->EnableErrorMessages(true);
        // The builder below is made with this pointer. It is used after the command only in the
        // case that keeps the session.
        TFirewallSession* sending = session.get();
        bool acted = false;
        // Takes the place of the harness's handler, so it records the status itself. Acted keeps
        // the action to one time, should the status come again.
        session->OnStatusChanged = [&](TTcpClientItem* thread, TConnectionStatus status, const std::string&) {
            statuses.push_back(status);
            if (status != ConnectionStatus::DisconnectedGracefully || acted)
                return;
            acted = true;
            // As the manager view and the session pool do: queued from the
            // status, here run once the thread has ended.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&, thread, event = c.event] {
                    // Waits at most about two seconds for the thread to end and serves no events
                    // meanwhile, so the end of the thread must not depend on this one.
                    for (int i = 0; i < 2000 && !thread->IsTerminated(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    if (event == Event::DisconnectOnDrop)
                        sending->Disconnect();
                    else
                        session.reset();
                },
                Qt::QueuedConnection);
        };
        QTimer whileRunning;
        QObject::connect(&whileRunning, &QTimer::timeout, [&] {
            // In the drop cases the status handler acts, and this timer does nothing.
            if (ReceivedStartingWith("MONITOR STAT").empty() || drop)
                return;
            whileRunning.stop();
            acted = true;
            // In the second case the session is destroyed on a worker while this thread stands in
            // the join, so the destructor cannot count on events being served here.
            if (c.event == Event::Destroy)
                session.reset();
            else
                std::thread([&] { session.reset(); }).join();
        });
        whileRunning.start(2);
        const uint64_t start = platform::monotonicMs();
        TCommandDomain domain(sending);
        // The event loop inside this call runs the timer or the queued action.
        EXPECT_FALSE(domain.SendCommand("MONITOR STAT"));
        EXPECT_LT(platform::monotonicMs() - start, 3000u);   // the command ended unanswered
        EXPECT_TRUE(acted) << Trace();
        EXPECT_TRUE(ServeEventsUntil([&] { return list->Count() == 0; }));
        // Disconnect leaves the session object in place, while the other three events destroy it.
        EXPECT_EQ(session == nullptr, c.event != Event::DisconnectOnDrop);
        if (c.event == Event::DisconnectOnDrop) {
            // The session survives without its thread, and its result list is gone as well.
            EXPECT_EQ(sending->Thread(), nullptr);
            EXPECT_EQ(sending->GetResultList(), nullptr);
        }
        TearDown();
        statuses.clear();
    }
}

TEST_F(ApplianceSessionTest, ConnectionRefusedIsReported)
{
    StartAppliance();
    session->Port = 1;   // nothing listens there
    EXPECT_FALSE(session->Connect());
    EXPECT_TRUE(Saw(ConnectionStatus::ConnectionRefused));
    // The ended thread object stays with the session after the failure, so the caller can still
    // ask it for its state.
    EXPECT_TRUE(session->Thread()->IsTerminated());
}

TEST(OConnectClient, TimeOutsAreAtLeastThreeSeconds)
{
    // The thread has no list and is not connected, as the last check shows. Storing a time-out
    // needs neither.
    std::shared_ptr<TTcpClientItem> thread = TTcpClientItem::Start(nullptr, "127.0.0.1", "a", "b", false, 1);
    struct Case {
        TTimeOutKind kind;
        int32_t seconds, stored;
    };
    // Values below 3 are raised to 3, and 4 and 900 are stored as they are.
    const Case cases[] = {{TTimeOutKind::Read, 0, 3}, {TTimeOutKind::Connect, 1, 3}, {TTimeOutKind::Read, 4, 4},
                          {TTimeOutKind::Connect, 900, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        thread->SetTimeOut(c.kind, c.seconds);
        EXPECT_EQ(thread->GetTimeOut(c.kind), c.stored);
    }
    EXPECT_EQ(thread->GetStatus(), ConnectionStatus::Disconnected);
}

TEST(OConnectClient, OnlyOneListPerProcess)
{
    TTCPClientList list;
    // The first list must still exist for the second to be refused, so both live in this scope.
    try {
        TTCPClientList second;
        ADD_FAILURE() << "a second list was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Only one TTcpClientList by application.");
    }
    EXPECT_EQ(ConnectionStatusText(ConnectionStatus::Authenticated), "Authenticated");
    EXPECT_EQ(CommandVersionFromName("9"), 9);
    // A name that stands for no known version gives 0, not an error.
    EXPECT_EQ(CommandVersionFromName("10"), 0);
}

// The folder is empty, so the library for protocol 3 cannot be loaded. The calls must then do
// nothing and report a failure instead of going through a function that was not found.
TEST(Iprotomgr, MissingLibraryGivesTheDefaults)
{
    QTemporaryDir dir;
    TProtocolManagerBinding binding(3, dir.path().toStdString() + "/");
    int key = 0;
    // Filled beforehand to show that SetupModule empties the version when there is no library.
    std::string answer, version = "x";
    TResponseCategory category = Category::Unknown;
    binding.SetupModule(nullptr, &key, 5, {}, {}, {}, 0, false, version);
    EXPECT_EQ(version, "");
    EXPECT_EQ(binding.StartSession(&key, "admin", "admin", 1), ConnectionStatus::UnknownError);
    EXPECT_FALSE(binding.SendCommand(&key, "VERSION", answer, category, true, 0));
    EXPECT_FALSE(binding.IsLoaded());   // every call tries the load again
    // Managers exist for protocols 3 to 6, so the numbers on either side give a null pointer that
    // callers must check.
    EXPECT_EQ(ProtocolManagerOf(2), nullptr);
    EXPECT_EQ(ProtocolManagerOf(7), nullptr);
}

} // namespace
