// The web update tasks against the update-server emulator on loopback.

#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include "tests/updateserver/WebUpdateFixture.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/SHA1.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using updateserver::ResourceLine;
using updateserver::UpdateServerEmulator;

// Makes content that is the same on each run and differs by seed. The product i * 131 alone would
// repeat every 256 bytes; adding i / 977 shifts the pattern along the file, so parts joined at a
// wrong offset change the hash.
std::string Bytes(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + static_cast<size_t>(seed) * 7 + i / 977) & 0xFF);
    return bytes;
}

// Gives each test its own server, update folder and lists. The context keeps a pointer to the
// lists and a callback into the fixture, so lists is declared before context and outlives it.
class UpdateTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start(&error)) << error;
        // The blank in the password makes its encoding visible: escaped in a query, plain in a
        // decoded form field, and easy to search for in messages.
        updateserver::PointAt(context, server, "pa ss");
        context.UpdateFolder = QStringToPath(folder.path()) / "mises \xc3\xa0 jour/";   // the file system's name
        context.ConsoleSerial = "CK-1";
        context.Lists = &lists;
        // Counts how often the tasks report a change of the lists; the tests only ask for at least
        // one.
        context.MarkModified = [this] { ++modified; };
    }

    std::string FileUrl(const std::string& name) const { return "https://" + server.serverAddress() + "bin/" + name; }

    // Lets the item work out the path from the name, so the file lies where the update code will
    // look for it, and creates the folders on the way.
    void WriteLocal(const std::string& name, const std::string& content) const
    {
        TResourceItem item;
        item.SetFileName(name);
        const TPath path = item.LocalPath(context.UpdateFolder);
        QDir().mkpath(QFileInfo(PathToQString(path)).path());
        std::ofstream(path.Bytes(), std::ios::binary) << content;
    }

    TPath LocalPath(const std::string& name) const
    {
        TResourceItem item;
        item.SetFileName(name);
        return item.LocalPath(context.UpdateFolder);
    }

    // Runs the tasks to their end; the messages they showed.
    std::vector<std::string> Run(const std::vector<std::function<TUpdateTask*(TUpdateManager*)>>& makers,
                                 std::vector<TTaskState>* states = nullptr)
    {
        TUpdateManager manager(context, 1);
        std::vector<std::string> messages;
        manager.OnTaskMessage = [&](const std::string& text, int32_t) { messages.push_back(text); };
        // Transfer errors go into the same list as task messages, with a prefix to tell them
        // apart. Only the user text is kept.
        manager.OnTransferError = [&](int, const std::string&, int, const std::string& user, TUpdateTask*) {
            messages.push_back("error: " + user);
        };
        std::vector<TUpdateTask*> tasks;
        // All tasks are queued before the manager runs, in the order of the makers; states come
        // back in that same order.
        for (const auto& make : makers) {
            tasks.push_back(make(&manager));
            manager.AddTask(tasks.back());
        }
        manager.Run();
        // The wait is bounded, so a task that hangs fails the test and does not block the whole
        // run.
        EXPECT_TRUE(manager.WaitFor(20000));
        if (states)
            for (TUpdateTask* task : tasks)
                states->push_back(task->GetState());
        return messages;
    }

    // Compares whole messages. Where a message has a variable part, the tests search for a piece
    // of it themselves.
    static bool Has(const std::vector<std::string>& messages, const std::string& text)
    {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string error;
    TResourceLists lists;
    TWebUpdateContext context;
    int modified = 0;
};

TEST_F(UpdateTaskTest, TheResourceListIsFetchedAndTheLocalFilesProvedByTheirHash)
{
    // good and bad have the same length, so only the hash can tell them apart.
    const std::string good = Bytes(3000, 1), bad = Bytes(3000, 2), other = Bytes(100, 3);
    const std::string goodName = "Firmware_9.1.2.0_Tavrik_M_Europe.maj";
    const std::string badName = "Firmware_9.1.1.0_Tavrik_M_Europe.maj";
    const std::string otherName = "Firmware_8.0.0.0_Tavrik_M_Europe.maj";
    // The second line carries the hash of good for a file that holds bad on disk. The third has
    // branch 7, which does not exist, and the fourth is marked broken. Of the five lines, the
    // first, second and fifth remain in the web list.
    server.configure([&](updateserver::Config& c) {
        c.resourceAnswer = ResourceLine("firmware_update", "9.1.2.0", 1, 2, 1, good, FileUrl(goodName)) + "\r\n" +
                           ResourceLine("firmware_update", "9.1.1.0", 1, 2, 1, good, FileUrl(badName)) + "\r\n" +
                           ResourceLine("firmware_update", "9.1.3.0", 1, 2, 7, good, FileUrl("x.maj")) + "\r\n" +
                           ResourceLine("admin_console", "3.4.0.0", 1, 0, 0, other, FileUrl("c.exe"), true) + "\r\n" +
                           ResourceLine("admin_console", "3.5.0.0", 1, 0, 0, other, FileUrl("d.exe")) + "\r\n\r\n";
    });
    WriteLocal(goodName, good);
    WriteLocal(badName, bad);     // differs from the hash the server gives
    WriteLocal(otherName, other);  // the server does not know it
    // The entry starts with a wrong hash, and still has to be in the list after the scan, because
    // the file matches what the server says.
    lists.Downloaded().AddFromFile(LocalPath(goodName)).SetHash("stale");
    // A copy of the first entry, turned into another version on the next line. The file name
    // follows from the fields, so the copy now points to a file that was never written.
    lists.Downloaded().Add(std::make_unique<TResourceItem>(lists.Downloaded()[0]));
    lists.Downloaded()[1].Version.SetAsString("7.0.0.0");   // its file is gone

    std::vector<TTaskState> states;
    // The order matters: the scan compares local files with the hashes that the first task brings
    // from the server.
    const auto messages = Run({[](TUpdateManager* m) { return new TGetInformationUpdateTask(m, "SN 7"); },
                               [](TUpdateManager* m) { return new TScanLocalFilesUpdateTask(m); }},
                              &states);
    EXPECT_EQ(states, (std::vector<TTaskState>{TaskState::Finished, TaskState::Finished}));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/resource.ry");
    // The blanks in the password and the serial must be escaped, and the names and their order are
    // compared exactly.
    EXPECT_EQ(server.requests()[0].query, "login=adm&pwd=pa%20ss&login_ck=CK-1&serial=SN%207");

    const TResourceList& web = lists.Web();
    ASSERT_EQ(web.Count(), 3);   // the bad branch is reported, the broken file dropped
    EXPECT_EQ(web[0].Version.GetAsString(), "9.1.2.0");
    EXPECT_EQ(web[2].Version.GetAsString(), "3.5.0.0");
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.starts_with("An error occured when parsing information on line 3 : ");
    }));
    EXPECT_TRUE(Has(messages, "Informations successfuly analyzed."));
    EXPECT_TRUE(Has(messages, "3 product(s) found:"));
    EXPECT_TRUE(Has(messages, "File " + badName + " is corrupted."));
    EXPECT_TRUE(Has(messages, "1 files corrupted."));
    // The password goes out in the query, so a message that quoted the request address would show
    // it to the user.
    for (const std::string& m : messages)
        EXPECT_EQ(m.find("pa ss"), std::string::npos) << m;

    EXPECT_FALSE(std::filesystem::exists(LocalPath(badName).Bytes()));   // in the trash
    // A file the server does not list can be neither proved nor refuted. It stays on disk but, as
    // checked below, does not enter the downloaded list.
    EXPECT_TRUE(std::filesystem::exists(LocalPath(otherName).Bytes()));
    const TResourceList& downloaded = lists.Downloaded();
    ASSERT_EQ(downloaded.Count(), 1);   // the missing file's entry is gone; the known one kept
    EXPECT_EQ(downloaded[0].GetFileName(), goodName);
    EXPECT_EQ(downloaded.IndexOfFileName(otherName), -1);
    EXPECT_GE(modified, 1);
}

TEST_F(UpdateTaskTest, ServerErrorsAndEmptyAnswersStopTheRequest)
{
    struct Case {
        std::string answer;
        std::string message;
    };
    // The error codes are recognised in either letter case and with blanks around them. An empty
    // answer is an error of its own and not a list without products.
    const Case cases[] = {
        {"", "Update informations inalienable."},
        {" error:401 ", "The update server refused the account or its password."},
        {"ERROR:405", "No file to send."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        server.configure([&](updateserver::Config& config) { config.resourceAnswer = c.answer; });
        std::vector<TTaskState> states;
        const auto messages = Run({[](TUpdateManager* m) { return new TGetInformationUpdateTask(m); }}, &states);
        EXPECT_EQ(states, std::vector<TTaskState>{TaskState::Aborted});
        EXPECT_TRUE(Has(messages, c.message));
    }
}

TEST_F(UpdateTaskTest, TheAccountGoesOutOverHttpsOnly)
{
    // Only the prefix changes; the server would still be reachable, so the empty request list
    // below shows that the tasks stopped before sending anything.
    context.Settings.ServerProtoPrefix = "http://";
    std::vector<TTaskState> states;
    auto messages = Run({[](TUpdateManager* m) { return new TGetInformationUpdateTask(m); },
                         [](TUpdateManager* m) {
                             TBranchWebUpdate group;
                             group.AddItem("SN1", "adm", "pa ss");
                             return new TGetFwBranchUpdateTask(m, group);
                         }},
                        &states);
    EXPECT_EQ(states[0], TaskState::Aborted);
    // Covers both tasks: neither the query of the first nor the form of the second was sent.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("HTTPS only") != std::string::npos; }));
}

TEST_F(UpdateTaskTest, ADownloadIsUsedOnlyOnceItsHashMatched)
{
    // The size exceeds the 400000 bytes after which the server cuts the transfer, so the first
    // attempt cannot complete.
    const std::string content = Bytes(600000, 4);
    const std::string name = "Firmware_9.1.2.0_Tavrik_M_Europe.maj";
    server.configure([&](updateserver::Config& c) {
        c.files["/bin/" + name] = content;
        // The web list gives the hash of content for this file, but the server delivers other
        // bytes, so the transfer succeeds and the hash check must not.
        c.files["/bin/forged.maj"] = Bytes(1000, 5);
        c.dropAfter = 400000;
    });
    TResourceList& web = lists.Web();
    web.AddFromLine(ResourceLine("firmware_update", "9.1.2.0", 1, 2, 1, content, FileUrl(name)));
    web.AddFromLine(ResourceLine("firmware_update", "9.1.0.0", 1, 2, 1, content, FileUrl("forged.maj")));
    // The path climbs out of the download folder. The task has to refuse it before any request,
    // which the request count and the walk through the folder confirm below.
    web.AddFromLine(ResourceLine("firmware_update", "9.0.0.0", 1, 2, 1, content, FileUrl("a.maj/../../../outside")));
    TResourceItem* item = &web[0];
    TResourceItem* forged = &web[1];
    TResourceItem* escaping = &web[2];

    std::vector<TTaskState> states;
    auto messages = Run({[&](TUpdateManager* m) { return new TBinariesDownloadUpdateTask(m, item); }}, &states);
    EXPECT_EQ(states, std::vector<TTaskState>{TaskState::Aborted});   // cut in the middle
    // The part already received stays out of the list, although the next run builds on it.
    EXPECT_EQ(lists.Downloaded().Count(), 0);

    states.clear();
    messages = Run({[&](TUpdateManager* m) { return new TBinariesDownloadUpdateTask(m, item); },
                    [&](TUpdateManager* m) { return new TBinariesDownloadUpdateTask(m, forged); },
                    [&](TUpdateManager* m) { return new TBinariesDownloadUpdateTask(m, escaping); }},
                   &states);
    // Finished only says that the task ran to its end. The forged file also ends as Finished; its
    // verdict is in the message and in its absence from the list and the disk.
    EXPECT_EQ(states, (std::vector<TTaskState>{TaskState::Finished, TaskState::Finished, TaskState::Aborted}));
    const std::vector<updateserver::Request> requests = server.requests();
    // One request for the attempt that was cut, one for its continuation and one for the forged
    // file.
    ASSERT_EQ(requests.size(), 3u);   // the escaping name is never fetched
    // The continuation goes back 163840 bytes from the break and asks from byte 236160 on. The
    // remaining 363840 bytes are fewer than the 400000 after which the server cuts.
    EXPECT_EQ(requests[1].headers.at("range"), "bytes=" + std::to_string(400000 - 163840) + "-");
    EXPECT_TRUE(Has(messages, "File integrity is ok."));
    EXPECT_TRUE(Has(messages, "File is corrupted."));

    ASSERT_EQ(lists.Downloaded().Count(), 1);
    EXPECT_EQ(lists.Downloaded()[0].GetFileName(), name);
    // Read from disk and hashed again, which proves that the two parts were joined at the right
    // place.
    EXPECT_EQ(SHA1FileHex(LocalPath(name)), UpdateServerEmulator::sha1(content));
    EXPECT_EQ(web.Count(), 2);   // the proved item left the web list
    EXPECT_FALSE(std::filesystem::exists(LocalPath("Firmware_9.1.0.0_Tavrik_M_Europe.maj").Bytes()));
    // Walks the whole temporary folder, which also holds the parent of the update folder, where a
    // path that climbed out could have landed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path().toStdString()))
        EXPECT_EQ(entry.path().string().find("outside"), std::string::npos) << entry.path();
    EXPECT_GE(modified, 1);

    // A file already there is not fetched again.
    const size_t before = server.requests().size();
    // The proved item has left the web list, so the same line is added once more to have something
    // to ask for.
    web.AddFromLine(ResourceLine("firmware_update", "9.1.2.0", 1, 2, 1, content, FileUrl(name)));
    TResourceItem* again = &web[web.Count() - 1];
    states.clear();
    Run({[&](TUpdateManager* m) { return new TBinariesDownloadUpdateTask(m, again); }}, &states);
    EXPECT_EQ(states, std::vector<TTaskState>{TaskState::Finished});
    // The count has not moved, so the task finished from the local file alone.
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(UpdateTaskTest, BranchRequestsPostTheSerialsAndReadTheArchive)
{
    // The server knows two serials. The third one asked for, SN3, must keep branch 0.
    server.configure([](updateserver::Config& c) { c.branches = {{"SN1", 3}, {"SN2", 6}}; });
    TBranchWebUpdate all;
    for (const char* serial : {"SN1", "sn2", "SN3"})
        all.AddItem(serial, "adm", "pa ss");
    TBranchWebUpdateList groups(all);
    std::vector<TTaskState> states;
    Run({[&](TUpdateManager* m) { return new TGetFwBranchUpdateTask(m, groups.Group(0)); }}, &states);
    EXPECT_EQ(states, std::vector<TTaskState>{TaskState::Finished});
    ASSERT_EQ(server.requests().size(), 1u);
    const updateserver::Request request = server.requests()[0];
    EXPECT_EQ(request.fields.at("login"), "adm");
    EXPECT_EQ(request.fields.at("pwd"), "pa ss");
    EXPECT_EQ(request.fields.at("login_ck"), "CK-1");
    // Each serial ends with a line break, the last one too, and is sent in the case it was
    // entered. The server's SN2 must still find the entry sn2, as the branch 6 below shows.
    EXPECT_EQ(request.fields.at("branche_ry"), "SN1\r\nsn2\r\nSN3\r\n");
    EXPECT_EQ(all[0].Branch, 3);
    EXPECT_EQ(all[1].Branch, 6);
    EXPECT_EQ(all[2].Branch, 0);

    // A refused account stops the whole run.
    server.configure([](updateserver::Config& c) { c.branchAnswer = "ERROR:401"; });
    states.clear();
    const auto messages = Run({[&](TUpdateManager* m) { return new TGetFwBranchUpdateTask(m, groups.Group(0)); },
                               [&](TUpdateManager* m) { return new TGetFwBranchUpdateTask(m, groups.Group(0)); }},
                              &states);
    EXPECT_EQ(states, (std::vector<TTaskState>{TaskState::Aborted, TaskState::Aborted}));
    // The count includes the request of the first run. The refusal took one more and the second
    // task sent none, yet it still ends as Aborted.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(Has(messages, "The update server refused the account or its password."));
}

TEST(BranchWebUpdateTest, AnswersAndGroups)
{
    TBranchWebUpdate list;
    for (int i = 0; i < 25; ++i)
        list.AddItem("SN" + std::to_string(i), "", "");
    // The answer is matched by serial and not by position. OTHER and the line without a serial
    // match no entry, and a value that is not a number leaves the branch at 0.
    list.ApplyAnswer("sn1;3\r\nSN2\r\nSN3;x\r\nSN4;2\r\nSN4;5\r\nOTHER;1\r\n;4\r\n");
    EXPECT_EQ(list[1].Branch, 3);   // lower-case serial
    EXPECT_EQ(list[2].Branch, 0);   // no ";"
    EXPECT_EQ(list[3].Branch, 0);
    EXPECT_EQ(list[4].Branch, 5);   // the later line wins
    EXPECT_EQ(list.IndexOfSerial("sn24"), 24);
    TBranchWebUpdateList groups(list);
    // The 25 entries are split into groups of 10, 10 and 5, in list order, so the last group
    // starts with SN20.
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups.Group(0).Count(), 10);
    EXPECT_EQ(groups.Group(2).Count(), 5);
    groups.Group(2).ApplyAnswer("SN20;6");
    EXPECT_EQ(list[20].Branch, 6);   // the groups share the list's items
}

} // namespace
