#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"
#include "securechannel/netsock.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace appliance;
using emutest::Answer;
using emutest::MiniClient;

namespace {

class ApplianceEmulatorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        emulator.reset();
        fw_libcrypto_free();
    }

    // Starts an emulator with the shipped fixtures and the configuration
    // changed by change; the process trusts its certificates.
    void startEmulator(const std::function<void(Config&)>& change = {})
    {
        Config config;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        config.users = {{"admin", "secret", false, {}}, {"audit", "look", false, {"log_read", "base"}}};
        if (change)
            change(config);
        emulator = std::make_unique<ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        emulator->ca().trustInProcess();
    }

    void connect(MiniClient& client) { ASSERT_TRUE(client.connect(emulator->port())); }

    std::vector<std::string> masked() const
    {
        std::vector<std::string> out;
        for (const auto& c : emulator->commands())
            out.push_back(c.masked);
        return out;
    }

    std::unique_ptr<ApplianceEmulator> emulator;
};

} // namespace

TEST_F(ApplianceEmulatorTest, PlainVersionAnnouncesTheGeneration)
{
    struct Case {
        int generation;
        const char* protocol;
        const char* announced;
    };
    const Case cases[] = {
        {4, "", "4"}, {3, "", "3"}, {2, "", "2"}, {1, "", "1"}, {4, "Demo", "Demo"}, {4, "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        startEmulator([&](Config& config) {
            config.generation = c.generation;
            config.protocol = c.protocol;
        });
        MiniClient client;
        connect(client);
        Answer answer = client.command("VERSION");
        ASSERT_TRUE(answer.complete);
        EXPECT_EQ(answer.number(), 101);
        ASSERT_EQ(answer.status.size(), 2u);
        EXPECT_EQ(answer.status[1].rfind("100 code=", 0), 0u) << answer.status[1];
        EXPECT_NE(answer.status[0].find(" msg=\""), std::string::npos) << answer.status[0];
        ASSERT_FALSE(answer.body.empty());
        EXPECT_EQ(answer.body[0], "[Result]");
        EXPECT_EQ(answer.value("Protocol"), c.announced);
        EXPECT_FALSE(answer.has("Command"));   // the command version is told only inside the session
    }
}

TEST_F(ApplianceEmulatorTest, QuitEndsTheConnection)
{
    startEmulator();
    MiniClient client;
    connect(client);
    Answer answer = client.command("QUIT");
    EXPECT_EQ(answer.number(), 103);
    std::string line;
    EXPECT_FALSE(client.readLine(line, 5));
    EXPECT_TRUE(client.peerClosed());
}

TEST_F(ApplianceEmulatorTest, CommandsBeforeTheLoginAreRefused)
{
    startEmulator();
    MiniClient client;
    connect(client);
    for (const char* command : {"SYSTEM PROPERTY", "NOP", "CHPWD", "config console setpassphrase x"}) {
        SCOPED_TRACE(command);
        Answer answer = client.command(command);
        EXPECT_TRUE(answer.complete);
        EXPECT_EQ(answer.number(), 200);
    }
}

TEST_F(ApplianceEmulatorTest, PlainLoginSignsTheNonceAndProvesThePassword)
{
    startEmulator([](Config& config) { config.serial = "U70XXA0000004242"; });
    MiniClient client;
    connect(client);
    emutest::LoginTrace trace = client.login("!admin", "secret");
    ASSERT_EQ(trace.failedStep, 0);
    EXPECT_EQ(trace.signedContent, trace.nonceSent);
    EXPECT_EQ(trace.signer, "U70XXA0000004242");
    EXPECT_TRUE(trace.serverProofOk);
    EXPECT_EQ(trace.nonce.value("AA"), "PURE_SRP");
    EXPECT_TRUE(trace.nonce.has("AAS"));
    EXPECT_EQ(trace.proof.value("command"), "9");

    // Recorded in order; the SRP values are masked, the login keeps its "!".
    std::vector<std::string> log = masked();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "AUTH !admin " + trace.nonceSent);
    EXPECT_EQ(log[1], "AUTH <hidden>");
    EXPECT_EQ(log[2], "AUTH <hidden>");
    EXPECT_EQ(emulator->commands()[1].line.rfind("AUTH ", 0), 0u);
    EXPECT_GT(emulator->commands()[1].line.size(), 100u);
}

TEST_F(ApplianceEmulatorTest, WrongPasswordOrUnknownUserIsRefused)
{
    startEmulator();
    struct Case {
        const char* user;
        const char* password;
        int failedStep;
    };
    const Case cases[] = {{"admin", "wrong", 3}, {"nobody", "secret", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login(c.user, c.password);
        EXPECT_EQ(trace.failedStep, c.failedStep);
        const Answer& refused = c.failedStep == 1 ? trace.nonce : trace.proof;
        EXPECT_EQ(refused.number(), 202);
        EXPECT_TRUE(refused.complete);
    }
}

TEST_F(ApplianceEmulatorTest, LoginFaultsAnswerTheirStep)
{
    struct Case {
        LoginStep step;
        int status;
        int failedStep;
    };
    const Case cases[] = {
        {LoginStep::Nonce, 202, 1},    {LoginStep::Exponent, 206, 2}, {LoginStep::Proof, 202, 3},
        {LoginStep::Proof, 203, 3},    {LoginStep::Nonce, 205, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " at step " + std::to_string(c.failedStep));
        startEmulator([&](Config& config) { config.loginFault = LoginFault{c.step, c.status}; });
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login("admin", "secret");
        ASSERT_EQ(trace.failedStep, c.failedStep);
        const Answer& refused = c.failedStep == 1 ? trace.nonce : c.failedStep == 2 ? trace.exponent : trace.proof;
        EXPECT_EQ(refused.number(), c.status);
    }
}

TEST_F(ApplianceEmulatorTest, SignatureFaultsAreSeenByTheClient)
{
    startEmulator([](Config& config) { config.signatureFault = SignatureFault::Stranger; });
    {
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login("admin", "secret");
        EXPECT_TRUE(trace.signedContent.empty());   // no trusted root
    }
    startEmulator([](Config& config) { config.signatureFault = SignatureFault::OtherContent; });
    {
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login("admin", "secret");
        EXPECT_FALSE(trace.signedContent.empty());
        EXPECT_NE(trace.signedContent, trace.nonceSent);
    }
}

TEST_F(ApplianceEmulatorTest, DemandedPasswordChangeProvesTheReplacementPassword)
{
    startEmulator([](Config& config) { config.users[0].mustChangePassword = true; });
    const std::string replacement = emulator->config().replacementPassword;
    MiniClient client;
    connect(client);
    Answer nonce = client.command("AUTH admin nonce");
    ASSERT_EQ(nonce.number(), 101);
    Answer change = client.command("CHPWD");
    EXPECT_EQ(change.number(), 101);
    EXPECT_EQ(change.value("UpdatePasswd"), "1");

    MiniClient other;
    connect(other);
    EXPECT_EQ(other.login("admin", "secret").failedStep, 3);
    MiniClient third;
    connect(third);
    EXPECT_EQ(third.login("admin", replacement).failedStep, 0);

    MiniClient plain;
    connect(plain);
    ASSERT_EQ(plain.command("AUTH audit nonce").number(), 101);
    EXPECT_EQ(plain.command("CHPWD").value("UpdatePasswd"), "0");
}

TEST_F(ApplianceEmulatorTest, TransportFaults)
{
    startEmulator([](Config& config) {
        config.faults = {{"VERSION", FaultKind::Malformed, 0}, {"AUTH x *", FaultKind::Oversized, 70000},
                         {"AUTH y *", FaultKind::Drop, 0}, {"AUTH z *", FaultKind::NeverAnswer, 0}};
    });
    {
        MiniClient client;
        connect(client);
        Answer answer = client.command("VERSION");
        ASSERT_EQ(answer.status.size(), 1u);
        EXPECT_EQ(answer.status[0], "this is no status line");
        EXPECT_EQ(answer.number(), 0);
    }
    {
        MiniClient client;
        connect(client);
        ASSERT_TRUE(client.sendLine("AUTH x n"));
        const std::string opening = "101 code=00000000 msg=\"Oversized\"\r\n";
        std::string bytes(opening.size() + 70000, '\0');
        ASSERT_EQ(base_net_read(client.socket(), bytes.data(), bytes.size(), 5), static_cast<ssize_t>(bytes.size()));
        EXPECT_EQ(bytes, opening + std::string(70000, 'x'));
        EXPECT_NE(net_rtimeout(client.socket(), 0), 1);   // no line end follows
    }
    {
        MiniClient client;
        connect(client);
        ASSERT_TRUE(client.sendLine("AUTH y n"));
        std::string line;
        EXPECT_FALSE(client.readLine(line, 5));
        EXPECT_TRUE(client.peerClosed());
    }
    {
        MiniClient client;
        connect(client);
        ASSERT_TRUE(client.sendLine("AUTH z n"));
        std::string line;
        EXPECT_FALSE(client.readLine(line, 1));
        EXPECT_FALSE(client.peerClosed());
        ASSERT_TRUE(client.sendLine("VERSION"));   // still read and recorded, never answered
        EXPECT_FALSE(client.readLine(line, 1));
    }
    // A mute connection does not hold up the emulator's stop.
    emulator->stop();
    EXPECT_EQ(masked().back(), "VERSION");
}

TEST_F(ApplianceEmulatorTest, DropAfterCommandsAndDelay)
{
    startEmulator([](Config& config) {
        config.dropAfterCommands = 2;
        config.faults = {{"VERSION", FaultKind::Delay, 300}};
    });
    MiniClient client;
    connect(client);
    ASSERT_TRUE(client.sendLine("VERSION"));
    EXPECT_NE(net_rtimeout(client.socket(), 0), 1);   // nothing yet
    EXPECT_EQ(client.readAnswer().number(), 101);
    EXPECT_EQ(client.command("CHPWD").number(), 200);
    ASSERT_TRUE(client.sendLine("VERSION"));
    std::string line;
    EXPECT_FALSE(client.readLine(line, 5));
    EXPECT_TRUE(client.peerClosed());
    EXPECT_EQ(emulator->commands().size(), 3u);
}

TEST_F(ApplianceEmulatorTest, SeveralClientsAtOnce)
{
    startEmulator();
    MiniClient first, second;
    connect(first);
    connect(second);
    ASSERT_TRUE(first.sendLine("VERSION"));
    ASSERT_TRUE(second.sendLine("VERSION"));
    EXPECT_EQ(second.readAnswer().value("Protocol"), "4");
    EXPECT_EQ(first.readAnswer().value("Protocol"), "4");
    EXPECT_EQ(emulator->connectionsAccepted(), 2);
    std::set<int> ids;
    for (const auto& c : emulator->commands())
        ids.insert(c.connection);
    EXPECT_EQ(ids, (std::set<int>{1, 2}));
}

TEST_F(ApplianceEmulatorTest, CommandLogMasksSecrets)
{
    sctest::TempDir folder;
    startEmulator([&](Config& config) { config.logPath = folder.file("commands.log"); });
    MiniClient client;
    connect(client);
    client.login("admin", "secret");
    client.command("QUIT");
    emulator->stop();
    std::ifstream in(folder.file("commands.log"));
    std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find("1 AUTH admin "), std::string::npos);
    EXPECT_NE(log.find("1 AUTH <hidden>\n"), std::string::npos);
    EXPECT_NE(log.find("1 QUIT\n"), std::string::npos);
    EXPECT_EQ(log.find(emulator->commands()[1].line.substr(5)), std::string::npos);
}
