// The system and high-availability jobs through their module libraries: a
// host program runs one task against an emulated appliance, beside a fake
// module library (standing for both modules) that queues the command line the
// case gives it and fills the module's records with the case's values; the
// job objects interpret the real answers.

#include "firewall/modules/src/DefFirewall.h"

#include "console/tasks/tests/fakes/ScriptedCommands.h"
#include "tests/modbind/HostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kAbsent = "<absent>";


struct Case {
    const char* name;
    std::string jobs;
    std::vector<std::string> arguments;             // host options and preset attributes
    std::map<std::string, std::string> script;      // export to what the fake plays
    int state;                                      // 5 finished, 6 aborted
    std::string status;
    std::map<std::string, std::string> attributes;  // kAbsent: not in the record
    std::vector<std::string> sent;                  // what the appliance received after the login
    std::vector<std::string> calls = {};            // fake records that must appear ("!" in front: must not)
    std::string more = {};                          // a further line the host must write
};

struct Outcome {
    std::string state;
    std::map<std::string, std::string> attributes;
    std::vector<std::string> sent, calls, other;
};

Outcome RunCase(const Case& c)
{
    QStringList arguments{QString::fromStdString(c.jobs)};
    for (const std::string& argument : c.arguments)
        arguments << QString::fromStdString(argument);
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : c.script)
        environment["FAKE_" + name] = value;
    const THostResult result = RunHostProgram(
        "tasks_host", arguments,
        {{"systemmod.so", "tasks_FakeJobsModule.so"}, {"hamod.so", "tasks_FakeJobsModule.so"}}, {}, environment);
    EXPECT_EQ(result.ExitCode, 0);
    Outcome outcome;
    for (const std::string& line : result.Lines) {
        if (line.starts_with("host state="))
            outcome.state = line.substr(5);
        else if (line.starts_with("host attr ")) {
            const size_t equal = line.find('=');
            outcome.attributes[line.substr(10, equal - 10)] = line.substr(equal + 1);
        } else if (line.starts_with("host sent "))
            outcome.sent.push_back(line.substr(10));
        else if (line.starts_with("systemmod.so ") || line.starts_with("hamod.so "))
            outcome.calls.push_back(line);
        else
            outcome.other.push_back(line);
    }
    return outcome;
}

bool Contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

const std::string kModel9(ModelSizeNames[9]);

const Case kCases[] = {
    {"properties fill the record and its kind", "properties", {},
     {{"SystemProp", SystemCommand(2, "SYSTEM PROPERTY")}, {"FillFwProp", "F5A0000123|31|9.1.2.0"}},
     5, "", {{"Serial", "F5A0000123"}, {"Firmware", "9.1.2.0"}, {"Model", kModel9}, {"OEM", "Tavrik"}},
     {"SYSTEM PROPERTY"}, {"systemmod.so FillFwProp"}, "host kind=51"},
    {"partitions, time zone and date", "clone,timezone,date", {},
     {{"SystemCloneCallBack", SystemCommand(3, "SYSTEM CLONE")}, {"FillSystemClone", "2|9.0.2.0|46375.25"},
      {"SystemTimeZoneGetCallBack", SystemCommand(14, "SYSTEM TIMEZONE GET")}, {"FillSystemTimeZone", "Europe|Paris|+0100"},
      {"SystemDate", SystemCommand(10, "SYSTEM DATE")}, {"FillSystemDate", "46375.5"}},
     5, "",
     {{"CurrentPartition", "Backup"}, {"OtherPartitionVersion", "9.0.2.0"},
      {"LastSaveToOtherPartition", "2026-12-19 06:00:00"}, {"GMTOffset", "+0100"},
      {"GMTDate", "2026-12-19 11:00:00"}},
     {"SYSTEM CLONE", "SYSTEM TIMEZONE GET", "SYSTEM DATE"}},
    {"a single partition and no copy date", "clone", {"LastSaveToOtherPartition=2026-01-01 00:00:00"},
     {{"SystemCloneCallBack", SystemCommand(3, "SYSTEM CLONE")}, {"FillSystemClone", "0||-657434"}},
     5, "", {{"CurrentPartition", "None"}, {"LastSaveToOtherPartition", kAbsent}, {"OtherPartitionVersion", kAbsent}},
     {"SYSTEM CLONE"}},
    {"a refused partition query goes on with none", "clone,date", {},
     {{"SystemCloneCallBack", SystemCommand(3, "NO SUCH COMMAND")}, {"SystemDate", SystemCommand(10, "SYSTEM DATE")},
      {"FillSystemDate", "0"}},
     5, "", {{"CurrentPartition", "None"}, {"GMTDate", kAbsent}}, {"NO SUCH COMMAND", "SYSTEM DATE"}},
    {"the partition copy waits 900 s for its answer", "clone,dump", {},
     {{"SystemCloneCallBack", SystemCommand(3, "SYSTEM CLONE")}, {"FillSystemClone", "1|9.0.2.0|0"},
      {"SystemCloneDump", SystemCommand(4, "SYSTEM CLONE")}},
     5, "", {{"CurrentPartition", "Main"}}, {"SYSTEM CLONE", "SYSTEM CLONE"},
     {"systemmod.so SystemCloneDump kind=0 readTimeOut=900"}},
    {"no partition copy on a single partition", "dump", {}, {{"SystemCloneDump", SystemCommand(4, "SYSTEM CLONE")}},
     6, "This host has single partition. Partion backup is not possible.", {}, {}, {"!systemmod.so SystemCloneDump"}},
    {"a reboot the appliance accepts", "reboot", {}, {{"SystemReboot", SystemCommand(6, "SYSTEM REBOOT")}},
     5, "", {}, {"SYSTEM REBOOT"}, {"systemmod.so SystemReboot"}, "host serving=0"},
    {"a reboot answer without its code aborts with the appliance's text", "reboot", {},
     {{"SystemReboot", SystemCommand(6, "NOP")}}, 6, "Ok", {}, {"NOP"}},
    {"no reboot without the modify right", "reboot", {"-readonly"}, {{"SystemReboot", SystemCommand(6, "SYSTEM REBOOT")}},
     6, "Not enough rights", {}, {}, {"!systemmod.so SystemReboot"}, "host serving=1"},
    {"a job the module does not send aborts naming it", "date,timezone", {}, {},
     6, "\"SystemDate\" could not be sent.", {}, {}, {"systemmod.so SystemDate", "!systemmod.so SystemTimeZoneGetCallBack"}},
    {"high availability on: state, peer and synchronisation", "hastate,peerinfos,peerprops,sync",
     {"Firmware=9.1.0.0"},
     {{"StateGet", HACommand(4, "CONFIG HA STATE")}, {"FillState", "1"}, {"HAInfoCallback", HACommand(12, "HA INFO PEER")},
      {"PeerPropertiesCallback", HACommand(14, "HA PEERPROPERTY")}, {"FillHaInfoVersion", "SN1P|9.1.0.0|9.0.2.0"},
      {"Synchronize", HACommand(10, "HA SYNC")}},
     5, "",
     {{"HA", "Available"}, {"HA Status", "On"}, {"PeerSerial", "SN1P"}, {"PeerFirmware", "9.1.0.0"},
      {"PeerOtherPartitionFirmware", "9.0.2.0"}},
     {"CONFIG HA STATE", "HA INFO PEER", "HA PEERPROPERTY", "HA SYNC"},
     {"hamod.so HAInfoCallback peer=1", "hamod.so FillHaInfo", "hamod.so Synchronize"}},
    {"high availability off: the peer is forgotten and not asked", "hastate,peerinfos,peerprops,sync",
     {"PeerSerial=SN1P", "PeerFirmware=9.1.0.0", "PeerOtherPartitionFirmware=9.0.2.0"},
     {{"StateGet", HACommand(4, "CONFIG HA STATE")}, {"FillState", "0"}, {"HAInfoCallback", HACommand(12, "HA INFO PEER")},
      {"PeerPropertiesCallback", HACommand(14, "HA PEERPROPERTY")}, {"Synchronize", HACommand(10, "HA SYNC")}},
     5, "",
     {{"HA", "Available"}, {"HA Status", "Off"}, {"PeerSerial", kAbsent}, {"PeerFirmware", kAbsent},
      {"PeerOtherPartitionFirmware", kAbsent}},
     {"CONFIG HA STATE"}, {"!hamod.so HAInfoCallback peer=1", "!hamod.so Synchronize"}},
    {"failed high-availability queries mark an error and go on", "peerprops,hastate,peerinfos",
     {"HA=Available", "HA Status=On"},
     {{"StateGet", HACommand(4, "NO SUCH COMMAND")}, {"PeerPropertiesCallback", HACommand(14, "NO SUCH COMMAND")},
      {"HAInfoCallback", HACommand(12, "HA INFO PEER")}},
     5, "", {{"HA Status", "Ha error"}}, {"NO SUCH COMMAND", "NO SUCH COMMAND"}},   // no peer query after the error
    {"no synchronisation with a peer of other firmware", "sync",
     {"HA=Available", "HA Status=On", "Firmware=9.1.0.0", "PeerFirmware=9.0.0.0"},
     {{"Synchronize", HACommand(10, "HA SYNC")}}, 5, "", {}, {}, {"!hamod.so Synchronize"}},
};

TEST(ModuleJobsTest, SystemAndHighAvailabilityJobsInterpretTheAnswersOfTheirModules)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCase(c);
        EXPECT_EQ(outcome.state, "state=" + std::to_string(c.state) + " status=" + c.status);
        for (const auto& [name, value] : c.attributes) {
            auto found = outcome.attributes.find(name);
            EXPECT_EQ(found == outcome.attributes.end() ? kAbsent : found->second, value) << name;
        }
        EXPECT_EQ(outcome.sent, c.sent);
        for (const std::string& call : c.calls) {
            if (call.starts_with("!"))
                EXPECT_FALSE(Contains(outcome.calls, call.substr(1))) << call;
            else
                EXPECT_TRUE(Contains(outcome.calls, call)) << call;
        }
        if (!c.more.empty())
            EXPECT_TRUE(Contains(outcome.other, c.more)) << c.more;
    }
}

} // namespace
