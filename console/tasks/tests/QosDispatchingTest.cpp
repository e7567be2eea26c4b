// The QoS queues of the deployment job deployed to one destination through
// the QoS module: a host program runs the task against an emulated appliance
// beside a fake module library that records each export call with its
// arguments, answers it through the appliance and gives the destination's
// queue list of the case.

#include "tests/modbind/HostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Command identifiers of the QoS domain: (22 + 1) x 4096 + a number of the module's.
std::string Qos(int number, const std::string& line)
{
    return std::to_string(23 * 4096 + number) + " " + line;
}

struct Case {
    const char* name;
    std::string source, destination;
    int commandVersion;
    std::vector<std::string> calls;   // the export calls, in order (those with arguments as recorded with them)
    int state = 5;
    std::string status = {};
    std::map<std::string, std::string> refused = {};   // exports answered with a refusal
};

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
};

TEST(QosDispatchingTest, TheDestinationGetsTheDifferenceThenTheActivation)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> environment = {
            {"FAKE_Cmd_QidList", Qos(0, "NOP")},       {"FAKE_Cmd_QosSet", Qos(3, "NOP")},
            {"FAKE_Cmd_QidAdd", Qos(1, "NOP")},        {"FAKE_Cmd_QidRemove", Qos(2, "NOP")},
            {"FAKE_Cmd_QosActivate", Qos(4, "NOP")},   {"FAKE_DecodeQIdList", c.destination},
        };
        for (const auto& [name, line] : c.refused)
            environment["FAKE_" + name] = Qos(9, line);
        const THostResult result = RunHostProgram(
            "tasks_host",
            {"qos", QString::fromStdString("-queues=" + c.source),
             QString::fromStdString("-commandversion=" + std::to_string(c.commandVersion))},
            {{"qosmod.so", "tasks_FakeJobsModule.so"}, {"objectsmod.so", "modbind_FakeFull.so"}}, {}, environment);
        EXPECT_EQ(result.ExitCode, 0);
        std::vector<std::string> calls;
        std::string state;
        for (const std::string& line : result.Lines) {
            if (line.starts_with("host state="))
                state = line.substr(5);
            if (!line.starts_with("qosmod.so "))
                continue;
            const std::string call = line.substr(10);
            if (call.find(' ') != std::string::npos || call == "Cmd_QidList" || call == "Cmd_QosActivate" ||
                call == "DecodeQIdList")
                calls.push_back(call);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(state, "state=" + std::to_string(c.state) + " status=" + c.status);
    }
}

} // namespace
