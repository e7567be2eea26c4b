// The system and high-availability jobs through the real module libraries: a
// host program runs one task against an emulated appliance beside the system
// and high-availability modules, which send their commands and decode the
// appliance's answers; the job objects keep what they mean in the record.
// A case may give the appliance other answers than the shipped fixtures.

#include "firewall/modules/src/DefFirewall.h"

#include "console/tasks/tests/host/FixtureFolder.h"
#include "tests/modbind/HostRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Stands in the expected attributes for a name the record must not have. The test puts the same
// text in place of a name it does not find, so presence and absence go through one comparison.
constexpr const char* kAbsent = "<absent>";

struct Case {
    const char* name;
    // Job names separated by commas, handed to the host as its first argument. The expected
    // commands below stand in the same order as the jobs that send them.
    std::string jobs;
    // Passed on after the jobs and the fixture folder. RunCase itself also looks for -nosystem in
    // this list.
    std::vector<std::string> arguments;             // host options and preset attributes
    std::map<std::string, std::string> answers;     // fixture file to its text, over the shipped ones
    int state;                                      // 5 finished, 6 aborted
    std::string status;
    std::map<std::string, std::string> attributes;  // kAbsent: not in the record
    std::vector<std::string> sent;                  // what the appliance received after the login
    std::string more = {};                          // a further line the host must write
};

// What the host printed, sorted by the start of its lines. Lines with no known start, such as
// "host kind=51", go to the last list, where Case::more is looked up.
struct Outcome {
    std::string state;
    std::map<std::string, std::string> attributes;
    std::vector<std::string> sent, other;
};

// Copies the fixtures with the case's own answers over them, runs the host on that copy and sorts
// its lines. The folder is a local object, so the copy lasts until the run is over and is deleted
// on return.
Outcome RunCase(const Case& c)
{
    QTemporaryDir folder;
    const std::string fixtures = folder.filePath("fixtures").toStdString();
    CopyFixtures(fixtures, c.answers);
    QStringList arguments{QString::fromStdString(c.jobs), QString::fromStdString("-fixtures=" + fixtures)};
    for (const std::string& argument : c.arguments)
        arguments << QString::fromStdString(argument);
    std::map<std::string, std::string> modules = {{"systemmod.so", "systemmod.so"}, {"hamod.so", "hamod.so"}};
    // The option works twice: the host receives it as an argument, and the system module is taken
    // out of the set for the run, which leaves hamod.so alone.
    if (std::find(c.arguments.begin(), c.arguments.end(), "-nosystem") != c.arguments.end())
        modules.erase("systemmod.so");
    const THostResult result = RunHostProgram("tasks_host", arguments, modules);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns an Outcome. After a bad exit code the lines are still sorted, so the later
    // comparisons can tell more.
    EXPECT_EQ(result.ExitCode, 0);
    Outcome outcome;
    for (const std::string& line : result.Lines) {
        // Cutting 5 characters drops "host " and keeps the label: "host state=5 status=" becomes
        // "state=5 status=", the form the test builds to compare with.
        if (line.starts_with("host state="))
            outcome.state = line.substr(5);
        else if (line.starts_with("host attr ")) {
            // The name runs from position 10 to the first '=', so it may contain spaces, and the
            // value may contain further '='. In "host attr HA Status=On" the '=' is at 19, which
            // gives the 9 characters "HA Status" and the value "On".
            const size_t equal = line.find('=');
            outcome.attributes[line.substr(10, equal - 10)] = line.substr(equal + 1);
        } else if (line.starts_with("host sent "))
            outcome.sent.push_back(line.substr(10));
        else
            outcome.other.push_back(line);
    }
    return outcome;
}

// Has to stay above kCases: both are built at program start in the order of their definitions, and
// a row copies this text.
const std::string kModel9(ModelSizeNames[9]);

// In the second row the appliance's date 12:00:00 with the offset +0100 is expected as the GMTDate
// 11:00:00. A row with an empty command list states that its jobs ended, well or badly, without
// asking the appliance anything.
const Case kCases[] = {
    {"properties fill the record and its kind", "properties", {},
     {{"system-property.txt",
       FixtureAnswer("SYSTEM PROPERTY",
                     "SerialNumber=F5A0000123\nModel=\"TVM200\"\nVersion=\"9.1.2.0\"\nType=Firewall\n")}},
     5, "", {{"Serial", "F5A0000123"}, {"Firmware", "9.1.2.0"}, {"Model", kModel9}, {"OEM", "Tavrik"}},
     {"SYSTEM PROPERTY"}, "host kind=51"},
    {"partitions, time zone and date", "clone,timezone,date", {},
     {{"system-clone.txt",
       FixtureAnswer("SYSTEM CLONE", "Partition=Backup\nOtherVersion=9.0.2.0\nLastSave=2026-12-19 06:00:00\n")},
      {"system-date.txt", FixtureAnswer("SYSTEM DATE", "Date=2026-12-19 12:00:00\n")}},
     5, "",
     {{"CurrentPartition", "Backup"}, {"OtherPartitionVersion", "9.0.2.0"},
      {"LastSaveToOtherPartition", "2026-12-19 06:00:00"}, {"GMTOffset", "+0100"},
      {"GMTDate", "2026-12-19 11:00:00"}},
     {"SYSTEM CLONE", "SYSTEM TIMEZONE GET", "SYSTEM DATE"}},
    {"a single partition and no copy date", "clone", {"LastSaveToOtherPartition=2026-01-01 00:00:00"},
     {{"system-clone.txt", FixtureAnswer("SYSTEM CLONE", "Partition=None\n")}},
     5, "", {{"CurrentPartition", "None"}, {"LastSaveToOtherPartition", kAbsent}, {"OtherPartitionVersion", kAbsent}},
     {"SYSTEM CLONE"}},
    {"a refused partition query goes on with none", "clone,date", {},
     {{"system-clone.txt", FixtureRefusal("SYSTEM CLONE")}, {"system-date.txt", FixtureAnswer("SYSTEM DATE", "")}},
     5, "", {{"CurrentPartition", "None"}, {"GMTDate", kAbsent}}, {"SYSTEM CLONE", "SYSTEM DATE"}},
    {"the partition copy waits longer than a read for its answer", "clone,dump",
     {"-slow=SYSTEM CLONE type={kind} fwserial=local=7000"}, {},
     5, "", {{"CurrentPartition", "Main"}}, {"SYSTEM CLONE", "SYSTEM CLONE type=DUMP fwserial=local"}},
    {"no partition copy on a single partition", "dump", {}, {},
     6, "This host has single partition. Partion backup is not possible.", {}, {}},
    {"a reboot the appliance accepts", "reboot", {}, {}, 5, "", {}, {"SYSTEM REBOOT"}, "host serving=0"},
    {"a reboot answer without its code aborts with the appliance's text", "reboot", {},
     {{"system-reboot.txt", "command: SYSTEM REBOOT\n100 code=00000000 msg=\"Ok\"\n"}}, 6, "Ok", {},
     {"SYSTEM REBOOT"}, "host serving=1"},
    {"no reboot without the modify right", "reboot", {"-readonly"}, {}, 6, "Not enough rights", {}, {},
     "host serving=1"},
    {"a job whose module is missing aborts naming it", "date,timezone", {"-nosystem"}, {},
     6, "\"SystemDate\" could not be sent.", {}, {}},
    {"high availability on: state, peer and synchronisation", "hastate,peerinfos,peerprops,sync",
     {"Firmware=9.1.0.0"}, {}, 5, "",
     {{"HA", "Available"}, {"HA Status", "On"}, {"PeerSerial", "SN100000P"}, {"PeerFirmware", "9.1.0.0"},
      {"PeerOtherPartitionFirmware", "9.0.2.0"}},
     {"CONFIG HA STATE", "HA INFO PEER", "HA PEERPROPERTY", "HA SYNC"}},
    {"high availability off: the peer is forgotten and not asked", "hastate,peerinfos,peerprops,sync",
     {"PeerSerial=SN1P", "PeerFirmware=9.1.0.0", "PeerOtherPartitionFirmware=9.0.2.0"},
     {{"config-ha-state.txt", FixtureAnswer("CONFIG HA STATE", "State=0\n")}}, 5, "",
     {{"HA", "Available"}, {"HA Status", "Off"}, {"PeerSerial", kAbsent}, {"PeerFirmware", kAbsent},
      {"PeerOtherPartitionFirmware", kAbsent}},
     {"CONFIG HA STATE"}},
    {"failed high-availability queries mark an error and go on", "peerprops,hastate,peerinfos",
     {"HA=Available", "HA Status=On"},
     {{"config-ha-state.txt", FixtureRefusal("CONFIG HA STATE")},
      {"ha-peerproperty.txt", FixtureRefusal("HA PEERPROPERTY")}},
     5, "", {{"HA Status", "Ha error"}}, {"HA PEERPROPERTY", "CONFIG HA STATE"}},   // no peer query after the error
    {"no synchronisation with a peer of other firmware", "sync",
     {"HA=Available", "HA Status=On", "Firmware=9.1.0.0", "PeerFirmware=9.0.0.0"}, {}, 5, "", {}, {}},
};

TEST(ModuleJobsTest, SystemAndHighAvailabilityJobsInterpretTheAnswersOfTheirModules)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCase(c);
        // State and status are compared as one text, so an unexpected status fails a case even
        // when its state is right.
        EXPECT_EQ(outcome.state, "state=" + std::to_string(c.state) + " status=" + c.status);
        // Looks at the listed names alone; further attributes in the record go unnoticed. A row
        // that cares about a leftover has to name it with kAbsent.
        for (const auto& [name, value] : c.attributes) {
            auto found = outcome.attributes.find(name);
            EXPECT_EQ(found == outcome.attributes.end() ? kAbsent : found->second, value) << name;
        }
        // The whole list is compared, so an extra command, a missing one or another order fails
        // the case.
        EXPECT_EQ(outcome.sent, c.sent);
        if (!c.more.empty()) {
            EXPECT_NE(std::find(outcome.other.begin(), outcome.other.end(), c.more), outcome.other.end()) << c.more;
        }
    }
}

} // namespace
