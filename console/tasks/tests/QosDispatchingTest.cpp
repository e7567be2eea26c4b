// The QoS queues of the deployment job deployed to one destination: through
// the QoS module against appliances that keep their QoS settings; and, for the
// order of the calls and the refusals, through a fake module library beside a
// host program that records each export call with its arguments, answers it
// through the appliance and gives the destination's queue list of the case.

#include "console/tasks/OQOSDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/bind/IQos.h"

#include "tests/appliance/ApplianceFarm.h"
#include "tests/modbind/HostRun.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Command identifiers of the QoS domain: (22 + 1) x 4096 + a number of the module's.
std::string Qos(int number, const std::string& line)
{
    // Every export of the fake module is answered in this form: Qos(1, "NOP") gives "94209 NOP",
    // since 23 x 4096 is 94208. The number has to stay at the front of the line, with one space
    // before the command text.
    return std::to_string(23 * 4096 + number) + " " + line;
}

// A case that leaves out the last three members expects the queues to go through: state 5, an
// empty status text and no export refused. The cases that stop early give state 6 with the text
// they expect.
struct Case {
    const char* name;
    std::string source, destination;
    int commandVersion;
    std::vector<std::string> calls;   // the export calls, in order (those with arguments as recorded with them)
    int state = 5;
    std::string status = {};
    std::map<std::string, std::string> refused = {};   // exports answered with a refusal
};

// Second case traced: f and d exist only at the destination and are removed, last one first. b is
// on both sides with another value (2 against 9) and is sent with update=1. e and c exist only at
// the source and follow with update=0, again last one first. a is equal on both sides and gets no
// call. The expected calls of a case that stops end at the last export reached, so they also show
// that no activation follows.
const Case kCases[] = {
    {"equal queues: list, settings, activation", "a:1,b:2", "b:2,a:1", 9,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0", "Cmd_QosActivate"}},
    {"removals, updates and additions, each list walked from its end", "a:1,b:2,c:3,e:5", "a:1,b:9,d:4,f:6", 9,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0", "Cmd_QidRemove qid=f force=1",
      "Cmd_QidRemove qid=d force=1", "Cmd_QidAdd qid=b update=1", "Cmd_QidAdd qid=e update=0",
      "Cmd_QidAdd qid=c update=0", "Cmd_QosActivate"}},
    {"a renamed queue is removed and added; no activation up to version 3", "new:1", "old:1", 3,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0", "Cmd_QidRemove qid=old force=1",
      "Cmd_QidAdd qid=new update=0"}},
    {"a refused addition stops the task with the appliance's text", "a:1,b:2", "", 9,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0", "Cmd_QidAdd qid=b update=0"}, 6,
     "Unknown command", {{"Cmd_QidAdd", "NO SUCH COMMAND"}}},
    {"a queue name that cannot go into a command line stops the task before it is sent", "a:1,x\r\ny:2", "a:1", 9,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0"}, 6,
     "QoS item \"x  y\": A value of an appliance command may not hold a carriage return (CR)."},
    {"so does a comment that cannot", "a:1,b:2#late\nnight", "a:1", 9,
     {"Cmd_QidList", "DecodeQIdList", "Cmd_QosSet bandwidth=0 drop=0"}, 6,
     "QoS item \"b\": A value of an appliance command may not hold a line feed (LF)."},
};

// Each case runs in a host program of its own, so nothing carries over from one to the next. The
// FAKE_ variables tell the fake module what each export answers, and the host's output lines are
// the only result read back here.
TEST(QosDispatchingTest, TheDestinationGetsTheDifferenceThenTheActivation)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> environment = {
            {"FAKE_Cmd_QidList", Qos(0, "NOP")},       {"FAKE_Cmd_QosSet", Qos(3, "NOP")},
            {"FAKE_Cmd_QidAdd", Qos(1, "NOP")},        {"FAKE_Cmd_QidRemove", Qos(2, "NOP")},
            {"FAKE_Cmd_QosActivate", Qos(4, "NOP")},   {"FAKE_DecodeQIdList", c.destination},
        };
        // This has to come after the defaults, because it overwrites their entries: for the
        // refused addition FAKE_Cmd_QidAdd changes from "94209 NOP" to "94217 NO SUCH COMMAND".
        for (const auto& [name, line] : c.refused)
            environment["FAKE_" + name] = Qos(9, line);
        const THostResult result = RunHostProgram(
            "tasks_host",
            {"qos", QString::fromStdString("-queues=" + c.source),
             QString::fromStdString("-commandversion=" + std::to_string(c.commandVersion))},
            {{"qosmod.so", "tasks_FakeJobsModule.so"}, {"objectsmod.so", "modbind_FakeFull.so"}}, {}, environment);
        // A refused or stopped task still ends the host with 0; the refusal shows in the state
        // line alone.
        EXPECT_EQ(result.ExitCode, 0);
        std::vector<std::string> calls;
        std::string state;
        for (const std::string& line : result.Lines) {
            // Cutting 5 characters takes off "host " and keeps "state=5 status=", the form that
            // the last check builds from the case.
            if (line.starts_with("host state="))
                state = line.substr(5);
            if (!line.starts_with("qosmod.so "))
                continue;
            // The prefix "qosmod.so " is 10 characters long, so the export name starts right after
            // it.
            const std::string call = line.substr(10);
            // A line with a space carries arguments and is kept. Of the exports recorded by name
            // alone, just these three count; others are passed over, so a new export without
            // arguments stays unnoticed until it is added here.
            if (call.find(' ') != std::string::npos || call == "Cmd_QidList" || call == "Cmd_QosActivate" ||
                call == "DecodeQIdList")
                calls.push_back(call);
        }
        // The vectors are compared whole, so an extra, missing or reordered call fails the case.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(state, "state=" + std::to_string(c.state) + " status=" + c.status);
    }
}

} // namespace

// Through the QoS module against appliances that keep their QoS settings.
namespace {

// Compared with the destination below, this gives one queue of each kind: voice is equal, bulk
// differs only in min (100 against 50), web is missing there, and old exists only there. The
// general settings differ too. Changing either text changes the commands expected in the test.
const char* const kSourceQos = R"([qos]
bandwidth=1000
drop=1
max_qids=32
policy=RED
policy=TailDrop
[qid voice]
type=PRIQ
pri=5
color=FF0000
comment=calls
[qid bulk]
type=CBQ
min=100
max=500
min_rev=100
max_rev=500
color=00FF00
comment=
[qid web]
type=CBQ
min=200
max=800
min_rev=200
max_rev=800
color=0000FF
comment=browsing
)";

const char* const kDestinationQos = R"([qos]
bandwidth=500
drop=0
max_qids=32
policy=RED
policy=TailDrop
[qid voice]
type=PRIQ
pri=5
color=FF0000
comment=calls
[qid bulk]
type=CBQ
min=50
max=500
min_rev=100
max_rev=500
color=00FF00
comment=
[qid old]
type=PRIQ
pri=1
color=000000
comment=
)";

// Handles this thread's Qt events while it waits, for at most 10 seconds, so that work delivered
// through the event loop goes on. A plain sleep would hold it up.
bool WaitFor(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is asked once more after the loop, so a result that arrives with the last
    // events before the deadline still counts. It must therefore be harmless to call repeatedly.
    return done();
}

// Runs the whole deployment once with command version 3, which gets no activation, and once with
// 9, which does. Folder, appliances and client list are made anew for each version.
TEST(QosDispatchingTest, TheDestinationKeepsTheSourcesQueuesAfterwards)
{
    for (int version : {3, 9}) {
        SCOPED_TRACE(version);
        QTemporaryDir folder;
        // The stream is a temporary and closes at the end of its statement, so qos.txt is complete
        // before an appliance is started on the folder.
        auto state = [&](const char* name, const char* qos) {
            const std::string path = folder.filePath(name).toStdString();
            std::filesystem::create_directories(path);
            std::ofstream(path + "/qos.txt") << qos;
            return path;
        };
        appliance::ApplianceFarm farm;
        std::string error;
        appliance::ApplianceEmulator* emulators[2] = {};
        const std::string states[2] = {state("source", kSourceQos), state("destination", kDestinationQos)};
        for (int i = 0; i < 2; ++i) {
            // The index ties everything together: 0 is the source and 1 the destination, in the
            // states, the emulators and the addresses used further down.
            emulators[i] = farm.add(
                i,
                [&](appliance::Config& c) {
                    c.state = states[i];
                    c.commandVersion = version;
                },
                &error);
            ASSERT_TRUE(emulators[i]) << error;
        }
        TTCPClientList list;
        // Any serial and any command version is accepted, so neither check can stop a connection
        // to the emulated appliances.
        list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        // Reads an appliance's settings through a session of its own. A failed ASSERT leaves only
        // this lambda: the test is marked as failed but goes on with the config as it stands.
        auto read = [&](int index, TQosConfig& config) {
            TFirewallSession session(&list, appliance::ApplianceFarm::address(index), "admin", "admin",
                TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
            session.SetTimeOut(TTimeOutKind::Read, 5);
            session.SetTimeOut(TTimeOutKind::Connect, 5);
            ASSERT_TRUE(session.Connect());
            // Connect returning true is not enough; the settings are loaded only once the login
            // has gone through.
            ASSERT_TRUE(WaitFor([&] { return session.IsAuthenticated(); }));
            ASSERT_TRUE(IQos::LoadQosConfiguration(&session, &config, 1));
            session.Disconnect();
        };
        TDispatching job;
        read(0, job.QosConfig);
        job.SourceCommandVersion = static_cast<uint8_t>(version);

        TClient client("fw1");
        client.SetAddress(appliance::ApplianceFarm::address(1));
        client.SetLogin("admin");
        client.SetPassword("admin");
        {
            // The task pointer is used only inside this block, while the manager still exists. The
            // manager's WaitFor is its own method, not the helper above.
            TTavrikConnectManager manager(&list, 1);
            manager.TimeoutForConnection = 5;
            manager.TimeoutForRead = 5;
            auto* task = new TQOSDispatchingTask(&manager, &list, &client, job);
            manager.AddTask(task);
            manager.Run();
            ASSERT_TRUE(manager.WaitFor(30000));
            ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        }
        std::vector<std::string> sent;
        // Must run before the settings are read back from the destination, so that the list holds
        // the task's commands and not those of the later session. Each line is cut before "
        // type="; a line without it stays whole, because find then returns npos.
        for (const appliance::ReceivedCommand& command : emulators[1]->commands())
            if (command.line.rfind("CONFIG OBJECT QOS", 0) == 0)
                sent.push_back(command.line.substr(0, command.line.find(" type=")));
        // voice is equal and does not appear. The changed bulk and the new web both go out as ADD.
        std::vector<std::string> expected = {
            "CONFIG OBJECT QOS QID LIST", "CONFIG OBJECT QOS SET bandwidth=1000 drop=1",
            "CONFIG OBJECT QOS QID REMOVE qid=\"old\" force=1", "CONFIG OBJECT QOS QID ADD qid=\"bulk\"",
            "CONFIG OBJECT QOS QID ADD qid=\"web\""};
        if (version > 3)
            expected.push_back("CONFIG OBJECT QOS ACTIVATE");
        EXPECT_EQ(sent, expected);

        TQosConfig back;
        read(1, back);
        // An equal count together with every source queue found by name means that old is gone.
        // The order of the queues is not compared, and bandwidth and drop are checked only through
        // the SET line above.
        ASSERT_EQ(back.Count(), job.QosConfig.Count());
        for (int i = 0; i < job.QosConfig.Count(); ++i) {
            const TQosId& wanted = *job.QosConfig.GetItem(i);
            const int found = back.IndexOfName(wanted.Name);
            ASSERT_GE(found, 0) << wanted.Name;
            EXPECT_TRUE(back.GetItem(found)->IsEqual(wanted, false)) << wanted.Name;
        }
        list.AbortAll();
    }
}

} // namespace
