// The deployment job's intrusion-prevention settings copied into emulated
// destinations through the intrusion-prevention module: the source read from
// an emulated appliance as the deployment window reads it, then the exact
// commands each destination receives for a table of differences, the data
// tracking's initialisation and reboot, and the refusals.

#include "console/tasks/OZELDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/bind/IZEL.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

bool WaitFor(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The source of the cases: profile 00 and 01, two classifications of alarms,
// probes, two analysers and three address lists.
const char* const kSource = R"([profile 00]
name=default
[profile 01]
name=web
[classification 3]
name=Web
[classification 5]
name=Mail
[group 00 Connection]
TCPDataTimeout=3600
[group 01 Connection]
TCPDataTimeout=900
[group * Init]
DataTracking=1
[probe 80/TCP]
State=1
Category=2
Msg=web probe
[probe 25/TCP]
State=1
Category=1
Msg=mail probe
[alarm 00 0 1]
Action=block
Level=major
Msg=spoofing
[alarm 00 0 2]
Action=pass
Level=minor
Msg=flags
[alarm 00 3 1207]
Action=pass
Level=minor
Msg=web probe
[alarm 00 5 2001]
Action=block
Level=major
Msg=mail flood
[alarm 01 0 1]
Action=pass
Level=minor
Msg=spoofing
[plugin 00 HTTP]
State=1
UrlBuffer=2048
[plugin 00 FTP]
State=1
LineBuffer=900
[plugin 01 HTTP]
State=1
UrlBuffer=2048
[addresslist BlackList]
entry=attacker
entry=scanner,web
[addresslist WhiteList]
entry=web
)";

// The source with the differences of the table: alarm 1 another level, alarm 3
// only here, alarm 1207 another action; probe 80 another message, 25 missing,
// 443 only here; HTTP another buffer; the black list's scanner with another
// second object, no white list, a white-list exclusion of its own.
const char* const kDestination = R"([profile 00]
name=default
[profile 01]
name=web
[classification 3]
name=Web
[classification 5]
name=Mail
[group 00 Connection]
TCPDataTimeout=1800
[group * Init]
DataTracking=1
[probe 80/TCP]
State=1
Category=2
Msg=old probe
[probe 443/TCP]
State=1
Category=2
Msg=tls probe
[alarm 00 0 1]
Action=block
Level=minor
Msg=spoofing
[alarm 00 0 2]
Action=pass
Level=minor
Msg=flags
[alarm 00 0 3]
Action=pass
Level=minor
Msg=only here
[alarm 00 3 1207]
Action=block
Level=minor
Msg=web probe
[alarm 00 5 2001]
Action=block
Level=major
Msg=mail flood
[alarm 01 0 1]
Action=pass
Level=minor
Msg=spoofing
[plugin 00 HTTP]
State=1
UrlBuffer=1024
[plugin 00 FTP]
State=1
LineBuffer=900
[plugin 01 HTTP]
State=1
UrlBuffer=2048
[addresslist BlackList]
entry=attacker
entry=scanner,db
[addresslist WhiteListExclude]
entry=old
)";

// A source and a destination emulated with stores of their own.
struct TPair {
    TPair(int version, const std::string& source, const std::string& destination)
    {
        list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        const std::string zel[2] = {source, destination};
        for (int i = 0; i < 2; ++i) {
            const std::string state = folder.filePath(QString::number(i)).toStdString();
            std::filesystem::create_directories(state);
            std::ofstream(state + "/zel.txt") << zel[i];
            std::string error;
            emulators[i] = farm.add(
                i,
                [&](appliance::Config& c) {
                    c.state = state;
                    c.commandVersion = version;
                    c.rebootMs = 100;
                },
                &error);
            EXPECT_TRUE(emulators[i]) << error;
        }
        client.SetAddress(appliance::ApplianceFarm::address(1));
        client.SetLogin("admin");
        client.SetPassword("admin");
    }
    ~TPair() { list.AbortAll(); }

    // The source's settings read into the job as the deployment window reads them.
    void ReadSource(TDispatching& job)
    {
        TFirewallSession session(&list, appliance::ApplianceFarm::address(0), "admin", "admin",
            TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        session.SetTimeOut(TTimeOutKind::Read, 5);
        session.SetTimeOut(TTimeOutKind::Connect, 5);
        ASSERT_TRUE(session.Connect());
        ASSERT_TRUE(WaitFor([&] { return session.IsAuthenticated(); }));
        job.SourceCommandVersion = session.GetCommandVersion();
        OZEL::TZELConfig& config = job.ZelConfig;
        const bool v1 = job.SourceCommandVersion == 1;
        ASSERT_TRUE(IZEL::ZELDownloadConfig(&session, &config, v1 ? nullptr : &job.AlarmProfile));
        if (!v1) {
            ASSERT_TRUE(IZEL::ZELDownloadAlarmClassicationList(&session, &config, &job.AlarmProfile));
            for (int i = 0; i < config.Classifications.Count(); ++i) {
                ASSERT_TRUE(IZEL::ZELAlarmShow(&session, &config, config.Classifications.GetItem(i)->Number,
                                               &job.AlarmProfile));
                job.AlarmsByClassification.push_back(std::make_unique<OZEL::TAlarmList>());
                OZEL::AssignAlarmList(*job.AlarmsByClassification.back(), config.Alarms);
            }
            for (OZEL::TAddressListKind kind = 1; kind <= 4; ++kind) {
                ASSERT_TRUE(IZEL::ZELAddressListShow(&session, &config, kind));
                OZEL::AssignAddressList(job.SourceAddressLists[kind - 1u], config.AddressList);
            }
        }
        ASSERT_TRUE(IZEL::ZELAlarmShow(&session, &config, 0, v1 ? nullptr : &job.AlarmProfile));
        job.Plugins.Assign(config.Plugins);
        session.Disconnect();
    }

    // The intrusion-prevention and reboot commands the destination received, in order.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> lines;
        for (const appliance::ReceivedCommand& command : emulators[1]->commands())
            if (command.line.rfind("CONFIG ZEL", 0) == 0 || command.line.rfind("CONFIG ALARM", 0) == 0 ||
                command.line == "SYSTEM REBOOT")
                lines.push_back(command.line);
        return lines;
    }

    QTemporaryDir folder;
    appliance::ApplianceFarm farm;
    appliance::ApplianceEmulator* emulators[2] = {};
    TClient client{"fw1"};
    TTCPClientList list;
};

// The task with the status texts it showed, in order.
class TWatchedTask : public TZELDispatchingTask {
public:
    using TZELDispatchingTask::TZELDispatchingTask;
    void SetStatusText(const std::string& text) override
    {
        Texts.push_back(text);
        TZELDispatchingTask::SetStatusText(text);
    }
    std::vector<std::string> Texts;
};

// One task run to its end on the pair's destination.
std::string RunTask(TPair& pair, TDispatching& job, std::vector<std::string>* texts = nullptr)
{
    TTavrikConnectManager manager(&pair.list, 1);
    manager.TimeoutForConnection = 5;
    manager.TimeoutForRead = 5;
    auto* task = new TWatchedTask(&manager, &pair.list, &pair.client, job);
    manager.AddTask(task);
    manager.Run();
    EXPECT_TRUE(manager.WaitFor(30000));
    EXPECT_EQ(task->Name(), "ZEL Dispatch");
    if (texts)
        *texts = task->Texts;
    return task->GetState() == TaskState::Finished ? std::string("finished") : task->StatusText();
}

// What every current-firmware run of profile 00 reads and sets before the differences.
std::vector<std::string> Reads00(const std::string& connection)
{
    return {"CONFIG ZEL SHOW",
            "CONFIG ZEL SHOW Config=00",
            connection,
            "CONFIG ZEL ICMP AutoIcmp=1 StateTimeout=10 Config=00",
            "CONFIG ZEL STATEFUL Reload=0 IncomingProfile=00 OutgoingProfile=00",
            "CONFIG ZEL USER RemoveState=0",
            "CONFIG ZEL NAT NatExpire=600 NatOrder=0",
            "CONFIG ZEL HOST Hostlb=0 PortScanRate=8",
            "CONFIG ZEL INIT DataTracking=1 PatternMatching=1",
            "CONFIG ZEL FRAGMENT KeepFrag=1 FragLimit=140 StateTimeout=2",
            "CONFIG ZEL ALARM SHOW Config=00 Classification=0",
            "CONFIG ZEL ALARM SHOW Config=00 Classification=5",
            "CONFIG ZEL ALARM SHOW Config=00 Classification=3",
            "CONFIG ZEL PLUGIN SHOW Config=00",
            "CONFIG ZEL ADDRESSLIST SHOW Type=BlackList",
            "CONFIG ZEL ADDRESSLIST SHOW Type=BlackListExclude",
            "CONFIG ZEL ADDRESSLIST SHOW Type=WhiteList",
            "CONFIG ZEL ADDRESSLIST SHOW Type=WhiteListExclude",
            "CONFIG ZEL PROBE SHOW"};
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* const kConnection3600 = "CONFIG ZEL CONN TCPDataTimeout=3600 TCPSmallWindowTimeout=10 UDPDataTimeout=120 "
                                    "SYNTimeout=20 HalfCloseTimeout=480 ClosedTimeout=20 SkeletonTimeout=30 "
                                    "PurgeTimeout=60 Connlb=1 SeqRewrite=1 SecureTCP=0 HalfOpen=1 MSSLimit=0 "
                                    "Config=00";

TEST(ZelDispatchingTest, OnlyWhatDiffersIsSentThenTheActivation)
{
    struct Case {
        const char* name;
        std::string destination;
        std::vector<std::string> differences;
    };
    const Case cases[] = {
        {"equal settings: the reads, the settings and the activation", kSource, {}},
        {"alarms by number, probes, analysers and address lists", kDestination,
         {"CONFIG ZEL ALARM MODIFY ID=1 Action=block Level=major  Category=\"protocol\" Dump=0 Config=00",
          "CONFIG ZEL ALARM MODIFY ID=1207 Action=pass Level=minor  Category=\"\" Dump=0 New=0 Config=00",
          "CONFIG ZEL PROBE REMOVE PortProto=443/TCP",
          "CONFIG ZEL PROBE MODIFY State=1 PortProto=80/TCP Category=2 Msg=\"web probe\"",
          "CONFIG ZEL PROBE ADD State=1 PortProto=25/TCP Category=1 Msg=\"mail probe\"",
          "CONFIG ZEL PLUGIN HTTP Config=00  State=1 Shoutcast=0 WebDav=0  DefaultPort=\"\" UrlBuffer=\"2048\" "
          "BodyBuffer=\"1024\" CookieBuffer=\"2048\" HostBuffer=\"128\" ContentTypeBuffer=\"128\" "
          "AuthorizationBuffer=\"128\" AllowOp=\"\" DenyOp=\"\" QueryBuffer=\"1024\" ArgumentBuffer=\"512\"",
          "CONFIG ZEL ADDRESSLIST REMOVE Type=BlackList Name1=\"scanner\" Name2=\"db\"",
          "CONFIG ZEL ADDRESSLIST ADD Type=BlackList Name1=\"scanner\" Name2=\"web\"",
          "CONFIG ZEL ADDRESSLIST ADD Type=WhiteList Name1=\"web\"",
          "CONFIG ZEL ADDRESSLIST REMOVE Type=WhiteListExclude Name1=\"old\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPair pair(9, kSource, c.destination);
        TDispatching job;
        job.AlarmProfile.Key = job.ConfigProfile.Key = "00";
        pair.ReadSource(job);
        ASSERT_EQ(job.AlarmsByClassification.size(), 2u);
        EXPECT_EQ(RunTask(pair, job), "finished");
        EXPECT_EQ(pair.Commands(),
                  Joined(Joined(Reads00(kConnection3600), c.differences), {"CONFIG ZEL ACTIVATE"}));
    }
}

TEST(ZelDispatchingTest, AnotherProfileLeavesTheSharedSettingsAndTheAddressListsAlone)
{
    TPair pair(9, kSource, kDestination);
    TDispatching job;
    job.AlarmProfile.Key = job.ConfigProfile.Key = "01";
    pair.ReadSource(job);
    EXPECT_EQ(RunTask(pair, job), "finished");
    const std::vector<std::string> expected = {
        "CONFIG ZEL SHOW",
        "CONFIG ZEL SHOW Config=01",
        "CONFIG ZEL CONN TCPDataTimeout=900 TCPSmallWindowTimeout=10 UDPDataTimeout=120 SYNTimeout=20 "
        "HalfCloseTimeout=480 ClosedTimeout=20 SkeletonTimeout=30 PurgeTimeout=60 Connlb=1 SeqRewrite=1 SecureTCP=0 "
        "HalfOpen=1 MSSLimit=0 Config=01",
        "CONFIG ZEL ICMP AutoIcmp=1 StateTimeout=10 Config=01",
        "CONFIG ZEL ALARM SHOW Config=01 Classification=0",
        "CONFIG ZEL ALARM SHOW Config=01 Classification=5",
        "CONFIG ZEL ALARM SHOW Config=01 Classification=3",
        "CONFIG ZEL PLUGIN SHOW Config=01",
        "CONFIG ZEL PROBE SHOW",
        "CONFIG ZEL PROBE REMOVE PortProto=443/TCP",
        "CONFIG ZEL PROBE MODIFY State=1 PortProto=80/TCP Category=2 Msg=\"web probe\"",
        "CONFIG ZEL PROBE ADD State=1 PortProto=25/TCP Category=1 Msg=\"mail probe\"",
        "CONFIG ZEL ACTIVATE"};
    EXPECT_EQ(pair.Commands(), expected);
}

TEST(ZelDispatchingTest, AnotherDataTrackingInitialisesItAgainAndRebootsLast)
{
    std::string destination = kSource;
    destination.replace(destination.find("DataTracking=1"), 14, "DataTracking=0");
    TPair pair(9, kSource, destination);
    TDispatching job;
    job.AlarmProfile.Key = job.ConfigProfile.Key = "00";
    pair.ReadSource(job);
    std::vector<std::string> texts;
    EXPECT_EQ(RunTask(pair, job, &texts), "finished");
    std::vector<std::string> expected = Reads00(kConnection3600);
    expected.insert(expected.begin() + 2, "CONFIG ZEL INIT DataTracking=1 PatternMatching=1");
    expected.insert(expected.end(), {"CONFIG ZEL ACTIVATE", "CONFIG ZEL ACTIVATE", "SYSTEM REBOOT"});
    EXPECT_EQ(pair.Commands(), expected);
    // The last texts shown, before the session's end cleared them.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Rebooting");
    EXPECT_EQ(texts.back(), "Rebooting Firewall now...");
}

TEST(ZelDispatchingTest, OlderFirmwareSendsItsOwnFormsAndActivatesLast)
{
    struct Case {
        const char* name;
        std::string destination;
        std::vector<std::string> tail;   // after the reads
    };
    const std::string v1Source = "[group * Init]\nDataTracking=1\n[alarm 00 0 1]\nAction=block\nLevel=major\n"
                                 "[probe 80/TCP]\nState=1\nCategory=2\nMsg=web probe\n";
    std::string tracking = v1Source;
    tracking.replace(tracking.find("DataTracking=1"), 14, "DataTracking=0");
    std::string alarm = v1Source;
    alarm.replace(alarm.find("Level=major"), 11, "Level=minor");
    const std::vector<std::string> reads = {
        "CONFIG ZEL SHOW",
        "CONFIG ZEL SHOW",
        "CONFIG ZEL TCP Reload=0 SeqRewrite=1 HalfOpen=1 MSSLimit=0",
        "CONFIG ZEL MISC ConnExpire=1800 NatExpire=600 AutoIcmp=1 hostlb=0 connlb=1",
        "CONFIG ZEL IP KeepFrag=1 PortScanRate=8 FragLimit=140",
        "CONFIG ZEL INIT DataTracking=1",
        "CONFIG ALARM SHOW ZEL",
        "CONFIG ZEL PLUGIN SHOW",
        "CONFIG ALARM PROBE SHOW"};
    const Case cases[] = {
        {"equal: the activation only", v1Source, {"CONFIG ZEL ACTIVATE"}},
        {"an alarm: set, alarms activated, then the settings",
         alarm,
         {"CONFIG ALARM ZEL ID=1 Action=block Level=major", "CONFIG ALARM ACTIVATE", "CONFIG ZEL ACTIVATE"}},
        {"the data tracking: initialised after the show, rebooted instead of activated", tracking, {"SYSTEM REBOOT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPair pair(1, v1Source, c.destination);
        TDispatching job;
        pair.ReadSource(job);
        EXPECT_EQ(RunTask(pair, job), "finished");
        std::vector<std::string> expected = reads;
        if (c.tail.back() == "SYSTEM REBOOT")
            expected.insert(expected.begin() + 2, "CONFIG ZEL INIT DataTracking=1");
        EXPECT_EQ(pair.Commands(), Joined(expected, c.tail));
    }
}

TEST(ZelDispatchingTest, AValueThatCannotGoIntoACommandStopsTheTaskBeforeItIsSent)
{
    struct Case {
        const char* name;
        std::function<void(TDispatching&)> spoil;
        std::string status;
    };
    const Case cases[] = {
        {"an address-list entry",
         [](TDispatching& job) { job.SourceAddressLists[2].GetItem(0)->Name1 = "web\" Name2=\"any"; },
         "Address list entry \"web\" Name2=\"any\": "},
        {"an analyser parameter",
         [](TDispatching& job) { job.Plugins.Find("HTTP")->Params.GetItem(0)->Value = "1\nCONFIG ZEL ACTIVATE"; },
         "Plugin \"HTTP\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPair pair(9, kSource, kDestination);
        TDispatching job;
        job.AlarmProfile.Key = job.ConfigProfile.Key = "00";
        pair.ReadSource(job);
        c.spoil(job);
        const std::string status = RunTask(pair, job);
        EXPECT_EQ(status.rfind(c.status, 0), 0u) << status;
        for (const std::string& line : pair.Commands()) {
            EXPECT_EQ(line.find("Name2=\"any"), std::string::npos) << line;
            EXPECT_NE(line, "CONFIG ZEL ACTIVATE");
        }
    }
}

TEST(ZelDispatchingTest, TheSipAnalyserIsSetPerTransportAndARefusalOfEitherStopsTheTask)
{
    // The destination has the analyser over TCP only: its UDP half is refused.
    const std::string sip = "[plugin 00 SIP_TCP]\nState=1\nRequestBuffer=1024\n";
    TPair pair(9, kSource + sip + "[plugin 00 SIP_UDP]\nState=1\nRequestBuffer=2048\n", kSource + sip);
    TDispatching job;
    job.AlarmProfile.Key = job.ConfigProfile.Key = "00";
    pair.ReadSource(job);
    EXPECT_EQ(RunTask(pair, job), "No plugin SIP_UDP");
    std::vector<std::string> sent;
    for (const std::string& line : pair.Commands())
        if (line.rfind("CONFIG ZEL PLUGIN SIP", 0) == 0 || line == "CONFIG ZEL ACTIVATE")
            sent.push_back(line.substr(0, line.find(' ', 18)));
    EXPECT_EQ(sent, (std::vector<std::string>{"CONFIG ZEL PLUGIN SIP_TCP", "CONFIG ZEL PLUGIN SIP_UDP"}));
}

TEST(ZelDispatchingTest, ARefusalOrAnotherCommandVersionStopsTheTask)
{
    // The destination has no HTTP analyser: its setting is refused.
    std::string destination = kDestination;
    destination.replace(destination.find("[plugin 00 HTTP]"), 16, "[plugin 00 SMTP]");
    TPair pair(9, kSource, destination);
    TDispatching job;
    job.AlarmProfile.Key = job.ConfigProfile.Key = "00";
    pair.ReadSource(job);
    EXPECT_EQ(RunTask(pair, job), "No plugin HTTP");
    EXPECT_EQ(pair.Commands().back().rfind("CONFIG ZEL PLUGIN HTTP", 0), 0u);

    job.SourceCommandVersion = 5;
    EXPECT_EQ(RunTask(pair, job), "Versions incompatibility");
}

} // namespace
