// The selectable antivirus engines against the stateful emulator at command
// versions 5, 6 and 7: the engines and their capabilities read, only what
// changed sent (the activation only when something was), and the exports
// other modules call, reached through the program's binding.

#include "firewall/modules/Antivirus/src/OAVCmd.h"
#include "firewall/modules/Antivirus/src/tests/AntivirusFixture.h"
#include "firewall/modules/src/bind/IAntivirus.h"

#include <functional>
#include <regex>

namespace {

using avtest::AntivirusTest;

// Adds to the shared fixture a load whose own commands are left out of the later comparisons.
class AVTest : public AntivirusTest {
protected:
    // Sent() hands over the recorded commands and empties the record, so calling it here leaves
    // only the tested step for the next comparison. A failed ASSERT ends this helper, not the test
    // that called it.
    void Load(TAVCmd& command, TAVList& list)
    {
        ASSERT_TRUE(command.LoadList(list)) << Trace();
        Sent();
    }
};

TEST_F(AVTest, TheListReadsEachEngineWithItsCapabilitiesAtEveryVersion)
{
    for (int version : { 5, 6, 7 }) {
        SCOPED_TRACE(version);
        // Each version gets its own appliance and session, hence the TearDown at the end of every
        // turn. The framework calls TearDown once more after the test, so it has to bear a second
        // call.
        StartAntivirusAppliance(version);
        TAVCmd command(session.get());
        TAVList list;
        ASSERT_TRUE(command.LoadList(list)) << Trace();
        EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG ANTIVIRUS LIST", "CONFIG ANTIVIRUS SHOW config=0",
                              "CONFIG ANTIVIRUS SHOW config=1", "CONFIG ANTIVIRUS SHOW config=2",
                              "CONFIG ANTIVIRUS SERVICES SHOW" }));
        ASSERT_EQ(list.Count(), 3);
        const TAV& clam = list.Items(0);
        EXPECT_EQ(clam.Solution, kAVClamAV);
        // The three flags join to 0x010B. Against the 0x011F of the second engine, the bits 0x04
        // and 0x10 are missing.
        EXPECT_EQ(clam.Capabilities, 0x0101 | 0x0102 | 0x0108);
        // ScanPacked is read as on although this engine does not support it: loading keeps the
        // appliance's value, and the capabilities matter only when sending.
        EXPECT_TRUE(clam.Objects.ScanArchives && clam.Objects.ScanPacked);
        EXPECT_EQ(clam.Proxies.HttpAV, "clamav");
        EXPECT_FALSE(clam.Config.Selected);
        const TAV& current = list.Items(1);
        EXPECT_EQ(current.Solution, kAVKaspersky);
        EXPECT_EQ(current.Capabilities, 0x011F);
        EXPECT_TRUE(current.Advanced.PassOnFailed && current.Proxies.SmtpState);
        EXPECT_EQ(FormatDateTimeFmt("YYYY-MM-DD", "HH:NN:SS", current.DatabaseDate), "2026-12-27 01:00:00");
        // Compares addresses: the selected engine is the very item in the list, not a copy of it.
        EXPECT_EQ(list.GetSelected(), &current);
        EXPECT_EQ(list.Items(2).Solution, kAVNone);
        EXPECT_EQ(list.Items(2).Capabilities, 0);
        // Right after a load each difference must be nil, or the first send would carry something
        // nobody edited.
        EXPECT_TRUE(current.Equals(current.Reference()));
        EXPECT_EQ(list.Services.Smtp.VirusCode, 554);
        EXPECT_EQ(list.Services.Pop3.MailAdvisory, "Removed by the antivirus");
        // The file service's reply exists from version 7 on.
        EXPECT_EQ(list.Services.Ftp.VirusMessage, version >= 7 ? "File infected" : "");
        TearDown();
    }
}

// Each case edits a freshly loaded list and names the complete traffic expected, in order. The
// lines are compared as whole strings, so even the two blanks after config=0 count.
TEST_F(AVTest, ASendCarriesOnlyWhatChangedAndActivatesOnlyThen)
{
    struct Case {
        const char* what;
        int version;
        std::function<void(TAVList&)> edit;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { "nothing", 7, [](TAVList&) {}, {} },
        { "objects, supported flags only", 7,
            [](TAVList& l) {
                // ScanPacked was loaded as on, so turning it off is a real difference; it is
                // missing from the expected line because of the capability alone.
                l.Items(0).Objects.ScanOLE = true;          // supported
                l.Items(0).Objects.ScanPacked = false;      // not supported: never sent
                l.Items(0).Objects.BlockEncrypted = true;   // supported
            },
            { "CONFIG ANTIVIRUS OBJECTS config=0  scanole=on blockencrypted=on", "CONFIG ANTIVIRUS ACTIVATE" } },
        { "an unsupported flag alone", 7, [](TAVList& l) { l.Items(0).Objects.BlockUnsupported = true; }, {} },
        { "state and advanced", 6,
            [](TAVList& l) {
                l.Items(1).Config.State = false;
                l.Items(1).Advanced.PassOnFailed = false;
            },
            { "CONFIG ANTIVIRUS STATE config=1 off", "CONFIG ANTIVIRUS ADVANCED config=1 OnFailedPass=off",
                "CONFIG ANTIVIRUS ACTIVATE" } },
        { "another engine chosen at 6", 6,
            [](TAVList& l) {
                // Selecting takes both edits, as the flag belongs to each engine. The result is
                // one SELECT for the new engine and no command for the one left.
                l.Items(1).Config.Selected = false;
                l.Items(0).Config.Selected = true;
            },
            { "CONFIG ANTIVIRUS SELECT config=0", "CONFIG ANTIVIRUS ACTIVATE" } },
        { "another engine chosen at 5: not possible", 5,
            [](TAVList& l) {
                // The same edit as above gives no command at version 5, and SendAll still reports
                // success.
                l.Items(1).Config.Selected = false;
                l.Items(0).Config.Selected = true;
            },
            {} },
        { "the services at 7", 7,
            [](TAVList& l) {
                // A service is sent as a whole: for SMTP only the code goes from 554 to 550, yet
                // the unchanged message travels with it. For FTP it is the other way round.
                l.Services.Smtp.VirusCode = 550;
                l.Services.Pop3.MailAdvisory = "Cleaned";
                l.Services.Ftp.VirusMessage = "Refused";
            },
            { "CONFIG ANTIVIRUS SERVICES SMTP viruscode=550 virusmsg=\"Virus detected\"",
                "CONFIG ANTIVIRUS SERVICES POP3 mailadvisory=\"Cleaned\"",
                "CONFIG ANTIVIRUS SERVICES FTP viruscode=550 virusmsg=\"Refused\"", "CONFIG ANTIVIRUS ACTIVATE" } },
        { "the file service at 6: not sent", 6, [](TAVList& l) { l.Services.Ftp.VirusMessage = "Refused"; }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAntivirusAppliance(c.version);
        TAVCmd command(session.get());
        TAVList list;
        Load(command, list);
        c.edit(list);
        EXPECT_TRUE(command.SendAll(list)) << Trace();
        EXPECT_EQ(Sent(), c.sent);
        // A second send finds nothing more, not even the activation.
        EXPECT_TRUE(command.SendAll(list));
        // Holds for the unsupported edits as well: they remain in the list but do not count as
        // something to send.
        EXPECT_EQ(Sent(), std::vector<std::string> {});
        TearDown();
    }
}

TEST_F(AVTest, ARefusedCommandEndsTheSendBeforeTheActivation)
{
    StartAntivirusAppliance(7);
    TAVCmd command(session.get());
    TAVList list;
    Load(command, list);
    list.Items(0).Objects.ScanOLE = true;
    // The insertion below pushes this engine from index 2 to index 3, behind the one that will be
    // refused, so its state must not be sent.
    list.Items(2).Config.State = true;
    list.Services.Pop3.MailAdvisory = "Cleaned";
    // An engine the appliance no longer has: its state is refused.
    list.Engines.insert(list.Engines.begin() + 2, std::make_unique<TAV>(uint8_t(7), true));
    list.Items(2).Config.State = true;
    EXPECT_FALSE(command.SendAll(list));
    // The state of the engine now at index 3, the POP3 text and the activation are all absent: the
    // first refusal ends everything after it.
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG ANTIVIRUS OBJECTS config=0  scanole=on",
                          "CONFIG ANTIVIRUS STATE config=7 on" }));
    // The objects line was taken but never activated, so the command object still counts a change
    // as open.
    EXPECT_TRUE(command.Changed);
    // What was taken is in the reference; the rest is still to send.
    EXPECT_TRUE(list.Items(0).Reference()->Objects.ScanOLE);
    EXPECT_FALSE(list.Items(3).Reference()->Config.State);
}

TEST_F(AVTest, CleanupAsksForTheEngine)
{
    StartAntivirusAppliance(7);
    TAVCmd command(session.get());
    TAVList list;
    Load(command, list);
    EXPECT_TRUE(command.Cleanup(list.Items(2))) << Trace();
    // Number 9 is not among the appliance's engines. The command goes out all the same, and the
    // refusal comes back as false.
    TAV unknown(9, true);
    EXPECT_FALSE(command.Cleanup(unknown));
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG ANTIVIRUS CLEANUP config=2", "CONFIG ANTIVIRUS CLEANUP config=9" }));
    // A cleanup does not count as a change of the configuration, so it leaves nothing to activate.
    EXPECT_FALSE(command.Changed);
}

TEST_F(AVTest, TheExportsAnswerForTheCurrentEngineThroughTheBinding)
{
    struct Case {
        const char* what;
        int version;
        std::string engines;
        std::vector<appliance::Fault> faults;
        bool state;
        uint8_t solution;
    };
    // No engine has the number 5, so the list loads normally but without a current engine.
    const std::string none = std::regex_replace(avtest::kEngines, std::regex("selected=1"), "selected=5");
    // The second engine stays selected under another name and switched off. Its solution must
    // still be reported: being off affects only the state.
    const std::string off = std::regex_replace(avtest::kEngines, std::regex("Name=KASPERSKY\nVersion=8.0\nState=on"),
        "Name=nod32\nVersion=8.0\nState=off");
    // In the last two cases a failed read gives the same answer as no engine at all, even when the
    // list was read and only the services failed.
    const Case cases[] = {
        { "the current engine on", 7, avtest::kEngines, {}, true, kAVKaspersky },
        { "the current engine off", 5, off, {}, false, kAVNod32 },
        { "no engine selected", 6, none, {}, false, kAVNone },
        { "the list fails", 7, avtest::kEngines, { { "CONFIG ANTIVIRUS LIST", appliance::FaultKind::Malformed, 0 } },
            false, kAVNone },
        { "the services fail", 7, avtest::kEngines,
            { { "CONFIG ANTIVIRUS SERVICES SHOW", appliance::FaultKind::Malformed, 0 } }, false, kAVNone },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApplianceWithAreas(c.version, { { "antivirus.txt", c.engines.c_str() } },
            [&](appliance::Config& config) { config.faults = c.faults; });
        // A malformed answer ends at the read time-out.
        session->SetTimeOut(TTimeOutKind::Read, 1);
        auto* wait = dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm());
        ASSERT_NE(wait, nullptr);
        // Shown twice, so that hiding it by just one level would leave the window up; the export
        // must bring the level to 0 in one go.
        wait->ShowWait(std::nullopt);
        wait->ShowWait(std::nullopt);
        EXPECT_EQ(IAntivirus::AVGetCurrentAvState(session.get()), c.state);
        EXPECT_EQ(wait->level, 0) << "the wait window is hidden with force";
        // The first export left the level at 0, so it is raised again to give the second one
        // something to hide.
        wait->ShowWait(std::nullopt);
        EXPECT_EQ(IAntivirus::AVGetCurrentAvSolution(session.get()), c.solution);
        EXPECT_EQ(wait->level, 0);
        TearDown();
    }
}

} // namespace
