// The older antivirus engine against the stateful emulator: everything read,
// the odd words of a schedule read as none, a missing report that is no
// error, and uploads that send only what changed, in order, with the fewest
// server lines, stopping (and activating nothing) after a refusal.

#include "firewall/modules/Antivirus/src/OAntivirusCmd.h"
#include "firewall/modules/Antivirus/src/OAVCmd.h"
#include "firewall/modules/Antivirus/src/tests/AntivirusFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include "commonlib/MessageTable.h"

#include <functional>
#include <regex>

namespace {

using avtest::AntivirusTest;

// Joins host and path of each server in list order, such as "mirror.example.net/pub/av", so that
// one comparison covers both the members and their order. Protocol, service and credentials are
// not compared.
std::vector<std::string> Hosts(const TAVPUpdateServerList& servers)
{
    std::vector<std::string> hosts;
    for (int i = 0; i < servers.Count(); ++i)
        hosts.push_back(servers.Items(i).Host + servers.Items(i).Path);
    return hosts;
}

// Replaces every match, so one pattern can remove both report lines. A pattern that matches
// nothing returns the text unchanged and raises no error, so patterns must be kept in step with
// kAvp.
std::string WithLine(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    return std::regex_replace(text, std::regex(pattern), replacement);
}

class AvpTest : public AntivirusTest {
protected:
    // Gives the test a configuration equal to its reference and drops the lines of the download,
    // so the next Sent() shows the upload alone. The assertion leaves this helper only, not the
    // test that called it.
    void Download(TZELCmdAntivirus& command, TAVPConfig& config)
    {
        ASSERT_TRUE(command.DownloadConfiguration(config)) << Trace();
        Sent();
    }
};

TEST_F(AvpTest, TheDownloadReadsEverySettingAndKeepsItAsTheReference)
{
    StartAntivirusAppliance(6);
    TZELCmdAntivirus command(session.get());
    TAVPConfig config(true);
    ASSERT_TRUE(command.DownloadConfiguration(config)) << Trace();
    // One call makes four requests in this order. The state, the settings, the servers and the
    // report come from separate answers, so a value missing below points to one of them.
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG AVP STATE", "CONFIG AVP SHOW", "CONFIG AVP SERVER list",
                          "CONFIG AVP GETREPORT" }));
    EXPECT_TRUE(config.Enabled && config.Installed && config.BaseInstalled);
    EXPECT_FALSE(config.PassOnFailed);
    EXPECT_TRUE(config.AnalyzedObjects.Packed && config.AnalyzedObjects.SelfExtArchives);
    EXPECT_FALSE(config.AnalyzedObjects.Archives);
    EXPECT_TRUE(config.Scheduler.Active);
    EXPECT_EQ(config.Scheduler.Frequency, TUdFreq::Weekly);
    EXPECT_EQ(config.Scheduler.Day, TUdDay::Tue);
    EXPECT_EQ(TimeToHourMinute(config.Scheduler.Time), "03:30");
    EXPECT_EQ(FormatDateTimeFmt("YYYY-MM-DD", "HH:NN:SS", config.Updater.LastUpdate), "2026-12-20 03:30:00");
    EXPECT_TRUE(config.Updater.LastUpdateSucceeded && config.Updater.PassiveFtp);
    EXPECT_FALSE(config.Updater.UpdateRunning);
    EXPECT_EQ(config.Updater.Proxy.Password, "pr0xy");
    EXPECT_EQ(config.Services.SmtpVirusCode, 550);
    EXPECT_EQ(config.Services.SmtpVirusMessage, "Virus found");
    EXPECT_EQ(config.Services.Pop3MailAdvisory, "A virus was removed");
    // The report comes as repeated lines; their order is kept and each one ends with a carriage
    // return and a line feed.
    EXPECT_EQ(config.Updater.Report.Text(), "Update started 2026-12-20 03:30:00\r\nVirus database updated\r\n");
    ASSERT_EQ(config.UpdateServers.Count(), 3);
    const TAVPUpdateServerItem& main = config.UpdateServers.Items(0);
    EXPECT_EQ(main.Name, "Main");
    EXPECT_EQ(main.Protocol, kServerHttp);
    EXPECT_EQ(main.Service, "http");
    // This server has an empty user and counts as anonymous; the mirror with user "bob" does not.
    // The flag later decides whether credentials are put on the ADD line.
    EXPECT_TRUE(main.Credentials.Anonymous);
    const TAVPUpdateServerItem& mirror = config.UpdateServers.Items(1);
    EXPECT_FALSE(mirror.Credentials.Anonymous);
    EXPECT_EQ(mirror.Credentials.User, "bob");
    EXPECT_EQ(mirror.Credentials.Password, "s3cr3t");
    EXPECT_EQ(config.UpdateServers.Items(2).Protocol, kServerHttps);
    // Straight after a download the settings and the reference are equal. If they were not, an
    // untouched configuration would send lines on the next upload.
    EXPECT_FALSE(config.ServersChanged() || config.FilesChanged() || config.ScheduleChanged());
    EXPECT_EQ(config.Reference()->Enabled, true);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AvpTest, TheScheduleWordsReadThroughTheirTables)
{
    struct Case {
        const char* frequency; // the answer's Frequency line, or null for none
        const char* day;
        TUdFreq readFrequency;
        TUdDay readDay;
    };
    // The case of the letters does not matter, "DAILY" and "wed" are read like their usual forms.
    // A null leaves the line out altogether while "" keeps the key with no value, and both read as
    // none.
    const Case cases[] = {
        { nullptr, nullptr, TUdFreq::None, TUdDay::None },
        { "", "", TUdFreq::None, TUdDay::None },
        { "continuous", "Mon", TUdFreq::Continuous, TUdDay::Mon },
        { "DAILY", "wed", TUdFreq::Daily, TUdDay::Wed },
        { "Weekly", "Thu", TUdFreq::Weekly, TUdDay::Thu },
        { "monthly", "FRI", TUdFreq::Monthly, TUdDay::Fri },
        { "daily", "Sat", TUdFreq::Daily, TUdDay::Sat },
        { "daily", "Sun", TUdFreq::Daily, TUdDay::Sun },
        // A word outside its table reads as none; the rest is read all the same.
        { "hourly", "Tue", TUdFreq::None, TUdDay::Tue },
        { "weekly", "Funday", TUdFreq::Weekly, TUdDay::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frequency ? c.frequency : "(none)") + " " + (c.day ? c.day : "(none)"));
        // The pattern takes in the line end, so a null removes the whole line and leaves no blank
        // one behind. The day is then edited in this result, not in kAvp.
        std::string avp = WithLine(avtest::kAvp, "Frequency=weekly\n", c.frequency ? std::string("Frequency=") + c.frequency + "\n" : "");
        avp = WithLine(avp, "day=Tue\n", c.day ? std::string("day=") + c.day + "\n" : "");
        StartAntivirusAppliance(6, avp.c_str());
        TZELCmdAntivirus command(session.get());
        TAVPConfig config(true);
        ASSERT_TRUE(command.DownloadConfiguration(config)) << Trace();
        EXPECT_EQ(config.Scheduler.Frequency, c.readFrequency);
        EXPECT_EQ(config.Scheduler.Day, c.readDay);
        // Taken from other parts of the answers: an unknown schedule word must not stop the
        // reading, so the reply code and the three servers are still there.
        EXPECT_EQ(config.Services.SmtpVirusCode, 550);
        EXPECT_EQ(config.UpdateServers.Count(), 3);
        TearDown();
    }
}

TEST_F(AvpTest, NoReportYetIsShownAsSuchAndIsNoError)
{
    // Removes both report lines. The edited text is a temporary that lives until the call has
    // returned.
    StartAntivirusAppliance(6, WithLine(avtest::kAvp, "report=[^\n]*\n", "").c_str());
    TZELCmdAntivirus command(session.get());
    TAVPConfig config(true);
    ASSERT_TRUE(command.DownloadConfiguration(config)) << Trace();
    // The missing report is replaced by a message from the translation table as its only line, and
    // the download still succeeds without a box.
    EXPECT_EQ(config.Updater.Report.Text(), GlobalTranslationContainer().GetMessage(981) + "\r\n");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

TEST_F(AvpTest, AnUploadSendsOnlyWhatChangedThenActivates)
{
    struct Case {
        const char* what;
        std::function<void(TAVPConfig&)> edit;
        std::vector<std::string> sent;
    };
    // Starts from 0 and sets hour and minute only, since the schedule command sends no seconds and
    // no date.
    const auto at = [](int hour, int minute) {
        TDateTime time = 0;
        TryEncodeTime(hour, minute, 0, 0, time);
        return time;
    };
    const Case cases[] = {
        { "nothing", [](TAVPConfig&) {}, {} },
        { "the POP3 advisory", [](TAVPConfig& c) { c.Services.Pop3MailAdvisory = "Cleaned"; },
            { "CONFIG AVP SERVICES service=pop3 MailAdvisory=\"Cleaned\"", "CONFIG AVP ACTIVATE" } },
        { "the SMTP reply", [](TAVPConfig& c) { c.Services.SmtpVirusMessage = "Infected, refused"; },
            { "CONFIG AVP SERVICES service=smtp viruscode=550 virusmsg=\"Infected, refused\"", "CONFIG AVP ACTIVATE" } },
        { "the state", [](TAVPConfig& c) { c.Enabled = false; }, { "CONFIG AVP STATE off", "CONFIG AVP ACTIVATE" } },
        { "the files", [](TAVPConfig& c) { c.AnalyzedObjects.Archives = true; },
            { "CONFIG AVP FILES packed=on Archives=on SelfExtArchives=on", "CONFIG AVP ACTIVATE" } },
        { "pass on failure", [](TAVPConfig& c) { c.PassOnFailed = true; },
            { "CONFIG AVP ADVANCED OnFailedPass=on", "CONFIG AVP ACTIVATE" } },
        { "a weekly schedule",
            [&](TAVPConfig& c) {
                // Hour 4 and minute 5 must go out as 04:05, with both parts filled up to two
                // digits.
                c.Scheduler.Time = at(4, 5);
                c.Scheduler.Day = TUdDay::Sun;
            },
            { "CONFIG AVP SCHEDULE state=on freq=weekly time=04:05 day=Sun", "CONFIG AVP ACTIVATE" } },
        { "a continuous schedule", [](TAVPConfig& c) { c.Scheduler.Frequency = TUdFreq::Continuous; },
            { "CONFIG AVP SCHEDULE state=on freq=continuous", "CONFIG AVP ACTIVATE" } },
        { "a daily schedule",
            [&](TAVPConfig& c) {
                // The weekday Tuesday is still stored but does not go out: which values follow
                // freq depends on the frequency, and a daily schedule sends the time alone.
                c.Scheduler.Frequency = TUdFreq::Daily;
                c.Scheduler.Time = at(23, 59);
            },
            { "CONFIG AVP SCHEDULE state=on freq=daily time=23:59", "CONFIG AVP ACTIVATE" } },
        { "a monthly schedule",
            [](TAVPConfig& c) {
                // The time is not edited, so 03:30 from the download goes out with the new day of
                // the month.
                c.Scheduler.Frequency = TUdFreq::Monthly;
                c.Scheduler.MonthDay = 15;
            },
            { "CONFIG AVP SCHEDULE state=on freq=monthly time=03:30 mday=15", "CONFIG AVP ACTIVATE" } },
        { "no schedule", [](TAVPConfig& c) { c.Scheduler.Active = false; },
            { "CONFIG AVP SCHEDULE state=off", "CONFIG AVP ACTIVATE" } },
        // An active schedule without a frequency says its state alone.
        { "no frequency", [](TAVPConfig& c) { c.Scheduler.Frequency = TUdFreq::None; },
            { "CONFIG AVP SCHEDULE state=on", "CONFIG AVP ACTIVATE" } },
        { "everything, in order",
            [](TAVPConfig& c) {
                // The edits are made in another order than the expected lines, which shows that
                // the upload keeps its own: servers, state, files, schedule, advanced, SMTP, POP3
                // and then ACTIVATE.
                c.Services.Pop3MailAdvisory = "P";
                // Only the code changes, yet the line also carries the message as it stands,
                // because the SMTP reply is sent as a whole.
                c.Services.SmtpVirusCode = 554;
                c.PassOnFailed = true;
                c.Scheduler.Active = false;
                c.AnalyzedObjects.Packed = false;
                c.Enabled = false;
                c.UpdateServers.Delete(2);
            },
            { "CONFIG AVP SERVER DEL proto=\"HTTPS\" host=\"backup.example.net\" port=\"https\"",
                "CONFIG AVP STATE off", "CONFIG AVP FILES packed=off Archives=off SelfExtArchives=on",
                "CONFIG AVP SCHEDULE state=off", "CONFIG AVP ADVANCED OnFailedPass=on",
                "CONFIG AVP SERVICES service=smtp viruscode=554 virusmsg=\"Virus found\"",
                "CONFIG AVP SERVICES service=pop3 MailAdvisory=\"P\"", "CONFIG AVP ACTIVATE" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAntivirusAppliance(6);
        TZELCmdAntivirus command(session.get());
        TAVPConfig config(true);
        Download(command, config);
        c.edit(config);
        // The first case expects no line at all, not even ACTIVATE, and still counts as a success.
        EXPECT_TRUE(command.UploadConfiguration(&config)) << Trace();
        EXPECT_EQ(Sent(), c.sent);
        // A second upload finds nothing more to send.
        EXPECT_TRUE(command.UploadConfiguration(&config));
        // After a successful upload the reference has taken over the sent values. Without that,
        // each further upload would send the same changes again.
        EXPECT_EQ(Sent(), std::vector<std::string> {});
        TearDown();
    }
}

TEST_F(AvpTest, TheServersTakeTheFewestLinesAndReadBackInTheirNewOrder)
{
    // The credentials are left as a new item has them, and the expected ADD line has neither user
    // nor password.
    TAVPUpdateServerItem anonymous;
    anonymous.Protocol = kServerHttp;
    anonymous.Host = "new.example.net";
    anonymous.Path = "/db";
    anonymous.Service = "8080";
    struct Case {
        const char* what;
        std::function<void(TAVPUpdateServerList&)> edit;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { "a reorder alone",
            [](TAVPUpdateServerList& s) {
                // Main, Mirror, Backup becomes Backup, Main, Mirror, and after the second move
                // Backup, Mirror, Main. Two MOVE lines are enough, and no server is deleted or
                // added.
                s.Move(2, 0);
                s.Move(2, 1);
            },
            { "CONFIG AVP SERVER MOVE index=2 pos=0", "CONFIG AVP SERVER MOVE index=2 pos=1" } },
        { "one removed", [](TAVPUpdateServerList& s) { s.Delete(0); },
            { "CONFIG AVP SERVER DEL proto=\"HTTP\" host=\"updates.example.net\" port=\"http\"" } },
        { "an anonymous one added first",
            [&](TAVPUpdateServerList& s) {
                // The new server is appended as index 3 and then moved to the front. The appliance
                // gets the same two steps, as an added server goes to the end of its list too.
                s.Add(anonymous);
                s.Move(3, 0);
            },
            { "CONFIG AVP SERVER ADD proto=\"HTTP\" host=\"new.example.net\" path=\"/db\" port=\"8080\"",
                "CONFIG AVP SERVER MOVE index=3 pos=0" } },
        { "one path changed, in its place",
            [](TAVPUpdateServerList& s) { s.Items(1).Path = "/pub/av2"; },
            { "CONFIG AVP SERVER DEL proto=\"FTP\" host=\"mirror.example.net\" port=\"ftp\"",
                "CONFIG AVP SERVER ADD proto=\"FTP\" host=\"mirror.example.net\" path=\"/pub/av2\" port=\"ftp\" "
                "user=\"bob\" password=\"s3cr3t\"",
                "CONFIG AVP SERVER MOVE index=2 pos=1" } },
    };
    // In the last case the mirror's DEL leaves Main and Backup, so the ADD lands at index 2 and
    // one MOVE returns it to position 1. The path is not part of what DEL names, and it is changed
    // by this replacement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAntivirusAppliance(6);
        TZELCmdAntivirus command(session.get());
        TAVPConfig config(true);
        Download(command, config);
        c.edit(config.UpdateServers);
        EXPECT_TRUE(command.UploadConfiguration(&config)) << Trace();
        std::vector<std::string> sent = c.sent;
        // Each case changes something and so ends with ACTIVATE; it is added here instead of being
        // repeated in the table.
        sent.push_back("CONFIG AVP ACTIVATE");
        EXPECT_EQ(Sent(), sent);
        TAVPConfig reread(false);
        // Reads the servers back from the appliance alone, into a separate configuration. Right
        // lines in a wrong order would show up here as a different list.
        ASSERT_TRUE(command.GetServers(reread));
        EXPECT_EQ(Hosts(reread.UpdateServers), Hosts(config.UpdateServers));
        TearDown();
    }
}

TEST_F(AvpTest, ARefusedServerLineStopsWithoutActivationAndRereadsTheList)
{
    StartAntivirusAppliance(6);
    TZELCmdAntivirus command(session.get());
    TAVPConfig config(true);
    Download(command, config);
    // The first server goes; a second server with the key of the mirror is refused.
    TAVPUpdateServerItem twin = config.UpdateServers.Items(1);
    // The copy must look like a new entry, so it does not keep the mirror's name. The path
    // differs, but protocol, host and service stay those of the mirror, and these are what the
    // appliance tells servers apart by.
    twin.Name.clear();
    twin.Path = "/other";
    config.UpdateServers.Delete(0);
    config.UpdateServers.Add(twin);
    // A change from a later step. Its line must not appear, which shows that the refusal ends the
    // upload.
    config.PassOnFailed = true;
    EXPECT_FALSE(command.UploadConfiguration(&config));
    const std::vector<std::string> sent = Sent();
    // The deletion was accepted, the addition refused, and the list is then read again because the
    // appliance now holds something between the old and the new configuration. An assertion, since
    // the lines are indexed next.
    ASSERT_EQ(sent.size(), 3u) << Trace();
    EXPECT_EQ(sent[0], "CONFIG AVP SERVER DEL proto=\"HTTP\" host=\"updates.example.net\" port=\"http\"");
    EXPECT_EQ(sent[1].rfind("CONFIG AVP SERVER ADD", 0), 0u);
    EXPECT_EQ(sent[2], "CONFIG AVP SERVER list");
    // The reference is what the appliance holds now; the edits are kept.
    EXPECT_EQ(Hosts(config.Reference()->UpdateServers),
        (std::vector<std::string> { "mirror.example.net/pub/av", "backup.example.net/av" }));
    // Three servers less the deleted one plus the twin: the user's edits survive the failure and
    // can be corrected and sent again. The reference differs from them, holding two servers.
    EXPECT_EQ(config.UpdateServers.Count(), 3);
    // The flag did not go out, so the reference keeps the old value and a later upload will still
    // see the change.
    EXPECT_TRUE(config.Reference()->PassOnFailed == false);
}

TEST_F(AvpTest, AfterARefusedStepTheUngatedOnesRunAndNothingIsActivated)
{
    // The appliance refuses to switch on an engine that is not installed.
    std::string avp = WithLine(avtest::kAvp, "state=on\nInstalled=1", "state=off\nInstalled=0");
    // The engine starts switched off and not installed, so the STATE on line below is the one
    // refused.
    StartAntivirusAppliance(6, avp.c_str());
    TZELCmdAntivirus command(session.get());
    TAVPConfig config(true);
    Download(command, config);
    config.Enabled = true;
    // The files come after the state and depend on it, so their line is left out. The POP3 text
    // does not depend on it and is sent all the same, but a failed upload ends without ACTIVATE.
    config.AnalyzedObjects.Archives = true;
    config.Services.Pop3MailAdvisory = "Cleaned";
    EXPECT_FALSE(command.UploadConfiguration(&config));
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG AVP STATE on",
                          "CONFIG AVP SERVICES service=pop3 MailAdvisory=\"Cleaned\"" }));
}

TEST_F(AvpTest, AValueThatCannotTravelBetweenQuotesSendsNothingAndFails)
{
    StartAntivirusAppliance(6);
    TZELCmdAntivirus command(session.get());
    TAVPConfig config(true);
    Download(command, config);
    // A quote inside the text would end the quoted value too early on the command line, so the
    // upload fails before its first line instead of altering the text.
    config.Services.SmtpVirusMessage = "Virus \"found\"";
    EXPECT_FALSE(command.UploadConfiguration(&config));
    EXPECT_EQ(Sent(), std::vector<std::string> {});
}

TEST_F(AvpTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // Every text of both engines' commands goes out quoted.
    struct Field {
        // More than one field can share a key: the SMTP and the FTP text below are both refused as
        // virusmsg.
        const char* key; // named by the refusal
        std::function<void(TAVPConfig&, const std::string&)> edit;
    };
    // Adds a server that is valid except for what set changes, so a refusal can come from that one
    // field only. It is not anonymous, because user and password would otherwise not be sent and
    // so not be tested.
    const auto server = [](TAVPConfig& c, const std::function<void(TAVPUpdateServerItem&)>& set) {
        TAVPUpdateServerItem item;
        item.Protocol = kServerHttp;
        item.Host = "new.example.net";
        item.Path = "/db";
        item.Service = "8080";
        item.Credentials = { "fetch", "pass", false };
        set(item);
        c.UpdateServers.Add(item);
    };
    const Field older[] = {
        { "virusmsg", [](TAVPConfig& c, const std::string& v) { c.Services.SmtpVirusMessage = v; } },
        { "MailAdvisory", [](TAVPConfig& c, const std::string& v) { c.Services.Pop3MailAdvisory = v; } },
        { "host", [&](TAVPConfig& c, const std::string& v) { server(c, [&](TAVPUpdateServerItem& i) { i.Host = v; }); } },
        { "path", [&](TAVPConfig& c, const std::string& v) { server(c, [&](TAVPUpdateServerItem& i) { i.Path = v; }); } },
        { "port", [&](TAVPConfig& c, const std::string& v) { server(c, [&](TAVPUpdateServerItem& i) { i.Service = v; }); } },
        { "user",
            [&](TAVPConfig& c, const std::string& v) { server(c, [&](TAVPUpdateServerItem& i) { i.Credentials.User = v; }); } },
        { "password",
            [&](TAVPConfig& c, const std::string& v) {
                server(c, [&](TAVPUpdateServerItem& i) { i.Credentials.Password = v; });
            } },
    };
    // One appliance serves the whole table: the refused uploads send nothing, so its state stays
    // as it was for the next value.
    StartAntivirusAppliance(6);
    TZELCmdAntivirus command(session.get());
    TAVPConfig reference(true);
    Download(command, reference);
    // A refusal means three things together: the call fails, no line goes out, and exactly one
    // message names the field. Earlier messages are cleared first, or the count would include
    // them.
    const auto expectRefused = [&](const char* key, const std::function<bool()>& send) {
        ui.messages.clear();
        EXPECT_FALSE(send());
        EXPECT_EQ(Sent(), std::vector<std::string> {});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, key));
    };
    hostile::ForEach(older, hostile::Quoted(), [&](const Field& field, const std::string& value) {
        TAVPConfig edited(true);
        Download(command, edited);
        // Without this second, valid change an empty list of lines would prove little. With it,
        // the test shows that the values are checked before the first line is sent, not when their
        // own turn comes.
        edited.Enabled = !edited.Enabled; // its line would go out too
        field.edit(edited, value);
        expectRefused(field.key, [&] { return command.UploadConfiguration(&edited); });
    });
    // Blanks, "=" and "," stay inside the quoted message and read back whole.
    TAVPConfig edited(true);
    // Starts from a new download, as the configurations of the loop hold refused values.
    Download(command, edited);
    edited.Services.SmtpVirusMessage = "Virus, found=yes here";
    ASSERT_TRUE(command.UploadConfiguration(&edited)) << Trace();
    TAVPConfig reread(true);
    Download(command, reread);
    // Read into another configuration, so the text has been through the appliance and back and is
    // not just the edited copy.
    EXPECT_EQ(reread.Services.SmtpVirusMessage, "Virus, found=yes here");

    // The selectable engines' service texts.
    struct ServiceField {
        const char* key;
        std::function<void(TAVServices&, const std::string&)> edit;
    };
    const ServiceField services[] = {
        { "virusmsg", [](TAVServices& s, const std::string& v) { s.Smtp.VirusMessage = v; } },
        { "mailadvisory", [](TAVServices& s, const std::string& v) { s.Pop3.MailAdvisory = v; } },
        { "virusmsg", [](TAVServices& s, const std::string& v) { s.Ftp.VirusMessage = v; } },
    };
    TearDown();
    // The selectable engines are tested on version 7 with a new session. The command object above
    // belongs to the session just ended, so TAVCmd is made from the new one.
    StartAntivirusAppliance(7);
    TAVCmd engines(session.get());
    hostile::ForEach(services, hostile::Quoted(), [&](const ServiceField& field, const std::string& value) {
        TAVList list;
        ASSERT_TRUE(engines.LoadList(list)) << Trace();
        // The lines of loading the list are dropped, so that expectRefused sees only those of
        // SendAll.
        Sent();
        list.Items(0).Objects.ScanOLE = !list.Items(0).Objects.ScanOLE; // its line would go first
        field.edit(list.Services, value);
        expectRefused(field.key, [&] { return engines.SendAll(list); });
    });
    TAVList list;
    ASSERT_TRUE(engines.LoadList(list)) << Trace();
    list.Services.Pop3.MailAdvisory = "Cleaned, code=2 by us";
    ASSERT_TRUE(engines.SendAll(list)) << Trace();
    TAVList again;
    ASSERT_TRUE(engines.LoadList(again)) << Trace();
    EXPECT_EQ(again.Services.Pop3.MailAdvisory, "Cleaned, code=2 by us");
}

TEST_F(AvpTest, AStartedUpdateRunsUntilTheAppliancesReportsItsEnd)
{
    StartAntivirusAppliance(6);
    TZELCmdAntivirus command(session.get());
    // The two arguments appear in this order as force=on and replaceall=off in the lines checked
    // at the end.
    ASSERT_TRUE(command.Update(true, false)) << Trace();
    TAVPConfig config(true);
    ASSERT_TRUE(command.ShowConfig(config));
    EXPECT_TRUE(config.Updater.UpdateRunning);
    // The refusal comes from the appliance: the second UPDATE line is among those received at the
    // end, so the command object does not hold it back.
    EXPECT_FALSE(command.Update(false, false)) << "a second update while one runs";
    // The emulated update moves on with each SHOW. The one above still reports it as running, and
    // after these two it has ended.
    for (int show = 0; show < 2; ++show)
        ASSERT_TRUE(command.ShowConfig(config));
    EXPECT_FALSE(config.Updater.UpdateRunning);
    ASSERT_TRUE(command.GetReport(config));
    // The report now has the start and the result, so it is worth reading once UpdateRunning is
    // false.
    EXPECT_EQ(config.Updater.Report.Count(), 2);
    EXPECT_EQ(config.Updater.Report[1], "Virus database updated");
    EXPECT_EQ(ReceivedStartingWith("CONFIG AVP UPDATE"),
        (std::vector<std::string> { "CONFIG AVP UPDATE force=on replaceall=off",
            "CONFIG AVP UPDATE force=off replaceall=off" }));
}

TEST(AvpModelTest, TheServerListHoldsTenServers)
{
    TAVPUpdateServerList list;
    TAVPUpdateServerItem item;
    // Fills the list exactly to its limit; all of these additions must pass for the next one to be
    // the first refused.
    for (int i = 0; i < TAVPUpdateServerList::MaxCount; ++i) {
        item.Host = "h" + std::to_string(i);
        list.Add(item);
    }
    EXPECT_THROW(list.Add(item), EMaxServerError);
    // The conversion itself throws on an unknown word, whereas a download reads the same word as
    // no frequency, so the download has to deal with the exception.
    EXPECT_THROW(StrToTUdFreq("hourly"), EAVInvalidCast);
    // The second argument is only a fallback: "https" wins over the FTP given with it, while the
    // unknown "gopher" yields the HTTP it was given.
    EXPECT_EQ(StrToServerProtocol("https", kServerFtp), kServerHttps);
    EXPECT_EQ(StrToServerProtocol("gopher", kServerHttp), kServerHttp);
}

} // namespace
