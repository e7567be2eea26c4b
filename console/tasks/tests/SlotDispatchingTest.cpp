// The deployment job's rule slot written into emulated destinations through
// the slots module: the upload's command line and bytes and the activation in
// each command form, the refused names, and twenty destinations run four at a
// time.

#include "console/tasks/OSlotDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IUrl.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Processes events until the condition holds or 30 seconds have passed. The condition is asked
// once more at the end, so one that came true in the last round still counts.
bool WaitFor(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The kinds of slot the tests run. The filter and the global filter share one task class and one
// configuration in the job; only a flag given to the task tells them apart.
enum TKind { kFilter, kGlobalFilter, kNat, kUrl };

// The source's slot of the kind, read as the source's command version gives it.
void FillSlot(TDispatching& job, TKind kind, int version)
{
    switch (kind) {
    case kFilter:
    case kGlobalFilter:
        // Version 1 fills the members ending in V5, later versions the others. The version given
        // here has to match the job's SourceCommandVersion, or the task would work from a
        // configuration that was left empty.
        if (version == 1)
            job.FilterConfigV5.DecodeSlotText({"[Filter]", "pass from lan to any port http", "block from any to lan"});
        else
            job.FilterConfig.DecodeSlotText({"[Config]", "Name=kept on the source", "[Filter]",
                                             "pass from lan to any port http  # web", "block from any to lan"},
                                            TCommandVersion(version), nullptr);
        break;
    case kNat:
        // KeepNAT appears only in the later form. Unlike the Name in the filter's [Config]
        // section, it is expected in the text that is uploaded.
        if (version == 1)
            job.NatConfigV5.DecodeSlotText({"[NAT]", "map eth0 lan to any -> fw"});
        else
            job.NatConfig.DecodeSlotText({"[Config]", "KeepNAT=1", "[NAT]", "map eth0 lan to any -> fw"});
        break;
    case kUrl:
        if (version == 1)
            job.UrlConfigV5.DecodeSlotText({"[Filter]", "Default=1", "[Rules]", "lan,adult=Block"});
        else
            job.UrlConfig.DecodeSlotText({"[Filter]", "Default=1", "[Rules]", "lan,adult=Block"});
        break;
    }
}

TSlotDispatchingTask* MakeTask(TKind kind, TTavrikConnectManager& manager, TTCPClientList& list, TClient& client,
                               TDispatching& job)
{
    switch (kind) {
    case kFilter: return new TFilteringDispatchingTask(&manager, &list, &client, false, job);
    case kGlobalFilter: return new TFilteringDispatchingTask(&manager, &list, &client, true, job);
    case kNat: return new TTranslationDispatchingTask(&manager, &list, &client, job);
    case kUrl: return new TUrlDispatchingTask(&manager, &list, &client, job);
    }
    // Reached only with a value outside the enumeration; each of the four kinds returns above.
    return nullptr;
}

struct TDestinations;
// One task of the kind run on the first destination to its end; the manager keeps the task.
TSlotDispatchingTask* RunOne(std::unique_ptr<TTavrikConnectManager>& manager, TDestinations& destinations, TKind kind,
                             TDispatching& job);

// Emulated destinations with a slot store of their own, and their clients.
struct TDestinations {
    // stateFiles: files of the destinations' store to start from, by name ("slots.txt", "qos.txt").
    TDestinations(int count, int version, appliance::ConnectionCount* together = nullptr,
                  const std::map<std::string, std::string>& stateFiles = {})
    {
        // Serials and versions are accepted without a question, so a refusal in a test comes from
        // the task's own checks.
        list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        for (int i = 0; i < count; ++i) {
            // Each emulator has a folder named after its index, so a slot stored on one
            // destination cannot appear on another.
            const std::string state = folder.filePath(QString::number(i)).toStdString();
            std::filesystem::create_directories(state);
            // The files are written before the emulator is added, so the store is complete when it
            // starts.
            for (const auto& [name, content] : stateFiles)
                std::ofstream(state + "/" + name) << content;
            std::string error;
            emulators.push_back(farm.add(
                i,
                [&](appliance::Config& c) {
                    c.state = state;
                    c.commandVersion = version;
                    // All the emulators get the same counter, which can then tell how many
                    // connections were open together. It may be null when a test does not count.
                    c.sharedCount = together;
                },
                &error));
            // A constructor cannot use the ASSERT macros, which return from the function. A failed
            // start is therefore recorded and the setup goes on.
            EXPECT_TRUE(emulators.back()) << error;
            auto client = std::make_unique<TClient>("fw" + std::to_string(i));
            client->SetAddress(appliance::ApplianceFarm::address(i));
            client->SetLogin("admin");
            client->SetPassword("admin");
            clients.push_back(std::move(client));
        }
    }
    // Connections are aborted before any member is destroyed, while the clients and emulators they
    // belong to still exist.
    ~TDestinations() { list.AbortAll(); }

    // The slot commands an emulator received, in order.
    std::vector<std::string> SlotCommands(int index) const
    {
        std::vector<std::string> lines;
        // A line counts when "CONFIG SLOT" stands at its very beginning. Login and other commands
        // are left out, so tests can compare the result with an exact list.
        for (const appliance::ReceivedCommand& command : emulators[size_t(index)]->commands())
            if (command.line.rfind("CONFIG SLOT", 0) == 0)
                lines.push_back(command.line);
        return lines;
    }

    // The list is declared last and so destroyed first, the folder last of all, after the farm
    // that uses the stores in it.
    QTemporaryDir folder;
    appliance::ApplianceFarm farm;
    std::vector<appliance::ApplianceEmulator*> emulators;
    std::vector<std::unique_ptr<TClient>> clients;
    TTCPClientList list;
};

TSlotDispatchingTask* RunOne(std::unique_ptr<TTavrikConnectManager>& manager, TDestinations& destinations, TKind kind,
                             TDispatching& job)
{
    // The caller holds the manager, since it keeps the task that is returned. Replacing or
    // destroying the manager ends the use of that task. Destinations must outlive it too, because
    // the manager works on their list.
    manager = std::make_unique<TTavrikConnectManager>(&destinations.list, 1);
    manager->TimeoutForConnection = 5;
    manager->TimeoutForRead = 5;
    TSlotDispatchingTask* task = MakeTask(kind, *manager, destinations.list, *destinations.clients[0], job);
    manager->AddTask(task);
    manager->Run();
    EXPECT_TRUE(manager->WaitFor(30000));
    return task;
}

// The commands are the whole list expected from one destination, in order, so an extra or a
// missing slot command fails the case.
struct TSlotCase {
    TKind kind;
    int version;
    std::vector<std::string> commands;
};

// The forms differ by version. Version 1 gives type, number and name by position and has no place
// for the comment. Version 5 names each value and calls the number config. Version 9 calls it
// slot, and the global filter becomes type=filter with global=1. The rows for version 9 hold no
// upload, only the activation.
const TSlotCase kSlotCases[] = {
    {kFilter, 1, {"CONFIG SLOT UPLOAD filter 3 \"web rules\"", "CONFIG SLOT ACTIVATE \"filter\" 3"}},
    {kFilter, 5,
     {"CONFIG SLOT UPLOAD type=filter config=3 name=\"web rules\" comment=\"from HQ\"",
      "CONFIG SLOT ACTIVATE type=filter config=3"}},
    {kFilter, 9, {"CONFIG SLOT ACTIVATE type=filter slot=3"}},
    {kGlobalFilter, 5,
     {"CONFIG SLOT UPLOAD type=globalfilter config=3 name=\"web rules\" comment=\"from HQ\"",
      "CONFIG SLOT ACTIVATE type=globalfilter config=3"}},
    {kGlobalFilter, 9, {"CONFIG SLOT ACTIVATE type=filter global=1 slot=3"}},
    {kNat, 1, {"CONFIG SLOT UPLOAD nat 3 \"web rules\"", "CONFIG SLOT ACTIVATE \"nat\" 3"}},
    {kNat, 5,
     {"CONFIG SLOT UPLOAD type=nat config=3 name=\"web rules\" comment=\"from HQ\"",
      "CONFIG SLOT ACTIVATE type=nat config=3"}},
    {kUrl, 1, {"CONFIG SLOT UPLOAD url 3 \"web rules\"", "CONFIG SLOT ACTIVATE \"url\" 3"}},
    {kUrl, 5,
     {"CONFIG SLOT UPLOAD type=url config=3 name=\"web rules\" comment=\"from HQ\"",
      "CONFIG SLOT ACTIVATE type=url config=3"}},
    {kUrl, 9, {"CONFIG SLOT ACTIVATE type=url slot=3"}},
};

// Each row runs on three destinations at once from one shared job, so the commands and bytes must
// not depend on which task comes first.
TEST(SlotDispatchingTest, TheSlotReachesEveryDestinationInItsCommandForm)
{
    for (const TSlotCase& c : kSlotCases) {
        SCOPED_TRACE(std::to_string(c.kind) + " version " + std::to_string(c.version));
        // From version 8 on the slot is there already (restored from a backup): it is activated only.
        const char* const held = "[filter 3]\nname=web rules\nline=[Filter]\n[globalfilter 3]\nname=web rules\n"
                                 "line=[Filter]\n[url 3]\nname=web rules\nline=[Filter]\n";
        // From version 8 on nothing is uploaded, so slot 3 has to be in the store before the task
        // can activate it. Older versions start with an empty store and receive the slot from the
        // task.
        TDestinations destinations(3, c.version, nullptr,
                                   c.version >= 8 ? std::map<std::string, std::string>{{"slots.txt", held}}
                                                  : std::map<std::string, std::string>{});
        TDispatching job;
        // Source and destinations have the same version here; with different ones the task would
        // stop with "Versions incompatibility" and send no slot command.
        job.SourceCommandVersion = uint8_t(c.version);
        job.DestinationSlotNumber = 3;
        job.SlotName = "web rules";
        job.SlotComment = "from HQ";
        job.ActivateSlot = true;
        FillSlot(job, c.kind, c.version);
        std::vector<TSlotDispatchingTask*> tasks;
        {
            // The manager lives in this inner block, so it is gone before the destinations whose
            // list and clients it uses. The tasks are read inside the block for the same reason.
            TTavrikConnectManager manager(&destinations.list, 3);
            manager.TimeoutForConnection = 5;
            manager.TimeoutForRead = 5;
            for (auto& client : destinations.clients)
                tasks.push_back(MakeTask(c.kind, manager, destinations.list, *client, job));
            for (TSlotDispatchingTask* task : tasks)
                manager.AddTask(task);
            manager.Run();
            ASSERT_TRUE(manager.WaitFor(60000));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(tasks[size_t(i)]->GetState(), TaskState::Finished) << tasks[size_t(i)]->StatusText();
                EXPECT_EQ(destinations.SlotCommands(i), c.commands) << i;
                // The rest concerns the uploaded file, and these versions have none.
                if (c.version >= 8)
                    continue;
                // The bytes uploaded: the slot as the kind writes it for the version, its other sections left out.
                const std::vector<appliance::UploadedFile> uploads = destinations.emulators[size_t(i)]->uploads();
                ASSERT_EQ(uploads.size(), 1u);
                std::string sent;
                // The file is the task's slot text with one LF after each line, the last one
                // included.
                for (const std::string& line : tasks[size_t(i)]->SlotText().Lines())
                    sent += line + "\n";
                EXPECT_EQ(uploads[0].content, sent);
                // The source's [Config] section carries this name only to show that it stays
                // behind. For the kinds other than the filters the text is not in the source, so
                // the check holds trivially.
                EXPECT_EQ(uploads[0].content.find("kept on the source"), std::string::npos);
            }
        }
    }
}

// Here the lines themselves are compared, whereas the test above only compares the upload with the
// task's own text. A wrong text that is sent faithfully would be noticed only here.
TEST(SlotDispatchingTest, TheSlotTextIsTheKindsForm)
{
    struct Case {
        TKind kind;
        int version;
        std::vector<std::string> lines;
    };
    // An empty line separates the sections. The NAT rule ends with a blank after "fw" that the
    // source line does not have: it belongs to the written form and must stay in the expectation.
    const Case cases[] = {
        {kNat, 5, {"[Config]", "KeepNAT=1", "", "[NAT]", "map eth0 lan to any -> fw "}},
        {kUrl, 1, {"[Filter]", "Default=1", "", "[Rules]", "lan,adult=Block"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TDestinations destinations(1, c.version);
        TDispatching job;
        job.SourceCommandVersion = uint8_t(c.version);
        job.DestinationSlotNumber = 2;
        job.SlotName = "n";
        FillSlot(job, c.kind, c.version);
        std::unique_ptr<TTavrikConnectManager> manager;
        TSlotDispatchingTask* task = RunOne(manager, destinations, c.kind, job);
        EXPECT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        EXPECT_EQ(task->SlotText().Lines(), c.lines);
        // Not activated: uploaded only.
        ASSERT_EQ(destinations.SlotCommands(0).size(), 1u);
        EXPECT_EQ(destinations.SlotCommands(0)[0].rfind("CONFIG SLOT UPLOAD", 0), 0u);
    }
}

// The name stands between quotes in the upload command. A quote inside it would end the value
// early, and a line feed would end the command, so both names must be refused.
TEST(SlotDispatchingTest, ANameThatCannotStandInACommandStopsTheTaskBeforeItIsSent)
{
    for (const char* name : {"\"quoted\"", "two\nlines"}) {
        SCOPED_TRACE(name);
        TDestinations destinations(1, 5);
        TDispatching job;
        job.SourceCommandVersion = 5;
        job.DestinationSlotNumber = 3;
        job.SlotName = name;
        // Activation is asked for as well, so the empty command list below shows that a refused
        // name stops both steps, not just the upload.
        job.ActivateSlot = true;
        FillSlot(job, kFilter, 5);
        std::unique_ptr<TTavrikConnectManager> manager;
        TSlotDispatchingTask* task = RunOne(manager, destinations, kFilter, job);
        EXPECT_EQ(task->GetState(), TaskState::Aborted);
        // Only the beginning of the message is compared: it must name the slot as the cause.
        EXPECT_EQ(task->StatusText().rfind("Slot \"", 0), 0u) << task->StatusText();
        EXPECT_TRUE(destinations.SlotCommands(0).empty());
    }
}

// The job was read from a version 5 source and the destination speaks version 9. The task must
// notice this before its first slot command, since the two use different command forms.
TEST(SlotDispatchingTest, ADestinationOfAnotherCommandVersionIsRefused)
{
    TDestinations destinations(1, 9);
    TDispatching job;
    job.SourceCommandVersion = 5;
    job.DestinationSlotNumber = 3;
    job.SlotName = "web";
    FillSlot(job, kFilter, 5);
    std::unique_ptr<TTavrikConnectManager> manager;
    TSlotDispatchingTask* task = RunOne(manager, destinations, kFilter, job);
    EXPECT_EQ(task->GetState(), TaskState::Aborted);
    EXPECT_EQ(task->StatusText(), "Versions incompatibility");
    EXPECT_TRUE(destinations.SlotCommands(0).empty());
}

TEST(SlotDispatchingTest, TwentyDestinationsRunFourAtATimeAndEachEndsWithItsSlotActive)
{
    // Declared before the destinations so that it is destroyed after them: the emulators hold a
    // pointer to it.
    appliance::ConnectionCount together;
    TDestinations destinations(20, 5, &together);
    TDispatching job;
    job.SourceCommandVersion = 5;
    job.DestinationSlotNumber = 4;
    job.SlotName = "branch";
    job.ActivateSlot = true;
    FillSlot(job, kFilter, 5);
    {
        TTavrikConnectManager manager(&destinations.list, 4);
        manager.TimeoutForConnection = 10;
        manager.TimeoutForRead = 10;
        std::vector<TSlotDispatchingTask*> tasks;
        for (auto& client : destinations.clients) {
            tasks.push_back(MakeTask(kFilter, manager, destinations.list, *client, job));
            // All twenty tasks are added before the manager starts, so sixteen of them are waiting
            // when the first four run.
            manager.AddTask(tasks.back());
        }
        manager.Run();
        ASSERT_TRUE(manager.WaitFor(120000));
        for (TSlotDispatchingTask* task : tasks)
            EXPECT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
    }
    // This is an upper limit only: it shows that there were not more than four connections at
    // once, not that four were reached.
    EXPECT_LE(together.peak(), 4);
    // The slot number and name are those of the job, and the comment, which the test leaves unset,
    // is still sent as comment="".
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(destinations.SlotCommands(i),
                  (std::vector<std::string>{"CONFIG SLOT UPLOAD type=filter config=4 name=\"branch\" comment=\"\"",
                                            "CONFIG SLOT ACTIVATE type=filter config=4"}))
            << i;
}

// The queues are compared one by one: what is equal needs no command, what the source lacks is
// removed, and what differs or is new is added. The job's queues are read from an emulated source,
// so reading and writing are tested together.
TEST(SlotDispatchingTest, WithTheQosItemsTheDestinationsQueuesBecomeTheSourcesFirst)
{
    // The destination holds "voice" as the source has it, "bulk" otherwise and "old"; the source also has "web".
    const char* const destinationQos = "[qos]\nbandwidth=500\ndrop=0\nmax_qids=32\npolicy=RED\npolicy=TailDrop\n"
                                       "[qid voice]\ntype=PRIQ\npri=5\ncolor=FF0000\ncomment=calls\n"
                                       "[qid bulk]\ntype=CBQ\nmin=50\nmax=500\nmin_rev=100\nmax_rev=500\n"
                                       "color=00FF00\ncomment=\n"
                                       "[qid old]\ntype=PRIQ\npri=1\ncolor=000000\ncomment=\n";
    TDestinations destinations(1, 9, nullptr, {{"qos.txt", destinationQos}});
    // The job is declared outside the block because it has to keep the queues after the session
    // and the source's folder are gone.
    TDispatching job;
    {
        // The source's queues, read back from an emulated source of the same queues but "old", plus "web".
        QTemporaryDir sourceState;
        std::ofstream(sourceState.filePath("qos.txt").toStdString())
            << "[qos]\nbandwidth=1000\ndrop=1\nmax_qids=32\npolicy=RED\npolicy=TailDrop\n"
               "[qid voice]\ntype=PRIQ\npri=5\ncolor=FF0000\ncomment=calls\n"
               "[qid bulk]\ntype=CBQ\nmin=100\nmax=500\nmin_rev=100\nmax_rev=500\ncolor=00FF00\ncomment=\n"
               "[qid web]\ntype=CBQ\nmin=200\nmax=800\nmin_rev=200\nmax_rev=800\ncolor=0000FF\ncomment=browsing\n";
        std::string error;
        // The source joins the same farm under index 5, which gives it an address apart from the
        // destination at index 0.
        ASSERT_TRUE(destinations.farm.add(5, [&](appliance::Config& c) { c.state = sourceState.path().toStdString(); },
                                          &error))
            << error;
        TFirewallSession session(&destinations.list, appliance::ApplianceFarm::address(5), "admin", "admin",
            TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        session.SetTimeOut(TTimeOutKind::Read, 5);
        session.SetTimeOut(TTimeOutKind::Connect, 5);
        ASSERT_TRUE(session.Connect());
        // Connect returning true does not mean that the login is over. The queues are asked for
        // only once the session is authenticated.
        ASSERT_TRUE(WaitFor([&] { return session.IsAuthenticated(); }));
        ASSERT_TRUE(IQos::LoadQosConfiguration(&session, &job.QosConfig, 1));
        session.Disconnect();
    }
    job.SourceCommandVersion = 9;
    job.DestinationSlotNumber = 3;
    job.SlotName = "web rules";
    // The job asks for the queues but leaves activation unset. With version 9 the slot is not
    // uploaded either, so no slot command is expected in the list below.
    job.DispatchQos = true;
    FillSlot(job, kFilter, 9);
    std::unique_ptr<TTavrikConnectManager> manager;
    TSlotDispatchingTask* task = RunOne(manager, destinations, kFilter, job);
    EXPECT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
    std::vector<std::string> sent;
    // The lines are cut at " type=", which leaves the command and the queue's name. A line without
    // it is kept whole, because the search then gives npos and substr takes everything. Slot
    // commands are collected too, so that an unexpected one would show.
    for (const appliance::ReceivedCommand& command : destinations.emulators[0]->commands())
        if (command.line.rfind("CONFIG OBJECT QOS", 0) == 0 || command.line.rfind("CONFIG SLOT", 0) == 0)
            sent.push_back(command.line.substr(0, command.line.find(" type=")));
    // "voice" is equal on both sides and does not appear. "old" is removed, "bulk" is added again
    // because its min goes from 50 to 100, and "web" is new. Bandwidth and drop change from 500
    // and 0 to 1000 and 1, and the activation comes last, after all the changes.
    EXPECT_EQ(sent, (std::vector<std::string>{"CONFIG OBJECT QOS QID LIST",
                                              "CONFIG OBJECT QOS QID REMOVE qid=\"old\" force=1",
                                              "CONFIG OBJECT QOS QID ADD qid=\"bulk\"",
                                              "CONFIG OBJECT QOS QID ADD qid=\"web\"",
                                              "CONFIG OBJECT QOS SET bandwidth=1000 drop=1",
                                              "CONFIG OBJECT QOS ACTIVATE"}));
}

} // namespace

// The URL groups of the source merged into the destination's through the URL module.
namespace {

// After the task has ended, a separate session reads the groups back from the destination. The
// test thus compares what the destination holds and not what the task meant to send.
TEST(SlotDispatchingTest, TheSourcesUrlGroupsAreMergedIntoTheDestinations)
{
    for (int version : {1, 5, 9}) {
        SCOPED_TRACE(version);
        // The destination starts with one group, "news", holding one address.
        TDestinations destinations(1, version, nullptr,
                                   {{"urlgroups.txt", "[group news]\nmodify=1\nurl=news.example\n"}});
        TDispatching job;
        job.SourceCommandVersion = uint8_t(version);
        job.DestinationSlotNumber = 2;
        job.SlotName = "web";
        job.MergeUrlGroups = true;
        FillSlot(job, kUrl, version);
        // The groups go into the member that belongs to the version, by the same rule as the slot
        // in FillSlot.
        TUrlGroupConfig& source = version == 1 ? job.UrlGroupConfigV5 : job.UrlGroupConfig;
        // Written in capitals on purpose: "NEWS" must be matched with the destination's "news"
        // without regard to case. "social" has no counterpart and must arrive as a new group.
        source.Add(std::make_unique<TUrlGroup>("NEWS"))->Add("sport.example");
        source.Add(std::make_unique<TUrlGroup>("social"))->Add("chat.example");
        std::unique_ptr<TTavrikConnectManager> manager;
        TSlotDispatchingTask* task = RunOne(manager, destinations, kUrl, job);
        ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();

        TFirewallSession session(&destinations.list, appliance::ApplianceFarm::address(0), "admin", "admin",
            TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        ASSERT_TRUE(session.Connect());
        ASSERT_TRUE(WaitFor([&] { return session.IsAuthenticated(); }));
        TUrlGroupConfig back;
        // The older groups are the same class, under the module's type of their own.
        ASSERT_TRUE(version == 1 ? IUrl::DownloadUrlGroupConfigV5(&session, reinterpret_cast<TUrlGroupConfigV5*>(&back))
                                 : IUrl::DownloadUrlGroupConfig(&session, &back));
        session.Disconnect();
        // Two groups and not three: "NEWS" did not become a group beside "news". The count is
        // asserted before the groups are taken by index.
        ASSERT_EQ(back.Count(), 2);
        // The destination's group keeps its entries and its name, with the source's added.
        EXPECT_EQ(back.GetGroup(0)->Name, "news");
        EXPECT_EQ(back.GetGroup(0)->Lines(), (std::vector<std::string>{"news.example", "sport.example"}));
        EXPECT_EQ(back.GetGroup(1)->Name, "social");
        EXPECT_EQ(back.GetGroup(1)->Lines(), std::vector<std::string>{"chat.example"});
    }
}

} // namespace
