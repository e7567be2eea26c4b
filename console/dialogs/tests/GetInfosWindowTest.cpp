// The "Get infos" window over emulated appliances: a host program opens it
// offscreen beside the system and high-availability module libraries; the
// sessions, the modules, the console's information commands and the
// appliances are real. The update server's answer to the branch
// request is the host's (the request itself is the web update box's, tested
// with the update-server emulator).

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/modbind/HostRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> appliances;   // "current", "older" or "" (an appliance of the older firmware
                                           // first) with further options after ";"
    QStringList options;
    std::string info;                      // the information zone at the end
    std::vector<std::string> asked;        // serials asked of the update server, in order
    std::vector<std::string> branches;     // each appliance's branch afterwards
    std::vector<std::string> states;       // each task's end
    std::string stopped;                   // the run's end after the stop question ("" not asked)
    bool closedByItself;
    std::string result;                    // 1 OK, 2 Cancel
};

class GetInfosWindowTest : public ::testing::Test {
protected:
    // A copy of the emulator's fixtures telling that firmware, named in the
    // disk's bytes as the emulator and the host's command line take it.
    std::string Fixtures(const std::string& firmware)
    {
        const std::string folder = QFile::encodeName(root.filePath(QString::fromStdString(firmware))).toStdString();
        if (std::filesystem::exists(folder))
            return folder;
        std::filesystem::copy(appliance::ApplianceEmulator::defaultFixtures(), folder,
                              std::filesystem::copy_options::recursive);
        std::ifstream in(folder + "/cockpit-getinfos.txt");
        std::string text, line;
        while (std::getline(in, line))
            text += (line.starts_with("Firmware=") ? "Firmware=" + firmware : line) + "\n";
        in.close();
        std::ofstream(folder + "/cockpit-getinfos.txt", std::ios::trunc) << text;
        return folder;
    }

    std::vector<std::string> Run(const Case& c)
    {
        QStringList arguments = c.options;
        for (const std::string& appliance : c.appliances) {
            const size_t semicolon = appliance.find(';');
            const std::string kind = appliance.substr(0, semicolon);
            const std::string rest = semicolon == std::string::npos ? "" : appliance.substr(semicolon);
            arguments << QString::fromStdString("-appliance=fixtures=" +
                                                Fixtures(kind == "older" ? "8.0.1.0" : "9.1.0.0") + rest);
        }
        const THostResult result = RunHostProgram(
            "cockpit_getinfos_window_host", arguments,
            {{"systemmod.so", "systemmod.so"}, {"hamod.so", "hamod.so"}}, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
        EXPECT_EQ(result.ExitCode, 0);
        return result.Lines;
    }

private:
    QTemporaryDir root;
};

std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(prefix))
            found.push_back(line.substr(prefix.size()));
    return found;
}

std::string Info(int succeeded, int failed, int updated, int total)
{
    return "Success: " + std::to_string(succeeded) + " | Failed: " + std::to_string(failed) +
           " | Updated infos: " + std::to_string(updated) + " | Total: " + std::to_string(total);
}

TEST_F(GetInfosWindowTest, RunsTheCollectionThenAsksTheBranchesOfOlderAppliances)
{
    const std::string offline = " | Offline mode detected so no WEB data retrieved";
    const Case cases[] = {
        {"older appliances are asked for once per serial, reachable ones only",
         {"current", "older", "older;serial=PAIR1", "older;serial=PAIR1", "older;absent=1", "older;password=wrong"},
         {"-branch=3"}, Info(4, 2, 4, 6), {"SN100001", "PAIR1"},
         {"none", "Export1", "Export1", "Export1", "none", "none"}, {"5", "5", "5", "5", "6", "6"}, "", false, "2"},
        {"a fully successful run closes by itself when the setting says so", {"current", "older"},
         {"-autoclose", "-branch=1"}, Info(2, 0, 2, 2), {"SN100001"}, {"none", "Europe"}, {"5", "5"}, "", true, "1"},
        {"a failure keeps the window open", {"current", "current;absent=1"}, {"-autoclose"}, Info(1, 1, 1, 2), {},
         {"none", "none"}, {"5", "6"}, "", false, "2"},
        {"OK after a failed run is no success", {"current", "current;absent=1"}, {"-press=ok"}, Info(1, 1, 1, 2),
         {}, {"none", "none"}, {"5", "6"}, "", false, "2"},
        {"OK after a successful run", {"current"}, {"-press=ok"}, Info(1, 0, 1, 1), {}, {"none"}, {"5"}, "", false,
         "1"},
        {"no web request in offline mode", {"older"}, {"-offline", "-autoclose"}, Info(1, 0, 1, 1) + offline, {},
         {"none"}, {"5"}, "", true, "1"},
        {"nothing to collect", {}, {}, Info(0, 0, 0, 0), {}, {}, {}, "", false, "1"},
        {"keeping the run going", {"current;delay=2500", "older"}, {"-close=no", "-branch=2"}, Info(2, 0, 2, 2),
         {"SN100001"}, {"none", "Interne"}, {"5", "5"}, "0", false, "1"},
        {"stopping the run", {"current;delay=2500", "current;delay=2500"}, {"-close=yes"}, Info(0, 2, 2, 2), {},
         {"none", "none"}, {"6", "6"}, "1", false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = Run(c);
        EXPECT_EQ(After(lines, "host info "), std::vector<std::string>{c.info});
        EXPECT_EQ(After(lines, "host asked "), c.asked);
        std::vector<std::string> branches, states;
        for (size_t i = 0; i < c.appliances.size(); ++i) {
            const std::vector<std::string> branch = After(lines, "host " + std::to_string(i) + " branch=");
            const std::vector<std::string> state = After(lines, "host " + std::to_string(i) + " state=");
            branches.push_back(branch.empty() ? "?" : branch.front());
            states.push_back(state.empty() ? "?" : state.front());
        }
        EXPECT_EQ(branches, c.branches);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(After(lines, "host stopped="),
                  c.stopped.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.stopped});
        EXPECT_EQ(After(lines, "host closed=").size(), c.closedByItself ? 1u : 0u);
        EXPECT_EQ(After(lines, "host result="), std::vector<std::string>{c.result});
    }
}

} // namespace

namespace {

// The parameters editor's "&Update infos" runs the window on the appliance
// being edited; OK then keeps what was collected.
TEST_F(GetInfosWindowTest, TheEditorCollectsTheApplianceItEdits)
{
    const Case editing = {"editor", {"current"}, {"-editor", "-autoclose"}, "", {}, {}, {}, "", false, ""};
    const std::vector<std::string> lines = Run(editing);
    EXPECT_EQ(After(lines, "host editor="), std::vector<std::string>{"1"});
    EXPECT_EQ(After(lines, "host 0 firmware="), std::vector<std::string>{"9.1.0.0"});
}

} // namespace

namespace {

// The views' "Infos" command collects the enabled appliances with an address
// of the selection only, and opens no window when none is left.
TEST_F(GetInfosWindowTest, TheSelectionsEnabledAppliancesAreCollected)
{
    const Case collecting = {"selection", {"current", "current"}, {"-selection", "-autoclose"}, "", {}, {}, {}, "",
                             false, ""};
    std::vector<std::string> lines = Run(collecting);
    EXPECT_EQ(After(lines, "host collected="), std::vector<std::string>{"1"});
    EXPECT_EQ(After(lines, "host 0 firmware="), std::vector<std::string>{"9.1.0.0"});
    EXPECT_EQ(After(lines, "host 1 firmware="), std::vector<std::string>{"9.1.0.0"});
    EXPECT_EQ(After(lines, "host disabled firmware="), std::vector<std::string>{"none"});
    EXPECT_TRUE(After(lines, "host window=").empty());   // every collected appliance succeeded

    const Case nothing = {"nothing usable", {}, {"-selection"}, "", {}, {}, {}, "", false, ""};
    lines = Run(nothing);
    EXPECT_EQ(After(lines, "host collected="), std::vector<std::string>{"0"});
    EXPECT_TRUE(After(lines, "host window=").empty());
}

} // namespace
