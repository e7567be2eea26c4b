// The object base of a source appliance copied to destinations of the same
// command version, against emulated appliances that keep their objects: what
// each destination holds afterwards, listed through the object model, for a
// table of options, and the commands it received.

#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each entry sets up one situation against kDestination. "web" and "http" differ from the
// destination's, "same" and "gre" are equal, "ro" is read-only, "dns" is global here but local
// there, and "ospf" differs only in localfirst. The nested groups are written outermost first, so
// creating them in this order would name members that do not exist yet.
const char* const kSource = R"([host web]
ip=10.0.0.1
comment=web server

[host same]
ip=10.0.0.9

[host mail]
ip=10.0.0.25

[host ro]
ip=10.0.0.77
readonly=1

[global host dns]
ip=10.0.0.53

[network lan]
ip=10.0.0.0
mask=24

[group outer]
member=middle

[group middle]
member=inner
member=mail

[group inner]
member=web

[service http]
port=80
proto=tcp

[servicegroup webs]
member=http

[protocol gre]
protonumber=47

[global protocol ospf]
protonumber=89
localfirst=1
)";

// "old", "keep" and "legacy" have no counterpart in kSource, so they show what deletion does.
// "keep" is read-only and must outlive it. The local "dns" also counts as missing from the source,
// whose "dns" is global.
const char* const kDestination = R"([host web]
ip=10.0.0.2

[host same]
ip=10.0.0.9

[host dns]
ip=10.0.0.53

[host old]
ip=10.0.0.99

[host keep]
ip=10.0.0.98
readonly=1

[group legacy]
member=old

[service http]
port=8080
proto=tcp

[protocol gre]
protonumber=47

[global protocol ospf]
protonumber=89
)";

// Pumps the Qt event loop on the calling thread until done() holds or ms milliseconds have passed.
// The condition is evaluated once more at the end, so one that turns true in the last round still
// counts as success.
bool RunEventsUntil(const std::function<bool()>& done, int ms = 10000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Keeps the loop from spinning at full load when no events are pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// One line per object of the destination: kind, display name, the compared
// attributes and the members.
std::vector<std::string> Listing(TFWObjectV2List& objects)
{
    std::vector<std::string> lines;
    auto add = [&](const std::string& line) { lines.push_back(line); };
    auto base = [](TFWObjectV2& o) {
        return o.GetDisplayName() + (o.GetLocalFirst() ? " lf" : "") +
               (o.GetComment().empty() ? "" : " '" + o.GetComment() + "'");
    };
    // Member names are sorted because the comparison is not about member order. The members "mail"
    // and "inner" give " [ inner mail ]", and an empty group gives " [ ]".
    auto members = [](TFWMemberGroup& group) {
        std::vector<std::string> names;
        for (int i = 0; i < group.GetMembers().GetCount(); ++i)
            names.push_back(group.GetMembers().GetItem(i)->GetDisplayName());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += " " + name;
        return " [" + text + " ]";
    };
    for (int i = 0; i < objects.GetHosts().Count(); ++i) {
        // The downcast is unchecked here and in the loops below: it relies on each list holding
        // objects of its own kind only.
        auto& o = static_cast<TFWHostV2&>(*objects.GetHosts().Item(i));
        add("host " + base(o) + " " + o.GetAddress());
    }
    for (int i = 0; i < objects.GetNetworks().Count(); ++i) {
        auto& o = static_cast<TFWNetworkV2&>(*objects.GetNetworks().Item(i));
        add("network " + base(o) + " " + o.GetAddress() + "/" + o.GetMask());
    }
    for (int i = 0; i < objects.GetServices().Count(); ++i) {
        auto& o = static_cast<TFWServiceV2&>(*objects.GetServices().Item(i));
        add("service " + base(o) + " " + o.GetPort());
    }
    for (int i = 0; i < objects.GetProtocols().Count(); ++i) {
        auto& o = static_cast<TFWProtocolV2&>(*objects.GetProtocols().Item(i));
        add("protocol " + base(o) + " " + o.GetProtocolNumber());
    }
    for (int i = 0; i < objects.GetGroups().Count(); ++i) {
        auto& o = static_cast<TFWGroupV2&>(*objects.GetGroups().Item(i));
        add("group " + base(o) + members(o));
    }
    for (int i = 0; i < objects.GetServiceGroups().Count(); ++i) {
        auto& o = static_cast<TFWServiceGroupV2&>(*objects.GetServiceGroups().Item(i));
        add("servicegroup " + base(o) + members(o));
    }
    // Sorting makes the result independent of the order in which the appliance lists its objects.
    // Expected lists therefore have to be sorted too, which With() does.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// One row of the option table: the job options to set and the listing the destination must give
// afterwards.
struct Case {
    const char* name;
    bool replace, deleteMissing;
    // True leaves hosts as the only selected kind; false selects every kind.
    bool onlyHosts;
    // Compared with Listing() as a whole, so a surplus object fails the test just as a missing one
    // does.
    std::vector<std::string> expected;
};

// Present after each case, deletion included: "keep" because it is read-only, "same" and "gre"
// because the source has equal ones.
const std::vector<std::string> kUnchanged = {
    "host keep 10.0.0.98", "host same 10.0.0.9", "protocol gre 47",
};

// Takes its first list by value, so the shared constants stay as they are, and sorts the joined
// result to match Listing(). Calls can be nested; duplicates are kept.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What the source adds when every kind is selected. The global "dns" is listed as "Global_dns" and
// so can stand beside the destination's local "dns". "ro" is left out because read-only source
// objects are not copied.
const std::vector<std::string> kAddedFromSource = {
    "host Global_dns 10.0.0.53",
    "host mail 10.0.0.25",
    "network lan 10.0.0.0/24",
    "group inner [ web ]",
    "group middle [ inner mail ]",
    "group outer [ middle ]",
    "servicegroup webs [ http ]",
};

const Case kCases[] = {
    {"replace duplicates, keep the others", true, false, false,
     With(With(kUnchanged, kAddedFromSource),
          {"host web 'web server' 10.0.0.1", "host dns 10.0.0.53", "host old 10.0.0.99", "group legacy [ old ]",
           "service http 80", "protocol Global_ospf lf 89"})},
    {"only what the destination lacks", false, false, false,
     With(With(kUnchanged, kAddedFromSource),
          {"host web 10.0.0.2", "host dns 10.0.0.53", "host old 10.0.0.99", "group legacy [ old ]",
           "service http 8080", "protocol Global_ospf 89"})},
    {"replace and delete what the source lacks", true, true, false,
     With(With(kUnchanged, kAddedFromSource),
          {"host web 'web server' 10.0.0.1", "service http 80", "protocol Global_ospf lf 89"})},
    {"hosts only", true, false, true,
     With(kUnchanged, {"host web 'web server' 10.0.0.1", "host dns 10.0.0.53", "host old 10.0.0.99",
                       "host Global_dns 10.0.0.53", "host mail 10.0.0.25", "group legacy [ old ]",
                       "service http 8080", "protocol Global_ospf 89"})},
};

// Shared by parameterized and plain tests. GetParam() works only in the TEST_P ones, so the TEST_F
// ones fix their command versions themselves.
class ObjectsDispatchingTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Both callbacks accept whatever the emulators report, so no connection waits for a
        // decision on serial or version.
        list_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    }
    void TearDown() override { list_.AbortAll(); }

    // Writes the object base into a folder of its own and returns that folder for the emulator's
    // configuration. Names must differ within a test, since a repeated name overwrites the earlier
    // file.
    std::string State(const std::string& name, const char* objects)
    {
        const std::string folder = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an emulator is started on it.
        std::ofstream(folder + "/objects.txt") << objects;
        return folder;
    }
    // A failed start is recorded but does not end the test here, and the result is then null.
    // Callers therefore wrap the call or its result in ASSERT_TRUE.
    appliance::ApplianceEmulator* Appliance(int index, const std::string& state, int commandVersion)
    {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm_.add(
            index,
            [&](appliance::Config& c) {
                c.state = state;
                c.commandVersion = commandVersion;
            },
            &error);
        EXPECT_TRUE(emulator) << error;
        return emulator;
    }
    std::unique_ptr<TFirewallSession> Session(int index)
    {
        auto session = std::make_unique<TFirewallSession>(&list_, appliance::ApplianceFarm::address(index), "admin",
            "admin", TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        session->SetTimeOut(TTimeOutKind::Read, 5);
        session->SetTimeOut(TTimeOutKind::Connect, 5);
        EXPECT_TRUE(session->Connect());
        // Connect() succeeding does not yet mean the login is done; that arrives through the event
        // loop, so it is awaited before the session is handed out.
        EXPECT_TRUE(RunEventsUntil([&] { return session->IsAuthenticated(); }));
        return session;
    }
    // Callers pass the command version they gave the emulator of the same index, so the client's
    // attribute and the appliance agree.
    TClient* Client(int index, int commandVersion)
    {
        auto client = std::make_unique<TClient>("fw" + std::to_string(index));
        client->ID = index;
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        // The fixture owns the clients through unique_ptr, so the returned pointers stay valid
        // when the vector grows.
        clients_.push_back(std::move(client));
        return clients_.back().get();
    }
    // Reads the source's snapshot into the job.
    void ReadSource(int index)
    {
        std::unique_ptr<TFirewallSession> source = Session(index);
        job_.ObjectSnapshot.Load(source->GetObjectList(), job_.IncludeProtectedMembers);
        job_.SourceCommandVersion = source->GetCommandVersion();
        source->Disconnect();
    }
    // Returns void because ASSERT_TRUE requires it. With an empty tasks vector on entry,
    // states_[i] and statuses_[i] belong to destinations[i].
    void Run(std::vector<TObjectsDispatchingTaskV6*>& tasks, const std::vector<TClient*>& destinations)
    {
        TTavrikConnectManager manager(&list_, 4);
        manager.TimeoutForConnection = 5;
        manager.TimeoutForRead = 5;
        for (TClient* client : destinations) {
            tasks.push_back(new TObjectsDispatchingTaskV6(&manager, &list_, client, job_));
            manager.AddTask(tasks.back());
        }
        manager.Run();
        ASSERT_TRUE(manager.WaitFor(60000)) << "the run did not end";
        // States and texts are copied while the manager still exists, since it is destroyed on
        // return. Tests read these copies, not the task pointers.
        states_.clear();
        statuses_.clear();
        for (TObjectsDispatchingTaskV6* task : tasks) {
            states_.push_back(task->GetState());
            statuses_.push_back(task->StatusText());
        }
    }

    // Members are destroyed in reverse order: the connection list goes before the emulators, and
    // the folder holding their state goes last.
    QTemporaryDir folder_;
    appliance::ApplianceFarm farm_;
    TTCPClientList list_;
    std::vector<std::unique_ptr<TClient>> clients_;
    TDispatching job_;
    std::vector<TTaskState> states_;
    std::vector<std::string> statuses_;
};

TEST_P(ObjectsDispatchingTest, EachDestinationHoldsTheExpectedBaseForItsOptions)
{
    const int version = GetParam();
    const std::string source = State("source", kSource);
    ASSERT_TRUE(Appliance(0, source, version));
    int index = 1;
    // A run changes its destination, so each case gets a fresh appliance, d1 to d4, while the
    // source at index 0 is shared.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        appliance::ApplianceEmulator* destination = Appliance(index, State("d" + std::to_string(index), kDestination),
                                                              version);
        ASSERT_TRUE(destination);
        // job_ is reused from case to case, so each option is assigned anew, whatever its value.
        job_.ReplaceDuplicates = c.replace;
        job_.DeleteMissing = c.deleteMissing;
        job_.ObjectKinds.fill(!c.onlyHosts);
        // Must follow the fill, which would otherwise switch hosts off again in the hosts-only
        // case.
        job_.ObjectKinds[okHosts] = true;
        ReadSource(0);
        std::vector<TObjectsDispatchingTaskV6*> tasks;
        Run(tasks, {Client(index, version)});
        ASSERT_EQ(states_[0], TaskState::Finished) << statuses_[0];

        // Collected before the checking session opens, so its own commands are not counted.
        // Without QUIT and NOP, the last entry is the task's final command.
        std::vector<std::string> sent;
        for (const appliance::ReceivedCommand& command : destination->commands())
            if (command.line != "QUIT" && command.line != "NOP")
                sent.push_back(command.line);
        std::unique_ptr<TFirewallSession> check = Session(index);
        EXPECT_EQ(Listing(check->GetObjectList()), c.expected);
        check->Disconnect();
        // Gives the position of the first command containing the text, or sent.size() if there is
        // none. With 12 commands, a result of 12 means it was not sent, which is how the two
        // checks below prove absence.
        auto first = [&](const std::string& part) {
            return std::find_if(sent.begin(), sent.end(),
                                [&](const std::string& line) { return line.find(part) != std::string::npos; }) -
                   sent.begin();
        };
        EXPECT_EQ(first("name=\"same\""), static_cast<long>(sent.size())) << "a command for an equal object";
        EXPECT_EQ(first("name=\"ro\""), static_cast<long>(sent.size())) << "a read-only source object was copied";
        // A group may name only members that already exist, hence inner, middle, outer, the
        // reverse of the order in kSource. The hosts-only case creates no groups.
        if (!c.onlyHosts) {
            EXPECT_LT(first("GROUP NEW name=inner"), first("GROUP NEW name=middle"));
            EXPECT_LT(first("GROUP NEW name=middle"), first("GROUP NEW name=outer"));
        }
        EXPECT_EQ(sent.back(), "CONFIG OBJECT ACTIVATE");
        ++index;
    }
}

TEST_P(ObjectsDispatchingTest, ADestinationOfAnotherVersionOrThatRefusesACreationEndsAbortedAlone)
{
    const int version = GetParam();
    ASSERT_TRUE(Appliance(0, State("source", kSource), version));
    ASSERT_TRUE(Appliance(1, State("good", kDestination), version));
    // Yields 9 when testing 7 and 7 when testing 9, so this destination never matches the source's
    // version.
    ASSERT_TRUE(Appliance(2, State("other", kDestination), version == 9 ? 7 : 9));
    // A destination that already has "mail" as a network: its host "mail" is refused.
    ASSERT_TRUE(Appliance(3, State("clash", "[network mail]\nip=10.9.0.0\nmask=16\n"), version));
    ReadSource(0);
    std::vector<TObjectsDispatchingTaskV6*> tasks;
    Run(tasks, {Client(1, version), Client(2, version == 9 ? 7 : 9), Client(3, version)});
    EXPECT_EQ(states_[0], TaskState::Finished) << statuses_[0];
    EXPECT_EQ(states_[1], TaskState::Aborted);
    EXPECT_EQ(statuses_[1], "Versions incompatibility");
    EXPECT_EQ(states_[2], TaskState::Aborted);
    // A prefix test: the status must begin with the name of the refused object in quotes, while
    // the text after it is left open.
    EXPECT_EQ(statuses_[2].rfind("\"mail\": ", 0), 0u) << statuses_[2];
}

// The destinations work side by side: one that never answers a creation
// holds the others back in no way, and a stop ends its waiting job.
TEST_F(ObjectsDispatchingTest, ADestinationThatNeverAnswersHoldsNoOtherBackAndAStopEndsIt)
{
    ASSERT_TRUE(Appliance(0, State("source", kSource), 9));
    std::string error;
    // Added directly, not through Appliance(), because the configuration also needs a fault. The
    // pattern covers creation commands only, so the task gets as far as its first creation and
    // waits there.
    ASSERT_TRUE(farm_.add(
        1,
        [&](appliance::Config& c) {
            c.state = State("mute", kDestination);
            c.commandVersion = 9;
            c.faults.push_back({"* NEW *", appliance::FaultKind::NeverAnswer});
        },
        &error))
        << error;
    ASSERT_TRUE(Appliance(2, State("good", kDestination), 9));
    ReadSource(0);
    {
        TTavrikConnectManager manager(&list_, 2);
        manager.TimeoutForConnection = 5;
        manager.TimeoutForRead = 120;   // the mute destination stays in its job until the stop
        auto* mute = new TObjectsDispatchingTaskV6(&manager, &list_, Client(1, 9), job_);
        auto* good = new TObjectsDispatchingTaskV6(&manager, &list_, Client(2, 9), job_);
        manager.AddTask(mute);
        manager.AddTask(good);
        manager.Run();
        // Waits for this one task; waiting for the whole manager would also wait for the mute one.
        EXPECT_TRUE(RunEventsUntil([&] { return good->GetState() == TaskState::Finished; }, 60000))
            << good->StatusText();
        EXPECT_EQ(mute->GetState(), TaskState::Working);
        manager.Stop();
        ASSERT_TRUE(manager.WaitFor(30000)) << "the run did not end";
        // Tasks are inspected inside this block, while the manager lives. The stop must abort the
        // waiting task and leave the finished one's state alone.
        EXPECT_EQ(mute->GetState(), TaskState::Aborted);
        EXPECT_EQ(good->GetState(), TaskState::Finished);
    }
}

// Older firmware: the destination's files are downloaded, the job's base
// merged in, and the files uploaded and activated, the object file first.
TEST_F(ObjectsDispatchingTest, OlderFirmwareMergesTheSourceIntoTheDownloadedFilesAndSendsThemBack)
{
    appliance::ApplianceEmulator* destination = Appliance(1, {}, 1);
    ASSERT_TRUE(destination);
    // Filled in by hand in place of ReadSource(), as this path takes its objects from
    // ObjectConfigV5 and not from the snapshot.
    job_.SourceCommandVersion = 1;
    // With this kind off, three files remain in the expected exchange: object, hostgroup and
    // servicegroup.
    job_.OldObjectKinds[okoNetworkGroups] = false;
    OFWObjectsV5_0::TFWObjectConfig& source = job_.ObjectConfigV5;
    OFWObjectsV5_0::TFWHost* web = source.AddHost();
    web->Name = "web";
    web->Address = "192.168.1.81";   // replaces the destination's
    OFWObjectsV5_0::TFWHost* ftp = source.AddHost();
    ftp->Name = "ftp";
    ftp->Address = "192.168.1.21";
    OFWObjectsV5_0::TFWGroup* group = source.AddHostGroup();
    group->Name = "files";
    // The group refers to the host by name, and that host is defined in the object file, which is
    // why that file has to be active before hostgroup.
    group->Members.Add("ftp");

    TTavrikConnectManager manager(&list_, 1);
    manager.TimeoutForConnection = 5;
    manager.TimeoutForRead = 5;
    auto* task = new TObjectsDispatchingTask(&manager, &list_, Client(1, 1), job_);
    manager.AddTask(task);
    manager.Run();
    ASSERT_TRUE(manager.WaitFor(60000));
    ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();

    std::vector<std::string> sent;
    for (const appliance::ReceivedCommand& command : destination->commands())
        if (command.line.rfind("CONFIG ", 0) == 0)
            sent.push_back(command.line);
    // The exact sequence is checked: every download precedes the first upload, and each upload is
    // activated before the next. The servicegroup file is sent back too, although the job adds
    // nothing to it.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "CONFIG DOWNLOAD object", "CONFIG DOWNLOAD hostgroup", "CONFIG DOWNLOAD servicegroup",
                        "CONFIG UPLOAD object", "CONFIG ACTIVATE object", "CONFIG UPLOAD hostgroup",
                        "CONFIG ACTIVATE hostgroup", "CONFIG UPLOAD servicegroup", "CONFIG ACTIVATE servicegroup"}));
    std::vector<appliance::UploadedFile> uploads = destination->uploads();
    ASSERT_EQ(uploads.size(), 3u);
    for (const appliance::UploadedFile& upload : uploads) {
        SCOPED_TRACE(upload.name);
        EXPECT_TRUE(upload.crcOk);
        // Opened in binary mode and read through stream buffer iterators, so line endings and
        // white space are compared byte for byte.
        std::ifstream expected(std::string(COCKPIT_TASKS_TEST_DATA) + "/v5-merged-" + upload.name + ".txt",
                               std::ios::binary);
        ASSERT_TRUE(expected) << "no expected file";
        EXPECT_EQ(upload.content, std::string(std::istreambuf_iterator<char>(expected), {}));
    }
}

TEST(ObjectsDispatchingJobs, NoKindSelectedOnlyActivates)
{
    TTCPClientList list;
    TClient client("fw");
    TDispatching job;
    TTavrikConnectManager manager(&list, 1);
    // Set before the task is built from the job. The manager is never run, so only the job list is
    // examined and nothing connects.
    job.ObjectKinds.fill(false);
    auto* task = new TObjectsDispatchingTaskV6(&manager, &list, &client, job);
    manager.AddTask(task);
    ASSERT_EQ(task->JobCount(), 1);
    EXPECT_EQ(TObjectsDispatchingTaskV6::JobCaption(TObjectsDispatchingTaskV6::kActivate), "Activating objects...");
}

TEST(ObjectsDispatchingJobs, NestedGroupsComeAfterTheGroupsTheyHold)
{
    // "inner" belongs to two groups, and "outer" also holds a host, so the test covers shared
    // members and members that are not groups.
    TVirtualGroup outer, middle, inner, other;
    TVirtualHost host;
    outer.Members = {&middle, &host};
    middle.Members = {&inner};
    other.Members = {&inner};
    std::vector<TVirtualObject*> list = {&outer, &host, &other, &middle, &inner};
    TObjectJobsV6::SortGroupsByNesting(list);
    // "outer" pulls "middle" ahead of it, and "middle" pulls "inner". "other" then finds "inner"
    // already placed, so it appears once. The host stays behind "outer" although it is a member:
    // only groups are moved ahead.
    EXPECT_EQ(list, (std::vector<TVirtualObject*>{&inner, &middle, &outer, &host, &other}));
}

// Each TEST_P above runs once with version 7 and once with 9, against the same expected listings.
INSTANTIATE_TEST_SUITE_P(CommandVersions, ObjectsDispatchingTest, ::testing::Values(7, 9));

} // namespace
