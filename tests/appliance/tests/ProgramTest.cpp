#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

using emutest::MiniClient;

namespace {

// appliance-emulator started as a user starts it, its messages in a file.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::string& messages)
    {
        std::vector<char*> argv{const_cast<char*>(APPLIANCE_EMULATOR_PROGRAM)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, APPLIANCE_EMULATOR_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() { stop(); }
    // Ends it as an interrupt does: its exit status, -1 when it was not running.
    int stop(int signal = SIGTERM)
    {
        if (pid_ > 0)
            ::kill(pid_, signal);
        return wait();
    }
    // Waits until it ends by itself.
    int wait()
    {
        if (pid_ <= 0)
            return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The banner once the program listens (empty after ten seconds without it).
std::string waitForBanner(const std::string& messages)
{
    for (int i = 0; i < 200; ++i) {
        std::string text = sctest::readFile(messages);
        if (text.find("root name hash") != std::string::npos)
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

} // namespace

TEST(ProgramTest, AcceptsALoginAndLogsTheCommands)
{
    sctest::TempDir dir;
    sctest::writeFile(dir.file("users"), "operator:pa55\n\nguest:x\n");
    Program program({"--port", "0", "--fixtures", appliance::ApplianceEmulator::defaultFixtures(), "--serial",
                     "U70PROGRAM0001", "--users", dir.file("users"), "--must-change", "guest", "--log", dir.file("commands.log"), "--work",
                     dir.path(), "--monitor-size", "12", "--monitor-seed", "4"},
                    dir.file("messages"));
    ASSERT_TRUE(program.running());
    std::string banner = waitForBanner(dir.file("messages"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(banner, m, std::regex(R"(127\.0\.0\.1:(\d+)[\s\S]*SHA-1 ([0-9a-f]{40}), root name hash ([0-9a-f]{8}))")))
        << banner;
    const std::string caPath = dir.file("tavrik.ca");
    fw_libcrypto_init(caPath.c_str());
    const std::string sha1 = m[2];
    fwcrypto_trust_t trust{sha1.c_str(), static_cast<uint32_t>(std::stoul(m[3], nullptr, 16)), "", ""};
    ASSERT_EQ(fw_libcrypto_set_trust(&trust), 1);

    {
        MiniClient client;
        ASSERT_TRUE(client.connect(static_cast<uint16_t>(std::stoi(m[1]))));
        emutest::LoginTrace trace = client.login("operator", "pa55");
        ASSERT_EQ(trace.failedStep, 0);
        EXPECT_EQ(trace.signer, "U70PROGRAM0001");
        EXPECT_TRUE(trace.serverProofOk);
        ASSERT_TRUE(client.startStream(4, false));
        EXPECT_EQ(client.command("AUTH ReqLevel=base").value("SessionLevel"), "base");
        EXPECT_EQ(client.command("NOP").number(), 100);
        EXPECT_EQ(client.command("monitor user").body.size(), appliance::MonitorScenario(4, 12).users().size());
        EXPECT_EQ(client.command("config console setpassphrase Secret-1").number(), 100);
    }
    EXPECT_EQ(program.stop(), 0);
    fw_libcrypto_free();

    std::string log = sctest::readFile(dir.file("commands.log"));
    EXPECT_EQ(log.find("1 AUTH operator "), 0u) << log;
    EXPECT_NE(log.find("\n1 AUTH <hidden>\n1 AUTH <hidden>\n1 AUTH ReqLevel=base\n1 NOP\n"
                       "1 monitor user\n1 config console setpassphrase <hidden>\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Secret-1"), std::string::npos);
}

// Ended as a user ends it (Ctrl+C, a kill, its terminal closed), the
// program leaves nothing in the temporary folder.
TEST(ProgramTest, AnInterruptedRunRemovesItsWorkFolder)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        sctest::TempDir dir, temporary;
        const std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", temporary.path().c_str(), 1);
        Program program({"--port", "0", "--fixtures", appliance::ApplianceEmulator::defaultFixtures()},
                        dir.file("messages"));
        setenv("TMPDIR", saved.c_str(), 1);
        ASSERT_TRUE(program.running());
        ASSERT_FALSE(waitForBanner(dir.file("messages")).empty());
        EXPECT_FALSE(std::filesystem::is_empty(temporary.path()));
        EXPECT_EQ(program.stop(signal), 0);
        EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    }
}

TEST(ProgramTest, RefusesBadArguments)
{
    sctest::TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "0"}, {"--fixtures", "x", "--port", "70000"},
          {"--port", "0", "--fixtures", "/nonexistent"}, {"--port", "0", "--fixtures", "x", "--generation", "5"},
          {"--port", "0", "--fixtures", "x", "--users", "/nonexistent"}, {"--port", "0", "--must-change", "nobody"},
          {"--port", "0", "--fixtures", "x", "--monitor-size", "-1"}}) {
        Program program(args, dir.file("messages"));
        ASSERT_TRUE(program.running());
        EXPECT_NE(program.wait(), 0);
        EXPECT_FALSE(sctest::readFile(dir.file("messages")).empty());
    }
}

TEST(ProgramTest, WritesItsStateBackWhenItEnds)
{
    sctest::TempDir dir;
    const std::string state = dir.file("state");
    std::filesystem::create_directory(state);
    sctest::writeFile(state + "/objects.txt", "[host web]\nip=10.0.0.1\n");
    Program program({"--port", "0", "--fixtures", appliance::ApplianceEmulator::defaultFixtures(), "--state", state,
                     "--work", dir.path()},
                    dir.file("messages"));
    std::string banner = waitForBanner(dir.file("messages"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(banner, m, std::regex(R"(127\.0\.0\.1:(\d+))"))) << banner;
    {
        MiniClient client;
        ASSERT_TRUE(client.logIn(static_cast<uint16_t>(std::stoi(m[1])), "modify,base"));
        EXPECT_EQ(client.command("CONFIG OBJECT HOST NEW name=\"db\" ip=10.0.0.7").number(), 100);
    }
    EXPECT_EQ(program.stop(), 0);
    EXPECT_EQ(sctest::readFile(state + "/objects.txt"), "[host web]\nip=10.0.0.1\n\n[host db]\nip=10.0.0.7\n");
}

// The values a monitor needs go where it reads them: the authority copied to
// the given file, the [Trust] group into the given settings, whose other
// groups stay and whose earlier [Trust] group is replaced.
TEST(ProgramTest, WritesTheTrustValuesIntoTheMonitorsSettings)
{
    sctest::TempDir dir;
    const std::string settings = dir.file("share/Monitor/monitor.cfg");
    for (const char* before : {"", "[General]\nSplashScreen=false\n\n[Trust]\nCaSha1=old\nRootNameHash=1\n\n[Report]\nFormat=PDF\n"}) {
        SCOPED_TRACE(before);
        if (*before) {
            std::filesystem::create_directories(dir.file("share/Monitor"));
            sctest::writeFile(settings, before);
        }
        Program program({"--port", "0", "--fixtures", appliance::ApplianceEmulator::defaultFixtures(), "--work",
                         dir.path(), "--ca-copy", dir.file("tavrik-copy.ca"), "--monitor-cfg", settings},
                        dir.file("messages"));
        std::string banner;
        for (int i = 0; i < 200 && banner.find("logins: ") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            banner = sctest::readFile(dir.file("messages"));
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(banner, m, std::regex(R"(SHA-1 ([0-9a-f]{40}), root name hash ([0-9a-f]{8}))")))
            << banner;
        EXPECT_NE(banner.find("CaSha1=" + m[1].str()), std::string::npos) << banner;
        EXPECT_NE(banner.find("logins: admin (password \"admin\")"), std::string::npos) << banner;
        EXPECT_EQ(sctest::readFile(dir.file("tavrik-copy.ca")), sctest::readFile(dir.file("tavrik.ca")));
        const std::string written = sctest::readFile(settings);
        const std::string group = "[Trust]\nCaSha1=" + m[1].str() + "\nRootNameHash=" + m[2].str() +
                                  "\nSignerCn=Tavrik Test Signer\nSignerOu=Test Signing\n";
        EXPECT_NE(written.find(group), std::string::npos) << written;
        EXPECT_EQ(written.find("CaSha1=old"), std::string::npos) << written;
        if (*before) {
            EXPECT_EQ(written.find("[General]\nSplashScreen=false\n"), 0u) << written;
            EXPECT_NE(written.find("[Report]\nFormat=PDF\n"), std::string::npos) << written;
        }
        EXPECT_EQ(program.stop(), 0);
    }
}
