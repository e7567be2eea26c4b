// The information collection over several emulated appliances at once: a host
// program runs one collection beside the system and high-availability module
// libraries; the modules' commands, the console's own information and
// supervision commands, the sessions and the appliances are real.

#include "console/tasks/OSuperviseConfigurationCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "console/tasks/tests/host/FixtureFolder.h"
#include "tests/modbind/HostRun.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A row gives this as the expected value of an attribute that must be missing. The lookup yields
// the same text for a name not in the map, which keeps a missing attribute apart from one with an
// empty value.
constexpr const char* kAbsent = "<absent>";


// The information answer of a case: the shipped one with some keys replaced
// (an empty value drops the key).
std::string InfosAnswer(const std::map<std::string, std::string>& changes)
{
    // The {serial} marker stays in the text as it is. Appliances that share one fixture folder are
    // still expected to report different serials, so a fixed serial here would break the check on
    // them.
    std::map<std::string, std::string> keys = {
        {"Serial", "{serial}"}, {"Firmware", "9.1.0.0"}, {"OEM", "Tavrik"}, {"ProductModel", "TVM200"},
        {"HA", "On"}, {"PeerSerial", "{serial}P"}, {"PeerFirmware", "9.1.0.0"},
        {"PeerOtherPartitionFirmware", "9.0.2.0"}, {"GMTBootDate", "2026-12-20 06:15:00"},
        {"GMTDate", "2026-12-27 05:30:00"}, {"GMTOffset", "+0100"}, {"CurrentPartition", "Main"},
        {"OtherPartitionVersion", "9.0.2.0"}, {"LastSaveToOtherPartition", "2026-12-01 03:00:00"}};
    // A change can replace a key or add a new one. An empty value is stored first and skipped when
    // the text is built, so {"GMTOffset", ""} leaves out the whole GMTOffset line.
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::string text = "command: COCKPIT GETINFOS\n101 code=00000000 msg=\"Begin\"\n[Information]\n";
    // The map is sorted, so the keys are written in alphabetical order and not in the order listed
    // above.
    for (const auto& [key, value] : keys)
        if (!value.empty())
            text += key + "=" + value + "\n";
    return text + ".\n100 code=00000000 msg=\"Ok\"\n";
}

// Builds the input folders, runs the host program over them and sorts its output by appliance. The
// folders live as long as the test object, and Collect returns only with the program's result, so
// the program can read them during its whole run.
class GetInfosTest : public ::testing::Test {
protected:
    // A copy of the shipped fixtures with this information answer and these other answers.
    std::string Fixtures(const std::map<std::string, std::string>& changes,
                         std::map<std::string, std::string> answers = {})
    {
        const std::string folder = Folder("fixtures");
        // Set after the caller's answers were taken over, so the information answer built from the
        // changes wins even if the answers name the same file.
        answers["cockpit-getinfos.txt"] = InfosAnswer(changes);
        CopyFixtures(folder, answers);
        return folder;
    }
    // A state folder holding only the supervision record.
    std::string SupervisionState(const std::string& record)
    {
        const std::string folder = Folder("state");
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the record is on disk
        // before the path is returned. An empty record leaves only the section heading.
        std::ofstream(folder + "/supervision.txt") << "[supervision]\n" << record;
        return folder;
    }

    // What the host program printed about one appliance. A text whose line never came stays empty,
    // so a missing line fails a comparison with an expected value.
    struct Outcome {
        std::string state;
        std::map<std::string, std::string> attributes;
        std::vector<std::string> sent;
        std::vector<std::string> supervision;   // the supervision commands, unmasked
        std::string changed, check, dated;
    };
    struct Run {
        std::vector<Outcome> appliances;
        std::string modified;
    };
    // The position in the list is the appliance's number in the output: the lines of the first one
    // begin with "host 0 ". Outcomes therefore come back in the order in which the appliances were
    // given, however their lines are mixed.
    Run Collect(const std::vector<std::string>& appliances, const QStringList& options = {})
    {
        QStringList arguments = options;
        for (const std::string& appliance : appliances)
            arguments << QString::fromStdString("-appliance=" + appliance);
        const THostResult result =
            RunHostProgram("tasks_getinfos_host", arguments,
                           {{"systemmod.so", "systemmod.so"}, {"hamod.so", "hamod.so"}});
        EXPECT_EQ(result.ExitCode, 0);
        Run run;
        // Sized before reading, so an appliance without any line still has an outcome and the
        // tests can index by position.
        run.appliances.resize(appliances.size());
        for (const std::string& line : result.Lines) {
            // Tested before the numbered lines because this one belongs to the whole run. It has
            // no digit after "host " and would be dropped by the filter below.
            if (line.starts_with("host modified=")) {
                run.modified = line.substr(14);
                continue;
            }
            // The saying interface's own lines (cursor changes) are passed over.
            if (!line.starts_with("host ") || line.size() < 6 || !std::isdigit(static_cast<unsigned char>(line[5])))
                continue;
            // The number starts at position 5. In "host 12 state=5 status=" the blank is at 7, so
            // the index is 12 and the rest is "state=5 status=".
            const size_t blank = line.find(' ', 5);
            const size_t index = std::stoul(line.substr(5, blank - 5));
            // A number beyond the given appliances is passed over, as indexing with it would read
            // outside the vector.
            if (index >= run.appliances.size())
                continue;
            Outcome& o = run.appliances[index];
            const std::string rest = line.substr(blank + 1);
            if (rest.starts_with("state="))
                o.state = rest.substr(6);
            else if (rest.starts_with("attr ")) {
                // The split is at the first equals sign, so a value may contain more of them. For
                // "attr GMTOffset=+0100" the sign is at 14: the name is the 9 characters from
                // position 5, the value is "+0100".
                const size_t equal = rest.find('=');
                o.attributes[rest.substr(5, equal - 5)] = rest.substr(equal + 1);
            } else if (rest.starts_with("sent "))
                o.sent.push_back(rest.substr(5));
            else if (rest.starts_with("supervision "))
                o.supervision.push_back(rest.substr(12));
            else if (rest.starts_with("changed="))
                o.changed = rest.substr(8);
            else if (rest.starts_with("check="))
                o.check = rest.substr(6);
            else if (rest.starts_with("dated="))
                o.dated = rest.substr(6);
        }
        return run;
    }

    // Compares the complete line. A command sent with arguments is found only if they are given
    // too.
    static bool Sent(const Outcome& o, const std::string& command)
    {
        return std::find(o.sent.begin(), o.sent.end(), command) != o.sent.end();
    }

private:
    // Only forms a path; the callers see to the folder itself. Both kinds share one counter, so no
    // path is given twice in a test: "fixtures1" may be followed by "state2".
    std::string Folder(const std::string& kind)
    {
        return root.path().toStdString() + "/" + kind + std::to_string(++folders);
    }
    // Removes the folders with their content when the test object is destroyed. GoogleTest creates
    // a new object for each test, so tests share no files.
    QTemporaryDir root;
    int folders = 0;
};

// One kind of appliance with what its collection must bring. The commands listed as not sent
// matter as much as the sent ones: they show that a value came from the information answer and not
// from a separate question.
struct Profile {
    const char* name;
    std::map<std::string, std::string> infos;   // changes of the information answer
    std::string options;                        // further appliance options
    std::string state;                          // "5 status=" or the start of "6 status=..."
    std::map<std::string, std::string> attributes;
    std::vector<std::string> sent, notSent;
    std::map<std::string, std::string> answers = {};   // fixture file to its text, over the shipped ones
};

// The separate questions that the information answer can replace. The table uses each group as a
// whole, either expected or excluded.
const std::vector<std::string> kSystemJobs = {"SYSTEM CLONE", "SYSTEM TIMEZONE GET", "SYSTEM DATE"};
const std::vector<std::string> kHAJobs = {"CONFIG HA STATE", "HA INFO PEER", "HA PEERPROPERTY"};

// Takes the first list by value, so the shared constant passed in stays unchanged.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GetInfosTest, CollectsTwentyAppliancesOfEveryKindInOneRun)
{
    // The two older kinds show the split: command version 7 has to ask the high-availability
    // group, and its peer serial must be PEERSN from that answer. Firmware 5.0.1 has to ask the
    // system group and gets the partition Backup from there. In the second row a PeerSerial is
    // preset, so its absence afterwards proves that a stale value is removed.
    const Profile profiles[] = {
        {"current pair on two partitions", {}, "", "5 status=",
         {{"Firmware", "9.1.0.0"}, {"Model", "M-64"}, {"OEM", "Tavrik"}, {"HA", "Available"}, {"HA Status", "On"},
          {"PeerFirmware", "9.1.0.0"}, {"CurrentPartition", "Main"}, {"OtherPartitionVersion", "9.0.2.0"},
          {"GMTOffset", "+0100"}, {"CommandVersion", "9"}},
         {"SYSTEM PROPERTY", "COCKPIT GETINFOS", "COCKPIT GETSTATUS"}, Join(kSystemJobs, kHAJobs)},
        {"single appliance on one partition, another model and branding",
         {{"HA", "Off"}, {"CurrentPartition", "None"}, {"ProductModel", "TVL1000"}, {"OEM", "Partner"},
          {"GMTOffset", ""}},
         "attr:PeerSerial=OLDPEER", "5 status=",
         {{"HA", "Unavailable"}, {"HA Status", kAbsent}, {"PeerSerial", kAbsent}, {"CurrentPartition", "None"},
          {"OtherPartitionVersion", kAbsent}, {"ProductModel", "TVL1000"}, {"OEM", "Partner"}, {"GMTOffset", "0"}},
         {"COCKPIT GETINFOS", "COCKPIT GETSTATUS"}, Join(kSystemJobs, kHAJobs)},
        {"pair whose peer is unavailable", {{"PeerSerial", "Unavailable"}}, "", "5 status=",
         {{"HA", "Available"}, {"HA Status", "Ha error"}, {"PeerSerial", kAbsent}, {"PeerFirmware", kAbsent}},
         {"COCKPIT GETINFOS"}, {}},
        {"pair of command version 7 asks high availability separately", {}, "cv=7", "5 status=",
         {{"CommandVersion", "7"}, {"PeerSerial", "PEERSN"}, {"PeerFirmware", "7.0.0.0"}}, kHAJobs, kSystemJobs,
         {{"ha-peerproperty.txt",
           FixtureAnswer("HA PEERPROPERTY", "Serial=PEERSN\nVersion=7.0.0.0\nOtherPartitionVersion=6.0.0.0\n")}}},
        {"firmware before 5.0.2 asks partitions, time zone and date separately",
         {{"Firmware", "5.0.1"}, {"HA", "Off"}}, "cv=4", "5 status=",
         {{"Firmware", "5.0.1"}, {"CurrentPartition", "Backup"}, {"OtherPartitionVersion", "4.9.0.0"}},
         kSystemJobs, kHAJobs,
         {{"system-clone.txt",
           FixtureAnswer("SYSTEM CLONE", "Partition=Backup\nOtherVersion=4.9.0.0\nLastSave=2026-12-19 06:00:00\n")}}},
        {"unknown branding", {{"OEM", "Nobody"}}, "", "6 status=TCockpitJobs.CommandCallback error: Message Invalid branding",
         {}, {"COCKPIT GETINFOS"}, {"COCKPIT GETSTATUS"}},
        {"nothing answers", {}, "absent=1", "6 status=", {{"Firmware", kAbsent}}, {}, {}},
        {"wrong password", {}, "password=wrong", "6 status=Authentication failed (wrong user or password).",
         {{"Firmware", kAbsent}}, {}, {}},
    };
    // More appliances than profiles, so each profile is used at least twice: 20 over 8 gives the
    // first four profiles three appliances and the last four two. Appliance 19 has profile 19 % 8
    // = 3.
    constexpr size_t kCount = 20;
    // One folder per profile, shared by the appliances of that profile.
    std::vector<std::string> fixtures;
    for (const Profile& p : profiles)
        fixtures.push_back(Fixtures(p.infos, p.answers));
    std::vector<std::string> appliances;
    for (size_t i = 0; i < kCount; ++i) {
        const size_t p = i % std::size(profiles);
        appliances.push_back("fixtures=" + fixtures[p] + ";" + profiles[p].options);
    }
    const Run run = Collect(appliances, {"-max=8"});
    for (size_t i = 0; i < kCount; ++i) {
        const Profile& p = profiles[i % std::size(profiles)];
        SCOPED_TRACE(std::string(p.name) + ", appliance " + std::to_string(i));
        const Outcome& o = run.appliances[i];
        // Compares only the start, so a row may give "6 status=" and leave the wording of the
        // error open.
        EXPECT_TRUE(o.state.starts_with(p.state)) << o.state;
        for (const auto& [name, value] : p.attributes) {
            auto found = o.attributes.find(name);
            // A name that was not reported is read as kAbsent and so matches only the rows that
            // expect it to be missing.
            EXPECT_EQ(found == o.attributes.end() ? kAbsent : found->second, value) << name;
        }
        for (const std::string& command : p.sent)
            EXPECT_TRUE(Sent(o, command)) << command;
        for (const std::string& command : p.notSent)
            EXPECT_FALSE(Sent(o, command)) << command;
        // The date is expected only after success. The appliance of unknown branding did answer
        // COCKPIT GETINFOS, yet it ends in state 6 and must stay undated.
        const bool finished = p.state.starts_with("5");
        EXPECT_EQ(o.dated, finished ? "1" : "0");
        if (finished) {
            // The serial follows the position and not the profile: appliance 9 must report
            // SN100009 although it shares its fixtures with appliance 1. This shows that answers
            // are not mixed up between parallel sessions.
            EXPECT_EQ(o.attributes.at("Serial"), "SN" + std::to_string(100000 + i));
        }
    }
    // This appliance began without preset attributes, so its first collection has to count as a
    // change.
    EXPECT_EQ(run.appliances[0].changed, "1");
    EXPECT_EQ(run.modified, "1");
}

TEST_F(GetInfosTest, TheSecondCollectionOfAnUnchangedApplianceChangesNothingButItsDate)
{
    const std::string first = Fixtures({});
    // Differs from the first answer in the appliance's clock alone.
    const std::string later = Fixtures({{"GMTDate", "2026-12-27 06:45:10"}});
    // The record the first collection left, given to the second one.
    const Run once = Collect({"fixtures=" + first});
    // Turns each collected attribute into an option such as ";attr:HA=Available". The leading
    // semicolon lets the text be appended directly to the fixtures option.
    std::string preset;
    for (const auto& [name, value] : once.appliances[0].attributes)
        preset += ";attr:" + name + "=" + value;
    // The unchanged appliance has to stay first in the list. Serials follow the position, and the
    // preset record holds the serial of position 0. The second appliance starts from the same
    // record with other firmware and must report a change.
    const Run again = Collect({"fixtures=" + later + preset, "fixtures=" + Fixtures({{"Firmware", "9.1.1.0"}}) + preset});
    EXPECT_EQ(again.appliances[0].attributes.at("GMTDate"), "2026-12-27 06:45:10");
    EXPECT_EQ(again.appliances[0].changed, "0");
    EXPECT_EQ(again.appliances[1].changed, "1");
}

TEST_F(GetInfosTest, SupervisionStateOfEachAppliance)
{
    // The record is what the emulated appliance holds, the options are what the console knows
    // about it. The check is the client's state followed by its files, compared exactly.
    struct Case {
        const char* name;
        std::string record;     // the appliance's supervision record
        std::string options;    // appliance options
        std::string state;      // the task's end
        std::string check;      // the client's supervision state and files
        std::string sent;       // the check as the appliance logged it ("" none)
    };
    // The password in a record is the one the appliance wants. With "other" there and "pjt" from
    // the project, the check is refused: the files stay unknown, but the task still ends in state
    // 5. The password a"b fails before anything is sent, so its row expects state 6 and no
    // command.
    const Case cases[] = {
        {"modified files listed", "file=/etc/filter/01\nfile=/etc/network\n", "", "5 status=",
         "modified files=/etc/filter/01,/etc/network", "CONFIG STATUS CHECK password=\"pjt\""},
        {"nothing modified", "", "", "5 status=", "unmodified files=", "CONFIG STATUS CHECK password=\"pjt\""},
        {"the appliance cannot tell", "state=unknown\nfile=/etc/dns\n", "", "5 status=", "unknown files=",
         "CONFIG STATUS CHECK password=\"pjt\""},
        {"the client's own password", "password=own pw\nfile=/etc/ntp\n", "supervisionpassword=own pw", "5 status=",
         "modified files=/etc/ntp", "CONFIG STATUS CHECK password=\"own pw\""},
        {"the client's password equal to the project's is sent too", "password=pjt\nfile=/etc/ntp\n",
         "supervisionpassword=pjt", "5 status=", "modified files=/etc/ntp", "CONFIG STATUS CHECK password=\"pjt\""},
        {"a refused check leaves the state unknown and goes on", "password=other\nfile=/etc/ntp\n", "", "5 status=",
         "unknown files=", "CONFIG STATUS CHECK password=\"pjt\""},
        {"older appliances are not supervised", "file=/etc/ntp\n", "cv=4", "5 status=", "unmodified files=", ""},
        {"a password that would end the command line is never sent", "file=/etc/ntp\n",
         "supervisionpassword=a\"b", "6 status=", "unknown files=", ""},
    };
    std::vector<std::string> appliances;
    // Each appliance gets a state folder of its own, so one row's record cannot answer another
    // row's check.
    for (const Case& c : cases)
        appliances.push_back("fixtures=" + Fixtures({}) + ";state=" + SupervisionState(c.record) + ";" + c.options);
    // The project password holds for the whole run. Rows without a supervisionpassword option
    // expect "pjt" in the command; the row with "own pw" expects that one instead.
    const Run run = Collect(appliances, {"-supervision", "-projectpassword=pjt"});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Outcome& o = run.appliances[i];
        EXPECT_TRUE(o.state.starts_with(c.state)) << o.state;
        EXPECT_EQ(o.check, c.check);
        // Compares the whole list, so a check sent twice fails as well, and an empty expectation
        // demands that none was sent.
        EXPECT_EQ(o.supervision, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
        // The appliance's log never holds the password.
        for (const std::string& line : o.sent)
            if (line.starts_with("CONFIG STATUS")) {
                // The supervision lines above carry the real password for comparison; the
                // appliance's command log has to show the mask in its place.
                EXPECT_EQ(line, "CONFIG STATUS CHECK password=\"<hidden>\"");
            }
    }
}

TEST_F(GetInfosTest, ResetSupervisionBeforeTheCheck)
{
    // The record's validateAnswer chooses how the appliance answers the removal. The row without
    // it expects the plain success 100.
    struct Case {
        const char* name;
        std::string record;
        std::string state;
    };
    // Every success category of the removal counts as success.
    const Case cases[] = {
        {"removal answered 100", "file=/etc/a\n", "5 status="},
        {"removal answered 104", "file=/etc/a\nvalidateAnswer=104\n", "5 status="},
        {"removal answered 110", "file=/etc/a\nvalidateAnswer=110\n", "5 status="},
        {"removal refused", "file=/etc/a\nvalidateAnswer=200\n", "6 status=Refused"},
    };
    std::vector<std::string> appliances;
    for (const Case& c : cases)
        appliances.push_back("fixtures=" + Fixtures({}) + ";state=" + SupervisionState(c.record));
    // No project password is given here, so the check is expected without a password argument.
    const Run run = Collect(appliances, {"-supervision", "-reset"});
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Outcome& o = run.appliances[i];
        EXPECT_TRUE(o.state.starts_with(cases[i].state)) << o.state;
        // Asserted below, because the position of the removal is used for the order check and has
        // a meaning only if the command was sent.
        const auto remove = std::find(o.sent.begin(), o.sent.end(), "CONFIG STATUS REMOVE");
        ASSERT_NE(remove, o.sent.end());
        EXPECT_LT(std::distance(o.sent.begin(), remove),
                  std::distance(o.sent.begin(), std::find(o.sent.begin(), o.sent.end(), "CONFIG HA STATE")));
        // The refused removal ends in state 6, so nothing about a following check is expected for
        // it.
        if (cases[i].state.starts_with("5")) {
            EXPECT_TRUE(Sent(o, "CONFIG STATUS CHECK"));
            EXPECT_EQ(o.check, "unknown files=");   // the reference is gone
        }
    }
}

// Calls the functions that build the lines directly, without a host program or an appliance.
TEST(SuperviseConfigurationCmd, CommandLines)
{
    struct Case {
        std::string password;
        std::string check, validate;   // empty: refused
    };
    // Blanks and equals signs are kept inside the quotes. A quote, a line break or a zero
    // character is refused, since it could end the value or the line early. The zero character
    // needs the explicit length 3: without it the string would stop at "a" and be accepted.
    const Case cases[] = {
        {"", "CONFIG STATUS CHECK", "CONFIG STATUS VALIDATE"},
        {"pw", "CONFIG STATUS CHECK password=\"pw\"", "CONFIG STATUS VALIDATE password=\"pw\""},
        {"with blank = sign", "CONFIG STATUS CHECK password=\"with blank = sign\"",
         "CONFIG STATUS VALIDATE password=\"with blank = sign\""},
        {"a\"b", "", ""},
        {"a\r\nCONFIG STATUS REMOVE", "", ""},
        {std::string("a\0b", 3), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // The empty check line decides for both functions, so a refused row leaves both
        // expectations empty.
        if (c.check.empty()) {
            EXPECT_THROW(TSuperviseConfigurationCmd::CheckLine(c.password), ECommandValueError);
            EXPECT_THROW(TSuperviseConfigurationCmd::ValidateLine(c.password), ECommandValueError);
        } else {
            EXPECT_EQ(TSuperviseConfigurationCmd::CheckLine(c.password), c.check);
            EXPECT_EQ(TSuperviseConfigurationCmd::ValidateLine(c.password), c.validate);
        }
    }
    EXPECT_EQ(TSuperviseConfigurationCmd::RemoveLine(), "CONFIG STATUS REMOVE");
}

} // namespace
