// The companion programs and external tools started for appliances: which
// registered version starts, its argument list element by element and the
// secrets in its environment (all recorded by the launch recorder standing
// in for the started programs), and the macros of external tools.

#include "console/tasks/UTools.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OClientTools.h"
#include "console/project/OObjects.h"

#include "tests/support/LaunchRecords.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char* const kVariables = "TAVRIK_COCKPIT_PASSWORD,TAVRIK_COCKPIT_PROJECT_PASSWORD,TAVRIK_MONITOR_PASSWORD,"
                               "TAVRIK_MONITOR_BOOK_PASSWORD,TAVRIK_PASSWORD,TAVRIK_BOOK_PASSWORD";

class ToolLaunches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        record_ = QFile::encodeName(folder_.filePath("record.txt")).toStdString();
        qputenv("LAUNCH_RECORD_FILE", record_.c_str());
        qputenv("LAUNCH_RECORD_VARIABLES", kVariables);
        qputenv("TAVRIK_PASSWORD", "inherited");   // never passed on
    }
    void TearDown() override
    {
        qunsetenv("LAUNCH_RECORD_FILE");
        qunsetenv("LAUNCH_RECORD_VARIABLES");
        qunsetenv("TAVRIK_PASSWORD");
    }

    // A program named name that records its own path, then its arguments and
    // variables; its path as the file system names it.
    std::string Program(const std::string& name)
    {
        const QString path = folder_.filePath(PathToQString(TPath(name)));
        WriteRecordingProgram(QFile::encodeName(path).toStdString(), LAUNCH_RECORDER_PROGRAM);
        return QStringToPath(path).Bytes();
    }
    // The records, which hold what the programs received in the system's
    // UTF-8: the texts in the suite's, the paths (absolute) as the file system's names.
    std::vector<std::string> Records(size_t expected)
    {
        std::vector<std::string> lines = TakeLaunchRecords(record_, expected);
        for (std::string& line : lines)
            if (line.rfind("arg:/", 0) != 0)
                line = QStringToAnsi(QString::fromUtf8(line));
        return lines;
    }
    static std::unique_ptr<TClient> Client(const std::string& firmware, uint8_t kind = 1)
    {
        auto client = std::make_unique<TClient>("fw one");
        client->SetObjectType(kind);
        client->SetAddress("10.0.0.1; rm -rf ~");
        client->SetLogin("admin");
        client->SetPassword("p \"w\" -x");
        client->Attributs().SetValue("Firmware", firmware);
        return client;
    }

    QTemporaryDir folder_;
    std::string record_;
};

TEST_F(ToolLaunches, CompanionProgramsStartTheVersionThatFitsWithSecretsInTheEnvironment)
{
    TClientToolsManager tools;
    const std::string early = Program("9.1.0.5/cockpit"), later = Program("9.1.2.1/cockpit");
    const std::string monitor7 = Program("7/monitor"), monitor9 = Program("9/monitor");
    tools.RegisterTool(0, "9.1.0.5", early);
    tools.RegisterTool(0, "9.1.2.1", later);
    tools.RegisterTool(0, "5.1.0.0", Program("5/cockpit"));
    tools.RegisterTool(1, "9.2.0.0", monitor9);
    tools.RegisterTool(1, "7.0.0.0", monitor7);
    tools.RegisterTool(2, "9.1.0.0", QStringToPath(folder_.filePath("gone/logdesk")));

    const std::vector<std::string> addressAndLogin = {"arg:-A", "arg:10.0.0.1; rm -rf ~", "arg:-L", "arg:admin",
                                                      "arg:-REVARIRE"};
    // The record of a program of the later form: its path, address and login, then its variables.
    auto record = [&](const std::string& path, const std::vector<std::string>& variables) {
        std::vector<std::string> lines = {"arg:" + path};
        lines.insert(lines.end(), addressAndLogin.begin(), addressAndLogin.end());
        lines.insert(lines.end(), variables.begin(), variables.end());
        lines.push_back("end");
        return lines;
    };
    struct Case {
        const char* name;
        std::string firmware;
        uint8_t kind;
        bool fullMode;
        std::string projectPassword;
        bool started;
        std::vector<std::string> record;
    };
    const Case cases[] = {
        {"the highest build of the same major and minor", "9.1.3", 0, false, "",
         true, record(later, {"env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x"})},
        {"the project password outside full application mode", "9.1.3", 0, false, "pro ject", true,
         record(later, {"env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x",
                                                       "env:TAVRIK_COCKPIT_PROJECT_PASSWORD=pro ject"})},
        {"no project password in full application mode", "9.1.3", 0, true, "pro ject", true,
         record(later, {"env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x"})},
        {"no version of that major and minor", "9.0.4", 0, false, "", false, {}},
        {"the short form before firmware 6", "5.1.2", 0, false, "", true,
         {"arg:" + QStringToPath(folder_.filePath("5/cockpit")).Bytes(), "arg:10.0.0.1; rm -rf ~", "arg:admin",
          "arg:-REVARIRE", "env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x", "end"}},
        {"the highest monitor whatever the firmware", "7.0.0", 1, false, "book", true,
         record(monitor9, {"env:TAVRIK_MONITOR_PASSWORD=p \"w\" -x",
                                                          "env:TAVRIK_MONITOR_BOOK_PASSWORD=book"})},
        {"a registered file that is gone", "9.1.0", 2, false, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto client = Client(c.firmware);
        const TToolContext context{&tools, c.fullMode, c.projectPassword, nullptr, {}};
        EXPECT_EQ(LaunchForClient(context, *client, c.kind, "0.0.0.0"), c.started);
        EXPECT_EQ(Records(c.started ? 1 : 0), c.record);
    }

    // The VPN tools: address and login, the password in the environment.
    tools.RegisterTool(4, "1.0.0.0", Program("vpn/manager"));
    const auto client = Client("9.1.0", kKindVpnClient);
    EXPECT_TRUE(LaunchVpnTool({&tools, false, "", nullptr, {}}, *client, 4));
    EXPECT_EQ(Records(1), (std::vector<std::string>{"arg:" + QStringToPath(folder_.filePath("vpn/manager")).Bytes(),
                                                    "arg:10.0.0.1; rm -rf ~", "arg:admin",
                                                    "env:TAVRIK_PASSWORD=p \"w\" -x", "end"}));
    EXPECT_FALSE(LaunchVpnTool({&tools, false, "", nullptr, {}}, *client, 5));
}

TEST(ExternalToolMacros, PairsOfDollarsPerPiece)
{
    EXPECT_EQ(ExternalToolMacros("-h $address$ $a$$b$ x$y $login$:$Login$ $end"),
              (std::vector<std::string>{"$A$", "$ADDRESS$", "$B$", "$LOGIN$"}));
    EXPECT_TRUE(ExternalToolMacros("no macro $here").empty());
}

TEST_F(ToolLaunches, ExternalToolsRunPerClientWithTheirFieldsAsArguments)
{
    // In a folder named in letters the 8-bit page lacks.
    const std::string program = Program("\xd0\xb8\xd0\xbd\xd1\x81\xd1\x82\xd1\x80\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b \xe5\xb7\xa5\xe5\x85\xb7/ssh");
    const std::vector<TExternalTool> tools = {{"Shell", program, "-l $LOGIN$  $address$ --as=$Name$ $NOWHERE$"},
                                              {"Secret", program, "-p $password$ $ADDRESS$"},
                                              {"Broken", QStringToPath(folder_.filePath("none")), "$ADDRESS$"},
                                              {"Searched", "true", "$ADDRESS$"}};
    auto one = Client("9.1.0");
    auto two = Client("9.1.0");
    two->SetName("two");
    two->SetLogin("");
    const std::vector<TEntity*> clients = {one.get(), two.get()};

    std::vector<std::string> events;
    TExternalToolPrompts prompts;
    bool acceptPassword = false;
    prompts.ShowEmptyFields = [&](const std::vector<std::string>& names, const std::vector<std::string>& fields) {
        for (size_t i = 0; i < names.size(); ++i)
            events.push_back("empty " + names[i] + ": " + fields[i]);
    };
    prompts.AcceptPasswordArgument = [&](const std::string& name) {
        events.push_back("password asked for " + name);
        return acceptPassword;
    };
    prompts.ShowError = [&](const std::string& text) { events.push_back("error " + text); };

    struct Case {
        const char* name;
        int toolIndex;
        bool warn, accept, result;
        std::vector<std::string> events, record;
    };
    const std::string address = "arg:10.0.0.1; rm -rf ~";
    const Case cases[] = {
        {"with the warning on, clients with empty fields are listed and nothing starts", 0, true, false, false,
         {"empty fw one: $NOWHERE$", "empty two: $LOGIN$ $NOWHERE$"}, {}},
        {"with it off, every client starts with the empty fields left out", 0, false, false, true, {},
         {"arg:" + program, "arg:-l", "arg:admin", address, "arg:--as=fw one", "end", "arg:" + program, "arg:-l",
          address, "arg:--as=two", "end"}},
        {"a negative index", -1, false, false, false, {}, {}},
        {"an index past the list", 4, false, false, false, {}, {}},
        {"the password on the command line refused", 1, false, false, false, {"password asked for Secret"}, {}},
        {"and accepted", 1, false, true, true, {"password asked for Secret"},
         {"arg:" + program, "arg:-p", "arg:p \"w\" -x", address, "end", "arg:" + program, "arg:-p", "arg:p \"w\" -x",
          address, "end"}},
        {"a program that cannot start stops the run at the first client", 2, false, false, true,
         {"error Error in execution of tool Broken."}, {}},
        {"a bare program name is found on the search path", 3, false, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        acceptPassword = c.accept;
        EXPECT_EQ(ExecuteExternal(clients, c.toolIndex, tools, c.warn, prompts), c.result);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Records(c.record.empty() ? 0 : 2), SortedLaunchRecords(c.record));
    }
}

// The reason a program did not start names it as the file system does.
TEST_F(ToolLaunches, AProgramThatDoesNotStartIsNamedWhole)
{
    const QString missing = folder_.filePath(QString::fromUtf8("\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xc5\x81\xc3\xb3" "d\xc5\xba/tool"));
    std::string error;
    EXPECT_FALSE(StartTool(QStringToPath(missing), {}, error));
    EXPECT_EQ(AnsiToQString(error), "Program not found: " + missing);
}

TEST(SplitToolOptions, QuotesGroupBlanksAndAreRemoved)
{
    using Pieces = std::vector<TToolOption>;
    EXPECT_EQ(SplitToolOptions(" -a\t\"b c\"d \"\" e\"f g"),
              (Pieces{{"-a", false}, {"b cd", true}, {"", true}, {"ef g", true}}));
    EXPECT_TRUE(SplitToolOptions("  \t ").empty());
}

TEST_F(ToolLaunches, ExternalToolOptionsAreSplitAsACommandLineBeforeTheMacrosAreReplaced)
{
    const std::string program = Program("tools/viewer");
    auto client = Client("9.1.0");
    const std::vector<TEntity*> clients = {client.get()};
    TExternalToolPrompts prompts;
    prompts.ShowEmptyFields = [](const std::vector<std::string>&, const std::vector<std::string>&) {
        ADD_FAILURE() << "no field is empty";
    };
    prompts.AcceptPasswordArgument = [](const std::string&) { return true; };
    prompts.ShowError = [](const std::string& text) { ADD_FAILURE() << text; };
    struct Case {
        const char* options;
        std::vector<std::string> arguments;
    };
    // The options are the file system's text, as the tool's path is.
    const Case cases[] = {
        {"--titre \"deux mots\"", {"--titre", "deux mots"}},
        {"-f \"/home/Jos\xc3\xa9 Dupont/mes fichiers/rapport final.txt\" -v",
         {"-f", "/home/Jos\xc3\xa9 Dupont/mes fichiers/rapport final.txt", "-v"}},
        {"-k \"/srv/cl\xc3\xa9s de Jos\xc3\xa9/cl\xc3\xa9 \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.pem\"",
         {"-k", "/srv/cl\xc3\xa9s de Jos\xc3\xa9/cl\xc3\xa9 \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.pem"}},
        {"--into=\"/tmp/d\xc3\xa9p\xc3\xb4t \"$NAME$.log", {"--into=/tmp/d\xe9p\xf4t fw one.log"}},
        // A value stays one argument, its blanks and quotes included, quoted or not.
        {"$ADDRESS$ \"$NAME$\" -p $PASSWORD$", {"10.0.0.1; rm -rf ~", "fw one", "-p", "p \"w\" -x"}},
        {"-t \"\" -u", {"-t", "", "-u"}},
        {"\"\t spaced  \"   end", {"\t spaced  ", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_TRUE(ExecuteExternal(clients, 0, {{"Viewer", program, c.options}}, true, prompts));
        std::vector<std::string> expected = {"arg:" + program};
        // The records hold an absolute path as the file system names it.
        for (const std::string& argument : c.arguments)
            expected.push_back("arg:" + argument);
        expected.push_back("end");
        EXPECT_EQ(Records(1), expected);
    }
}

} // namespace
