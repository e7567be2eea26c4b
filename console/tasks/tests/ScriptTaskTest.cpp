// Script runs against emulated appliances, one per loopback address: every
// line reaches the appliance as the script language makes it, files go up
// and come down, each appliance's result file records the run, and a run
// stops at the first line that fails.

#include "console/tasks/OScriptTask.h"

#include "console/project/OObjects.h"

#include "console/tasks/tests/TaskRuns.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/SystemErrorText.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/support/ReadOnlyFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <QLocale>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Files by their file system names.
std::string ReadAll(const TPath& path)
{
    // Binary mode keeps CR LF pairs and non-text bytes as they are on disk. A file that cannot be
    // opened gives an empty string and no error, so a comparison with expected content is what
    // shows it missing.
    std::ifstream in(path.Bytes(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& content)
{
    // The parent folders are made first, because an output stream creates the file but not the
    // folders on its path. A file that is already there is replaced, not appended to.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // a task opens the file.
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty: it would be found at every
    // position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// 2026-12-27 09:30:15, the clock of every run.
constexpr TDateTime kTestNow = 46383.0 + (9 * 3600 + 30 * 60 + 15) / 86400.0;

// What an appliance received after the login.
std::vector<std::string> Received(const appliance::ApplianceEmulator& emulator)
{
    std::vector<std::string> lines;
    // AUTH, VERSION and QUIT are dropped by their beginning, CHPWD and NOP only as whole lines. A
    // script line of a test that begins with one of the first three would therefore be missing
    // from the result.
    for (const appliance::ReceivedCommand& command : emulator.commands())
        if (!command.line.starts_with("AUTH") && !command.line.starts_with("VERSION") &&
            !command.line.starts_with("QUIT") && command.line != "CHPWD" && command.line != "NOP")
            lines.push_back(command.line);
    return lines;
}

// Holds what a run needs: a temporary script folder with the result folder inside it, the emulated
// appliances, the connection list and the clients. The helpers build on each other: RunScript
// writes a script and calls RunIn, which makes a manager and a task and runs them to the end.
class ScriptTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dates of the placeholders and stamps are the user's short dates: a French user's here.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The folders below are all built on this one, so a failed creation stops the test here.
        ASSERT_TRUE(folder_.isValid());
        // A folder named in letters the 8-bit page lacks, also under a home that has none.
        scripts_ = (QStringToPath(folder_.path()) / "scripts Дмитрий/").Bytes();
        results_ = scripts_ + "log/";
        std::filesystem::create_directories(results_);
        list_ = std::make_unique<TTCPClientList>();
        // The serial check answers true whatever it is given, so a test may give a client a serial
        // its appliance does not have. The version callback below accepts each version in the same
        // way.
        list_->OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    }
    void TearDown() override
    {
        // Connections are aborted while the clients and the farm still exist, since the members
        // are destroyed only after TearDown. The default locale belongs to the whole process and
        // is set back for the tests that follow.
        list_->AbortAll();
        QLocale::setDefault(QLocale::system());
    }

    // A farm that cannot add the appliance fails the test with its reason but returns null all the
    // same, so callers check the pointer before they use it.
    appliance::ApplianceEmulator* Appliance(int index)
    {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm_.add(index, {}, &error);
        EXPECT_TRUE(emulator) << error;
        return emulator;
    }

    // Makes a new client on each call, also for an index used before. The values follow the index:
    // 0 gives the name "fw-0" and the location "Rack 1", which the fixture script's expected
    // command repeats. The client lives on the heap and clients_ owns it, so the returned pointer
    // stays valid when the vector grows.
    TClient* Client(int index)
    {
        auto client = std::make_unique<TClient>("fw-" + std::to_string(index));
        client->ID = index;
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(index));
        client->Location = "Rack " + std::to_string(index + 1);
        clients_.push_back(std::move(client));
        return clients_.back().get();
    }

    // The two time limits are short so that an appliance that does not answer ends the test soon.
    std::unique_ptr<TTavrikConnectManager> Manager(int maxRunning)
    {
        auto manager = std::make_unique<TTavrikConnectManager>(list_.get(), maxRunning);
        manager->TimeoutForConnection = 5;
        manager->TimeoutForRead = 5;
        return manager;
    }

    // The clock is replaced before the task is handed over, so each stamp and date of the run
    // comes from kTestNow. The manager keeps the task, and the returned pointer is for reading its
    // state while that manager exists.
    TScriptTask* AddTask(TTavrikConnectManager& manager, TClient* client, const std::string& script)
    {
        auto* task = new TScriptTask(&manager, list_.get(), client, scripts_, results_);
        task->SetScriptFileName(script);
        task->Clock = [] { return kTestNow; };
        manager.AddTask(task);
        return task;
    }

    void Run(TTavrikConnectManager& manager) { RunToTheEnd(manager, *list_); }

    // Runs the script file on appliance 0 with these folders.
    TScriptTask* RunIn(const std::string& scripts, const std::string& results, const std::string& script,
                       TClient* client = nullptr)
    {
        // The manager is kept in the fixture so that the returned task can still be read after the
        // run. The next call replaces it, so a result has to be checked before another script is
        // run.
        manager_ = Manager(1);
        // Without a client given, a new one is made for index 0; an appliance must have been added
        // at that index beforehand.
        auto* task = new TScriptTask(manager_.get(), list_.get(), client ? client : Client(0), scripts, results);
        task->SetScriptFileName(script);
        task->Clock = [] { return kTestNow; };
        manager_->AddTask(task);
        Run(*manager_);
        return task;
    }

    // Runs one script text on appliance 0.
    TScriptTask* RunScript(const std::string& text, TClient* client = nullptr)
    {
        // The same file is overwritten on each call. Its name matters: one case uploads
        // %SCRIPT_PATH%case.tsc as a file that is sure to exist.
        const std::string script = scripts_ + "case.tsc";
        WriteAll(script, text);
        return RunIn(scripts_, results_, script, client);
    }

    // Members are destroyed from the last to the first: the manager goes before the clients and
    // the list it was given, then the farm, and the temporary folder last. A new member has to be
    // placed with this order in mind.
    QTemporaryDir folder_;
    std::string scripts_, results_;
    appliance::ApplianceFarm farm_;
    std::unique_ptr<TTCPClientList> list_;
    std::vector<std::unique_ptr<TClient>> clients_;
    std::unique_ptr<TTavrikConnectManager> manager_;
};

// Three tasks share one script and one script folder, and differ only by client. Values such as
// the serial in the saved names keep their downloads and result files apart.
TEST_F(ScriptTaskTest, TheFixtureRunsOnThreeAppliancesWithItsUploadsDownloadsAndResultFiles)
{
    const std::string data = COCKPIT_TASKS_TEST_DATA;
    const std::string banner = "Authorised use only \xe9t\xe9 2026\r\n";
    // The lengths are given because both contents hold a zero byte: taken as plain C strings,
    // certA would end after 4 of its 6 bytes. The two differ in length and bytes, so files sent in
    // the wrong order would be noticed.
    const std::string certA("\x30\x82\x01\x0a\x00\xff", 6), certB("\x30\x82\x02\x0b\x00\x7f\x80", 7);
    WriteAll(scripts_ + "a.der", certA);
    WriteAll(scripts_ + "b.der", certB);
    // Two runs at a time for three tasks, so one of them has to wait until another has ended.
    auto manager = Manager(2);
    std::vector<appliance::ApplianceEmulator*> appliances;
    std::vector<TScriptTask*> tasks;
    for (int i = 0; i < 3; ++i) {
        appliances.push_back(Appliance(i));
        ASSERT_TRUE(appliances.back());
        tasks.push_back(AddTask(*manager, Client(i), data + "/housekeeping.tsc"));
    }
    // The banner is written after the tasks were added and before they run, so adding a task must
    // not depend on the files its script uploads.
    WriteAll(scripts_ + "banner.txt", banner);
    Run(*manager);

    const std::string expectedResult = ReadAll(data + "/housekeeping-result.txt");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("appliance " + std::to_string(i));
        const std::string serial = appliance::ApplianceFarm::serialOf(i);
        const std::string address = appliance::ApplianceFarm::address(i);
        EXPECT_EQ(tasks[i]->GetState(), TaskState::Finished) << tasks[i]->StatusText();
        // For i = 0 the second line becomes: system ident name="fw-0" location="Rack 1"
        // date=27/12/2026. The date is kTestNow written as a French short date, and the command
        // words keep the lower case of the script.
        const std::vector<std::string> expected = {
            "SYSTEM PROPERTY",
            "system ident name=\"fw-" + std::to_string(i) + "\" location=\"Rack " + std::to_string(i + 1) +
                "\" date=27/12/2026",
            "CONFIG FILE UPLOAD banner.txt",   // the call taken out, the blank before it too
            "CONFIG FILE UPLOAD certs files=2",
            "CONFIG FILE DOWNLOAD global.ini",
            "CONFIG FILE DOWNLOAD certs",
        };
        EXPECT_EQ(Received(*appliances[i]), expected);
        const std::vector<appliance::UploadedFile> uploads = appliances[i]->uploads();
        // One file from the banner line and two from the certs line. The count is asserted because
        // the elements are indexed right after it.
        ASSERT_EQ(uploads.size(), 3u);
        EXPECT_EQ(uploads[0].content, "Authorised use only \xc3\xa9t\xc3\xa9 2026\r\n");   // sent in UTF-8
        EXPECT_EQ(uploads[1].content, certA);
        EXPECT_EQ(uploads[2].content, certB);
        // The certs item comes down as the second of the two files sent up for it, byte for byte,
        // including its zero byte.
        EXPECT_EQ(ReadAll(scripts_ + "saved/" + serial + ".der"), certB);
        EXPECT_EQ(ReadAll(scripts_ + "saved/" + serial + ".ini"), "[Global]\r\nState=1\r\n");   // in text mode
        EXPECT_EQ(ReadAll(scripts_ + "banner.txt"), banner);   // the user's file stays as it is
        EXPECT_EQ(tasks[i]->ResultFileName(), results_ + address + "-" + serial + ".txt");
        // The expected file is a template: its two marks are filled in for each appliance, and the
        // rest, stamps included, must be the same for all three.
        EXPECT_EQ(ReadAll(tasks[i]->ResultFileName()),
                  ReplaceAll(ReplaceAll(expectedResult, "{serial}", serial), "{name}", "fw-" + std::to_string(i)));
    }
}

// The entries of a result file without their time stamps.
std::vector<std::string> Entries(const std::string& text)
{
    std::vector<std::string> entries;
    // This is kTestNow in the French format set by SetUp. An entry with another stamp keeps it and
    // so differs from what the test expects.
    const std::string stamp = "27/12/2026 09:30:15: ";
    for (size_t at = 0; at < text.size();) {
        // Entries are split at CR LF. A last line without one is taken up to the end of the text,
        // and a closing CR LF adds no empty entry, because the loop stops once the position
        // reaches the size.
        size_t end = text.find("\r\n", at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        entries.push_back(line.starts_with(stamp) ? line.substr(stamp.size()) : line);
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return entries;
}

// Each case gives a script, the end state with its status text, the commands the appliance
// received and the entries of the result file. Comparing the last two shows where a failing line
// stopped: before it was sent, or at the answer.
TEST_F(ScriptTaskTest, ARunEndsAtQuitAtTheEndOrAtTheFirstLineThatFails)
{
    struct Case {
        const char* name;
        std::string script;
        TTaskState state;
        std::string status;   // "{scripts}" stands for the script folder
        std::vector<std::string> sent;
        std::vector<std::string> entries;
    };
    // The failures leave different traces. A command the appliance refuses is sent and has both a
    // <w> and an <r> entry. A missing upload file has both entries, but nothing is sent. A value
    // that cannot go into a command, or a folder that cannot be made, leaves only the <w> entry.
    // The status puts a blank before the bracketed command, the <r> entry does not.
    const Case cases[] = {
        {"only comments and blank lines", "# a\r\n\r\n   # b\n\t\n", TaskState::Finished, "", {}, {}},
        {"lines ended by CR, LF and CR LF", "SYSTEM IDENT a\rSYSTEM IDENT b\nSYSTEM IDENT c\r\n", TaskState::Finished,
         "", {"SYSTEM IDENT a", "SYSTEM IDENT b", "SYSTEM IDENT c"},
         {"<w>SYSTEM IDENT a</w>", "<r></r>", "<w>SYSTEM IDENT b</w>", "<r></r>", "<w>SYSTEM IDENT c</w>", "<r></r>"}},
        {"quit in lower case with a comment", "SYSTEM IDENT a\r\n  quit  # done\r\nSYSTEM IDENT b\r\n",
         TaskState::Finished, "", {"SYSTEM IDENT a"}, {"<w>SYSTEM IDENT a</w>", "<r></r>"}},
        {"a command the appliance refuses", "SYSTEM NOSUCH\r\nSYSTEM IDENT a\r\n", TaskState::Aborted,
         "Unknown command (SYSTEM NOSUCH)", {"SYSTEM NOSUCH"},
         {"<w>SYSTEM NOSUCH</w>", "<r>Unknown command(SYSTEM NOSUCH)</r>"}},
        {"a file to upload that is missing", "CONFIG FILE UPLOAD x $FROM_DATA_FILE(\"%SCRIPT_PATH%none.bin\")\r\n",
         TaskState::Aborted, "File does not exist: {scripts}none.bin", {},
         {"<w>CONFIG FILE UPLOAD x $FROM_DATA_FILE(\"%SCRIPT_PATH%none.bin\")</w>",
          "<r>File does not exist: {scripts}none.bin</r>"}},
        // The script file itself is there; the appliance is not asked for an upload it could not end.
        {"a second file to upload that is missing",
         "CONFIG FILE UPLOAD x $FROM_DATA_FILE(\"%SCRIPT_PATH%case.tsc\", \"%SCRIPT_PATH%none.bin\")\r\n",
         TaskState::Aborted, "File does not exist: {scripts}none.bin", {},
         {"<w>CONFIG FILE UPLOAD x $FROM_DATA_FILE(\"%SCRIPT_PATH%case.tsc\", \"%SCRIPT_PATH%none.bin\")</w>",
          "<r>File does not exist: {scripts}none.bin</r>"}},
        {"a value with a line break", "SYSTEM IDENT a\r\nSYSTEM IDENT \"%FW_DESCRIPTION%\"\r\n", TaskState::Aborted,
         "%FW_DESCRIPTION%: A value of an appliance command may not hold a line feed (LF).", {"SYSTEM IDENT a"},
         {"<w>SYSTEM IDENT a</w>", "<r></r>", "<w>SYSTEM IDENT \"%FW_DESCRIPTION%\"</w>"}},
        // The script folder's name holds letters the 8-bit page lacks: the appliance cannot take it.
        {"a command naming the script folder", "SYSTEM IDENT a\r\nCONFIG FILE LIST folder=\"%SCRIPT_PATH%\"\r\n",
         TaskState::Aborted,
         "%SCRIPT_PATH%: The name {scripts} holds letters that the appliance cannot take (Windows-1252 only).",
         {"SYSTEM IDENT a"},
         {"<w>SYSTEM IDENT a</w>", "<r></r>", "<w>CONFIG FILE LIST folder=\"%SCRIPT_PATH%\"</w>"}},
        {"a download whose folder cannot be made", "CONFIG FILE DOWNLOAD global.ini $SAVE_TO_DATA_FILE(\"/proc/none/x\")",
         TaskState::Aborted, "The folder /proc/none/ cannot be created: " + SystemErrorText(ENOENT), {},
         {"<w>CONFIG FILE DOWNLOAD global.ini $SAVE_TO_DATA_FILE(\"/proc/none/x\")</w>"}},
    };
    // The case that names the script folder in a command rests on this: with a name that fits the
    // 8-bit page, the line would not be refused for its letters.
    ASSERT_FALSE(PathFitsAnsi(TPath(scripts_))) << scripts_;
    appliance::ApplianceEmulator* emulator = Appliance(0);
    ASSERT_TRUE(emulator);
    // One emulator serves all the cases and its command list keeps growing, so this marks where
    // the current case begins. The first case sends nothing and the second three commands, so the
    // third is compared from index 3 on.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClient* client = Client(0);
        // The line feed is for the case that puts %FW_DESCRIPTION% into a command; the other
        // scripts do not use the description.
        client->Description = "two\nlines";
        // Each case has the same address and serial, hence the same result file name, and runs
        // append to that file. Without a fresh folder the entries of earlier cases would be read
        // too.
        std::filesystem::remove_all(results_);
        std::filesystem::create_directories(results_);
        TScriptTask* task = RunScript(c.script, client);
        EXPECT_EQ(task->GetState(), c.state);
        // The texts name the folder as 8-bit text shows a path (whole once shown).
        EXPECT_EQ(task->StatusText(), ReplaceAll(c.status, "{scripts}", PathToAnsi(TPath(scripts_))));
        std::vector<std::string> received = Received(*emulator);
        // The round brackets matter: they build a vector of strings from the range, while braces
        // would make a vector holding the two iterators.
        EXPECT_EQ(std::vector(received.begin() + static_cast<long>(seen), received.end()), c.sent);
        seen = received.size();
        std::vector<std::string> entries;
        for (const std::string& entry : c.entries)
            entries.push_back(ReplaceAll(entry, "{scripts}", PathToAnsi(TPath(scripts_))));
        EXPECT_EQ(Entries(ReadAll(task->ResultFileName())), entries);
    }
}

// Both cases fail on a local file, one on reading the script and one on writing the result. The
// appliance is there, so its absence cannot be the cause of the abort.
TEST_F(ScriptTaskTest, ARunThatCannotOpenItsFilesIsAbortedWithTheReason)
{
    ASSERT_TRUE(Appliance(0));
    const std::string script = scripts_ + "one.tsc";
    WriteAll(script, "SYSTEM IDENT a\r\n");
    struct Case {
        const char* name;
        std::string script, results;
        std::string status;
    };
    // The folder "none/" is not created by the test, and the expected message shows that the task
    // does not create a result folder either. The full file name in the message is made of folder,
    // address and serial.
    const Case cases[] = {
        {"the script file is missing", scripts_ + "none.tsc", results_, "Script file missing"},
        {"the result folder is missing", script, scripts_ + "none/",
         "The result file " + PathToAnsi(TPath(scripts_)) + "none/" + appliance::ApplianceFarm::address(0) + "-" +
             appliance::ApplianceFarm::serialOf(0) + ".txt cannot be written"},   // as 8-bit text shows a path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = Manager(1);
        // The task is built here and not with AddTask, which would give it the fixture's result
        // folder. The real clock stays in place, since no stamp is compared.
        auto* task = new TScriptTask(manager.get(), list_.get(), Client(0), scripts_, c.results);
        task->SetScriptFileName(c.script);
        manager->AddTask(task);
        Run(*manager);
        EXPECT_EQ(task->GetState(), TaskState::Aborted);
        EXPECT_EQ(task->StatusText(), c.status);
    }
}

// The script names its files in Windows-1252 or in UTF-8: its lines are read
// as UTF-8 when they are, as Windows-1252 otherwise, and the files are found.
TEST_F(ScriptTaskTest, ScriptsFilesAndResultsInFoldersWithAccentedNamesAreFound)
{
    ASSERT_TRUE(Appliance(0));
    // Both lines are written here in Windows-1252, one byte for each accented letter. The files on
    // disk have UTF-8 names, so \xe9 in the script has to lead to \xc3\xa9 in the folder.
    const std::string upload = "CONFIG FILE UPLOAD cert.der $FROM_DATA_FILE(\"%SCRIPT_PATH%cl\xe9.der\")";
    const std::string download = "CONFIG FILE DOWNLOAD cert.der $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%re\xe7u.der\")";
    struct Case {
        const char* encoding;
        std::string script;
    };
    // The same two lines in both encodings: the second script is the first one converted, so any
    // difference in the outcome comes from the reading of the script.
    const Case cases[] = {
        {"Windows-1252", upload + "\r\n" + download + "\r\n"},
        {"UTF-8", AnsiToQString(upload + "\r\n" + download + "\r\n").toUtf8().toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // The encoding's name serves as a folder of its own, so the second case cannot succeed on
        // files left by the first.
        const std::string scripts = (QStringToPath(folder_.path()) / "").Bytes() + c.encoding + "/scripts caf\xc3\xa9/";
        const std::string results = scripts + "journal \xc3\xa9t\xc3\xa9/";
        std::filesystem::create_directories(results);
        const std::string cert("\x30\x82\x01\x0a\x00\xff", 6);
        WriteAll(scripts + "cl\xc3\xa9.der", cert);
        WriteAll(scripts + "r\xc3\xa9sum\xc3\xa9.tsc", c.script);
        TScriptTask* task = RunIn(scripts, results, scripts + "r\xc3\xa9sum\xc3\xa9.tsc");

        ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        EXPECT_EQ(ReadAll(scripts + "re\xc3\xa7u.der"), cert);
        const std::string resultName =
            appliance::ApplianceFarm::address(0) + "-" + appliance::ApplianceFarm::serialOf(0) + ".txt";
        EXPECT_EQ(task->ResultFileName(), results + resultName);
        // The entries are expected in Windows-1252 for both scripts: the line of the UTF-8 script
        // is recorded with one byte for each accented letter as well.
        EXPECT_EQ(Entries(ReadAll(results + resultName)),
                  (std::vector<std::string>{"<w>" + upload + "</w>", "<r></r>", "<w>" + download + "</w>", "<r></r>"}));
    }
}

// A download goes into the folder the script names, whatever letters its name
// holds (all valid on this system), or the line is refused with a message
// naming the folder; only the appliance's values in the name are made safe.
TEST_F(ScriptTaskTest, ADownloadGoesIntoTheFolderTheScriptNamesOrTheLineIsRefused)
{
    ASSERT_TRUE(Appliance(0));
    struct Case {
        const char* name;
        std::string folder;   // below the test's folder
        bool literal;         // the script names it itself too (no '"' can be quoted)
        bool usable;
    };
    const Case cases[] = {
        {"colon, question mark and asterisk", "a:b?c*", true, true},
        {"quote, angle brackets and bar", "q\"<x>|y", false, true},
        {"Cyrillic", "\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2", true, true},
        {"a name that is not UTF-8", "caf\xe9", false, false},
    };
    const std::string serial = appliance::ApplianceFarm::serialOf(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position of the case in the array names its base folder, "0/", "1/" and so on; this
        // needs c to be a reference into the array, not a copy. The base then holds only the
        // case's folder, so a count of 1 later proves that no folder with an altered name was made
        // beside it.
        const std::string base = (QStringToPath(folder_.path()) / "").Bytes() + std::to_string(&c - cases) + "/";
        const std::string scripts = base + c.folder + "/";
        std::filesystem::create_directories(scripts);
        std::string script = "CONFIG FILE DOWNLOAD global.ini $SAVE_TO_TEXT_FILE(\"%SCRIPT_PATH%saved/%FW_SERIAL%.ini\")\r\n";
        if (c.literal)   // a UTF-8 script
            script += "CONFIG FILE DOWNLOAD global.ini $SAVE_TO_TEXT_FILE(\"" + scripts + "own/" + "copy.ini\")\r\n";
        // The script is stored in the result folder, so that the case's base holds nothing but the
        // folder under test. %SCRIPT_PATH% comes from the folder given to RunIn, not from where
        // the script file lies.
        WriteAll(results_ + "case.tsc", script);
        TScriptTask* task = RunIn(scripts, results_, results_ + "case.tsc");

        if (!c.usable) {
            EXPECT_EQ(task->GetState(), TaskState::Aborted);
            EXPECT_EQ(task->StatusText(),
                      "The folder " + PathToAnsi(TPath(scripts + "saved/")) + " cannot be used: its name is not valid UTF-8");
            // The message must show the folder's own name as far as its readable part, "caf", and
            // not only the text around it.
            EXPECT_NE(task->StatusText().find(PathToAnsi(TPath(base)) + "caf"), std::string::npos);
            // Nothing was written elsewhere.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), {}), 1);
            EXPECT_FALSE(std::filesystem::exists(scripts + "saved"));
            continue;
        }
        ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        EXPECT_EQ(ReadAll(scripts + "saved/" + serial + ".ini"), "[Global]\r\nState=1\r\n");
        if (c.literal) {
            EXPECT_EQ(ReadAll(scripts + "own/copy.ini"), "[Global]\r\nState=1\r\n");
        }
        // The folder as it was named, and no other beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), {}), 1);
    }
}

// A download its folder cannot take (a read-only file system, where rights
// stop nobody) ends the run: it is never reported done.
TEST_F(ScriptTaskTest, ADownloadThatCannotBeWrittenEndsTheRun)
{
    // The appliance answers the download with success, so the failure can only come from writing
    // the local file.
    appliance::ApplianceEmulator* emulator = Appliance(0);
    ASSERT_TRUE(emulator);
    testsupport::ReadOnlyFileSystem readOnly;
    // Without the rights to mount, the test fails here and is not skipped.
    ASSERT_TRUE(readOnly.IsMounted()) << "a file system of the test's own needs the superuser";
    const std::string scripts = (QStringToPath(readOnly.Path()) / "").Bytes();
    // The target folder is made while the file system still accepts writes. Otherwise the run
    // would stop at creating the folder, and the writing of the file would not be reached.
    std::filesystem::create_directories(scripts + "saved");
    ASSERT_TRUE(readOnly.MakeReadOnly());
    WriteAll(results_ + "case.tsc",
             "CONFIG FILE DOWNLOAD global.ini $SAVE_TO_TEXT_FILE(\"%SCRIPT_PATH%saved/global.ini\")\r\n"
             "SYSTEM IDENT next\r\n");
    TScriptTask* task = RunIn(scripts, results_, results_ + "case.tsc");
    EXPECT_EQ(task->GetState(), TaskState::Aborted) << task->StatusText();
    // The local file's reason, not the appliance's answer, which was a success.
    const std::string reason = "Cannot write " + PathToAnsi(TPath(scripts + "saved/global.ini")) + ": " + SystemErrorText(EROFS);
    // The blank before the closing bracket is left where the $SAVE_TO_TEXT_FILE call was taken
    // out. The command as the appliance received it, compared below, ends without it.
    EXPECT_EQ(task->StatusText(), reason + " (CONFIG FILE DOWNLOAD global.ini )");
    EXPECT_EQ(Entries(ReadAll(task->ResultFileName())),
              (std::vector<std::string>{"<w>CONFIG FILE DOWNLOAD global.ini $SAVE_TO_TEXT_FILE(\"%SCRIPT_PATH%saved/global.ini\")</w>",
                                        "<r>" + reason + "(CONFIG FILE DOWNLOAD global.ini )</r>"}));
    EXPECT_FALSE(std::filesystem::exists(scripts + "saved/global.ini"));
    // One command only: the SYSTEM IDENT line after the failed download was not sent.
    EXPECT_EQ(Received(*emulator), std::vector<std::string>{"CONFIG FILE DOWNLOAD global.ini"});
}

TEST_F(ScriptTaskTest, ASecondRunAppendsToTheResultFileAndAPathlikeSerialStaysInTheFolder)
{
    ASSERT_TRUE(Appliance(0));
    TClient* client = Client(0);
    // The serial becomes part of the result file's name. Its two dots and the slash each turn into
    // an underscore, so "../x" gives "___x" and the file stays in the result folder.
    client->Attributs().SetValue("Serial", "../x");
    const std::string script = scripts_ + "one.tsc";
    WriteAll(script, "SYSTEM IDENT a\r\n");
    // Each run has a manager and a task of its own, and only the file on disk links them. The
    // entries compared afterwards therefore have to hold both runs, one after the other.
    for (int run = 0; run < 2; ++run) {
        auto manager = Manager(1);
        TScriptTask* task = AddTask(*manager, client, script);
        Run(*manager);
        ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        EXPECT_EQ(task->ResultFileName(), results_ + appliance::ApplianceFarm::address(0) + "-___x.txt");
    }
    EXPECT_EQ(Entries(ReadAll(results_ + appliance::ApplianceFarm::address(0) + "-___x.txt")),
              (std::vector<std::string>{"<w>SYSTEM IDENT a</w>", "<r></r>", "<w>SYSTEM IDENT a</w>", "<r></r>"}));
}

// The run is stopped between a command and its answer, so the task holds an open <w> entry when it
// ends. The test then hands in the late answer itself.
TEST_F(ScriptTaskTest, ARunStoppedWhileALineIsAnsweredKeepsItsStatusAndItsFile)
{
    std::string error;
    // The delay holds back the answer to the first line, which gives the test time to stop the run
    // while that line is still open.
    appliance::ApplianceEmulator* emulator = farm_.add(
        0, [](appliance::Config& c) { c.faults = {{"SYSTEM IDENT slow", appliance::FaultKind::Delay, 1500}}; }, &error);
    ASSERT_TRUE(emulator) << error;
    const std::string script = scripts_ + "slow.tsc";
    WriteAll(script, "SYSTEM IDENT slow\r\nSYSTEM IDENT b\r\n");
    auto manager = Manager(1);
    TScriptTask* task = AddTask(*manager, Client(0), script);
    // The manager is started directly, because the fixture's Run would return only after the end
    // and leave no moment to stop.
    manager->Run();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Events are processed while waiting, as the connection works through the event loop. The wait
    // ends once the command has arrived, or after 10 seconds, when the assertion below reports it.
    while (Received(*emulator).empty() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(Received(*emulator), std::vector<std::string>{"SYSTEM IDENT slow"});
    manager->Stop();
    ASSERT_TRUE(manager->WaitFor(30000));
    const auto closing = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The connections are given time to leave the list, so that the state compared below is the
    // final one.
    while (list_->Count() > 0 && std::chrono::steady_clock::now() < closing)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(task->GetState(), TaskState::Aborted);
    // The status still names the line that was being run; stopping puts no message of its own in
    // its place.
    EXPECT_EQ(task->StatusText(), "SYSTEM IDENT slow");
    EXPECT_EQ(Entries(ReadAll(task->ResultFileName())), std::vector<std::string>{"<w>SYSTEM IDENT slow</w>"});
    // An answer that was on its way when the run stopped changes neither.
    EXPECT_FALSE(task->WriteAnswer("SYSTEM IDENT slow", "", Category::Ok));
    EXPECT_EQ(task->StatusText(), "SYSTEM IDENT slow");
    EXPECT_EQ(Entries(ReadAll(task->ResultFileName())), std::vector<std::string>{"<w>SYSTEM IDENT slow</w>"});
}

} // namespace
