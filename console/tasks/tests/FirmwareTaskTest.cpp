// The firmware update task against emulated appliances: a host program runs
// it beside the firmware and high-availability module libraries; the
// emulator takes the upload and answers the activation.

#include "tests/modbind/HostRun.h"

#include "commonlib/AnsiText.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// One row of the table. The sent list is compared whole and in order, so an empty list means that
// the appliance may get no command. An empty shown text skips that check.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string state;             // the final state (5 clears the status text)
    std::vector<std::string> sent;
    bool uploaded;
    std::string shown = {};        // a status text shown on the way
};

TEST(FirmwareTaskTest, TheUpdateFileIsUploadedAndActivatedTakingCareOfThePair)
{
    // The first and third rows differ only in the command version: the older pair wraps upload and
    // activation in PASSIVEUPDATE state=1 and state=0, while version 8 sends just the two update
    // commands. The refused rows expect state 6 with an exact text, no command and no upload.
    const Case cases[] = {
        {"a pair of older firmware: the passive peer first, the token back afterwards", {"-ha"}, "state=5 status=",
         {"CONFIG HA PASSIVEUPDATE state=1", "SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE",
          "CONFIG HA PASSIVEUPDATE state=0"},
         true, "Rebooting peer firewall"},
        {"a single appliance reboots", {}, "state=5 status=", {"SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE"},
         true, "Rebooting Firewall now..."},
        {"a pair of command version 8 needs no token", {"-ha", "-commandversion=8"}, "state=5 status=",
         {"SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE"}, true, "Rebooting Firewall now..."},
        {"no proved file of the chosen version", {"-version=9.1.3.0"},
         "state=6 status=No update file of version 9.1.3.0 for this firewall in the update folder.", {}, false},
        {"an unknown storage", {"-storage=1"}, "state=6 status=No firmware update chosen for this firewall.", {},
         false},
        {"the administrator's own file", {"-storage=3"}, "state=5 status=",
         {"SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE"}, true},
        {"no update without the modify right", {"-readonly"}, "state=6 status=Not enough rights", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const std::string& argument : c.arguments)
            arguments << AnsiToQString(argument);
        // A new host program runs for each row, so no task state carries over from one row to the
        // next.
        const THostResult result = RunHostProgram("tasks_update_host", arguments,
                                                  {{"firmwaremod.so", "firmwaremod.so"}, {"hamod.so", "hamod.so"}});
        EXPECT_EQ(result.ExitCode, 0);
        std::string state;
        std::vector<std::string> sent, uploads, peer, shown;
        for (const std::string& line : result.Lines) {
            // The cut at 5 removes only "host ", so "host state=5 status=" becomes "state=5
            // status=", the form used in the table. The other branches cut their whole prefix. A
            // later state line replaces an earlier one, which leaves the final state.
            if (line.starts_with("host state="))
                state = line.substr(5);
            else if (line.starts_with("host sent "))
                sent.push_back(line.substr(10));
            else if (line.starts_with("host upload "))
                uploads.push_back(line.substr(12));
            else if (line.starts_with("host peer sent "))
                peer.push_back(line.substr(15));
            else if (line.starts_with("host status "))
                shown.push_back(line.substr(12));
        }
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(sent, c.sent);
        EXPECT_TRUE(peer.empty());   // the console talks to the active appliance alone
        // The text may stand anywhere among the status lines, because a successful end clears it
        // and the final state no longer shows it.
        if (!c.shown.empty()) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.shown;
        }
        if (c.uploaded) {
            // The size is asserted because the next line reads the first element. A failure here
            // leaves the whole test, so the later rows do not run.
            ASSERT_EQ(uploads.size(), 1u);
            EXPECT_EQ(uploads[0], "9c8bd19a657613f5a1355a176215099bb69b09b1");   // the 5000 bytes of the file
        } else {
            EXPECT_TRUE(uploads.empty());
        }
    }
}

} // namespace
