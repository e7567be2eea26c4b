/*
 * Runs the appliance emulator inside the test process and talks to it over real connections with
 * MiniClient. The fixture builds a Config, lets the test change it, starts the emulator and makes
 * the process trust its certificates; the client then connects to the port the emulator reports. A
 * session goes through a fixed order: the AUTH steps in plain lines, then the protected stream,
 * then the request for rights, and then the other commands. Tests judge both sides: the answers
 * the client reads, and the commands, uploads and passwords the emulator has recorded. Timeouts
 * matter, because silence and a closed connection are different results.
 */
#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"
#include "securechannel/netsock.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace appliance;
using emutest::Answer;
using emutest::MiniClient;

namespace {

// Shared by all tests below. The helpers that use ASSERT macros return void because the macros
// need it; a failed ASSERT leaves only the helper, and the test body goes on behind it.
class ApplianceEmulatorTest : public ::testing::Test {
protected:
    // Runs after the clients local to a test body are gone, so only the emulator is left to shut
    // down.
    void TearDown() override
    {
        // Destroy the emulator before the crypto library's state is freed, so that nothing of it
        // is still at work on that state.
        emulator.reset();
        fw_libcrypto_free();
    }

    // Starts an emulator with the shipped fixtures and the configuration
    // changed by change; the process trusts its certificates.
    void startEmulator(const std::function<void(Config&)>& change = {})
    {
        // The defaults come first and change runs last, so a test can override anything set here.
        // Tests rely on users[0] being admin and on audit holding just two rights.
        Config config;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        config.users = {User("admin", "secret"), User("audit", "look", {"log_read", "base"})};
        if (change)
            change(config);
        // A second call in the same test replaces the running emulator, and the recorded commands
        // and uploads start empty again. Clients must therefore take the port from the current
        // emulator.
        emulator = std::make_unique<ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        // Needed for each new emulator before a client logs in: without a trusted root the client
        // gets no signed content out of the signature.
        emulator->ca().trustInProcess();
    }

    void connect(MiniClient& client) { ASSERT_TRUE(client.connect(emulator->port())); }

    // The step at which a plain login on a new connection failed (0: none).
    int failedLoginStep(const std::string& user, const std::string& password)
    {
        // Each call uses its own client, so an attempt never inherits the login state of an
        // earlier one. A failed connect gives -1, which cannot be mistaken for the 0 of a
        // successful login.
        MiniClient client;
        return client.connect(emulator->port()) ? client.login(user, password).failedStep : -1;
    }

    // A full login: proofs, protected stream, rights.
    void logIn(MiniClient& client, int version = 4, bool waitForSettings = false,
               const std::string& user = "admin", const std::string& password = "secret")
    {
        // The order is fixed: the login runs in plain lines, startStream switches the connection
        // to protected records, and only then can rights be asked for. version has to match the
        // generation the emulator was configured with.
        connect(client);
        emutest::LoginTrace trace = client.login(user, password);
        ASSERT_EQ(trace.failedStep, 0);
        ASSERT_TRUE(trace.serverProofOk);
        ASSERT_TRUE(client.startStream(version, waitForSettings));
        // This request is recorded like any other command, so it shows up in the emulator's log
        // behind the three AUTH lines of the login.
        Answer rights = client.command("AUTH ReqLevel=modify,base,log_read");
        ASSERT_EQ(rights.number(), 101);
        ASSERT_TRUE(rights.has("SessionLevel"));
    }

    // The commands in the order they were recorded, over all connections, in the form in which
    // secrets are replaced.
    std::vector<std::string> masked() const
    {
        std::vector<std::string> out;
        for (const auto& c : emulator->commands())
            out.push_back(c.masked);
        return out;
    }

    // Null until startEmulator has run; connect and the other helpers dereference it without a
    // check.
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
    // An empty protocol falls back to the generation, and a given one wins over it: generation 4
    // with protocol "7" announces 7.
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
        // An answer with a body has two status lines, the opening 101 and the closing 100, with
        // the body between them.
        ASSERT_EQ(answer.status.size(), 2u);
        // rfind with position 0 looks at the start only, so this is a "begins with" check.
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
    // A failed read alone could also be a timeout; peerClosed tells that the emulator really ended
    // the connection.
    EXPECT_FALSE(client.readLine(line, 5));
    EXPECT_TRUE(client.peerClosed());
}

TEST_F(ApplianceEmulatorTest, CommandsBeforeTheLoginAreRefused)
{
    startEmulator();
    MiniClient client;
    connect(client);
    // All four go over the same connection, so this also shows that a refusal leaves it open and
    // ready for the next command.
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
    // The leading "!" is not part of the user's name: the login succeeds against the configured
    // user admin, while the recorded command keeps the character.
    emutest::LoginTrace trace = client.login("!admin", "secret");
    ASSERT_EQ(trace.failedStep, 0);
    // signedContent is what the client took out of the emulator's signature. It has to be exactly
    // the nonce of this login, otherwise the signature would say nothing about this connection.
    EXPECT_EQ(trace.signedContent, trace.nonceSent);
    EXPECT_EQ(trace.signer, "U70XXA0000004242");
    EXPECT_TRUE(trace.serverProofOk);
    EXPECT_EQ(trace.nonce.value("AA"), "PURE_SRP");
    EXPECT_TRUE(trace.nonce.has("AAS"));
    // The command version arrives with the proof, the last login step; a VERSION sent before the
    // login does not tell it.
    EXPECT_EQ(trace.proof.value("command"), "9");

    // Recorded in order; the SRP values are masked, the login keeps its "!".
    std::vector<std::string> log = masked();
    // One line per login step: nonce, exponent, proof. Only the first has nothing to hide.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "AUTH !admin " + trace.nonceSent);
    EXPECT_EQ(log[1], "AUTH <hidden>");
    EXPECT_EQ(log[2], "AUTH <hidden>");
    // line keeps the command as received, next to the masked form. More than 100 characters show
    // that the real value is there and not the short "AUTH <hidden>".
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
    // An unknown user is refused at once, at step 1. A wrong password shows only at step 3,
    // because in SRP the server first learns from the client's proof whether the password was
    // right.
    const Case cases[] = {{"admin", "wrong", 3}, {"nobody", "secret", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login(c.user, c.password);
        EXPECT_EQ(trace.failedStep, c.failedStep);
        // The trace keeps one answer per step, so the refusal has to be read from the step that
        // failed.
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
    // The password is correct in each case, so a refusal can come only from the configured fault.
    // Nonce and Proof appear with two statuses each, to show that the status is passed on and not
    // tied to the step.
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
    // Stranger signs with a certificate that does not lead to the trusted root, so the client gets
    // no content at all. OtherContent below verifies, but over something else than the nonce, and
    // only the comparison finds it.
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
    // The demand belongs to the user and not to the emulator: admin gets it here, and audit is
    // used below as the counterexample.
    startEmulator([](Config& config) { config.users[0].mustChangePassword = true; });
    const std::string replacement = emulator->config().replacementPassword;
    MiniClient client;
    connect(client);
    // CHPWD needs to know whose password is meant, so the nonce step comes first; without it the
    // command is refused with 200.
    Answer nonce = client.command("AUTH admin nonce");
    ASSERT_EQ(nonce.number(), 101);
    Answer change = client.command("CHPWD");
    EXPECT_EQ(change.number(), 101);
    EXPECT_EQ(change.value("UpdatePasswd"), "1");

    // While the change is demanded, the proof is made with the replacement password. The user's
    // own password therefore fails like any wrong one, at step 3.
    EXPECT_EQ(failedLoginStep("admin", "secret"), 3);
    EXPECT_EQ(failedLoginStep("admin", replacement), 0);

    MiniClient plain;
    connect(plain);
    // The same exchange for a user without the demand: CHPWD is still answered, with 0 instead of
    // 1.
    ASSERT_EQ(plain.command("AUTH audit nonce").number(), 101);
    EXPECT_EQ(plain.command("CHPWD").value("UpdatePasswd"), "0");
}

TEST_F(ApplianceEmulatorTest, TransportFaults)
{
    startEmulator([](Config& config) {
        // The first field is the command to match, with "*" for any rest. The user names x, y and
        // z serve only to pick a fault, so one emulator can show all four, each on its own
        // connection. The last field is a number for the kinds that need one, here the 70000 bytes
        // of filler.
        config.faults = {{"VERSION", FaultKind::Malformed, 0}, {"AUTH x *", FaultKind::Oversized, 70000},
                         {"AUTH y *", FaultKind::Drop, 0}, {"AUTH z *", FaultKind::NeverAnswer, 0}};
    });
    {
        MiniClient client;
        connect(client);
        Answer answer = client.command("VERSION");
        // The line is complete but does not parse, so it is kept as text and its number is 0.
        ASSERT_EQ(answer.status.size(), 1u);
        EXPECT_EQ(answer.status[0], "this is no status line");
        EXPECT_EQ(answer.number(), 0);
    }
    {
        MiniClient client;
        connect(client);
        ASSERT_TRUE(client.sendLine("AUTH x n"));
        const std::string opening = "101 code=00000000 msg=\"Oversized\"\r\n";
        // The filler has no line end, so readLine cannot be used. The exact number of bytes is
        // read from the socket: the opening line with its line end, then 70000 times "x".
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
        // Together the two checks mean a drop: no line came and the peer has closed.
        EXPECT_FALSE(client.readLine(line, 5));
        EXPECT_TRUE(client.peerClosed());
    }
    {
        MiniClient client;
        connect(client);
        ASSERT_TRUE(client.sendLine("AUTH z n"));
        std::string line;
        // This wait is expected to run out in full, so it is kept short. The connection must still
        // be open afterwards, which is the difference from Drop.
        EXPECT_FALSE(client.readLine(line, 1));
        EXPECT_FALSE(client.peerClosed());
        ASSERT_TRUE(client.sendLine("VERSION"));   // still read and recorded, never answered
        EXPECT_FALSE(client.readLine(line, 1));
    }
    // A mute connection does not hold up the emulator's stop.
    emulator->stop();
    // The record can still be read after the stop, and by then no further command can be added
    // behind the last one.
    EXPECT_EQ(masked().back(), "VERSION");
}

TEST_F(ApplianceEmulatorTest, DropAfterCommandsAndDelay)
{
    startEmulator([](Config& config) {
        // The count covers refused commands too. VERSION and CHPWD are answered, even though CHPWD
        // gets 200; the third command is received and recorded, then the connection is closed
        // without an answer. That is why three commands are in the record at the end.
        config.dropAfterCommands = 2;
        config.faults = {{"VERSION", FaultKind::Delay, 300}};
    });
    MiniClient client;
    connect(client);
    ASSERT_TRUE(client.sendLine("VERSION"));
    // Checked directly after sending, while the delayed answer is still held back. A result of 1
    // would mean that bytes are already waiting.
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
    // Read in the opposite order of sending: the second client must get its answer while the first
    // has not yet taken its own.
    EXPECT_EQ(second.readAnswer().value("Protocol"), "4");
    EXPECT_EQ(first.readAnswer().value("Protocol"), "4");
    EXPECT_EQ(emulator->connectionsAccepted(), 2);
    std::set<int> ids;
    for (const auto& c : emulator->commands())
        ids.insert(c.connection);
    // Connections are numbered from 1, and each recorded command carries the number of the
    // connection it came from.
    EXPECT_EQ(ids, (std::set<int>{1, 2}));
}

TEST_F(ApplianceEmulatorTest, CommandLogMasksSecrets)
{
    sctest::TempDir folder;
    startEmulator([&](Config& config) { config.logPath = folder.file("commands.log"); });
    {
        MiniClient client;
        logIn(client);
        EXPECT_EQ(client.command("QUIT").number(), 103);
    }
    // Stop before reading the file, so that nothing is written to it any more while it is checked.
    emulator->stop();
    std::ifstream in(folder.file("commands.log"));
    std::string log(std::istreambuf_iterator<char>(in), {});
    // Each line of the file starts with the number of the connection, here 1.
    EXPECT_NE(log.find("1 AUTH admin "), std::string::npos);
    EXPECT_NE(log.find("1 AUTH <hidden>\n"), std::string::npos);
    EXPECT_NE(log.find("1 AUTH ReqLevel=modify,base,log_read\n1 QUIT\n"), std::string::npos);
    // substr(5) cuts off "AUTH " and leaves the client's SRP value as it was sent; it must not be
    // anywhere in the file.
    EXPECT_EQ(log.find(emulator->commands()[1].line.substr(5)), std::string::npos);
}

TEST_F(ApplianceEmulatorTest, FullLoginInEitherNegotiationOrder)
{
    startEmulator();
    // The client may send its first request before or after it has read the emulator's settings;
    // the emulator has to accept both orders.
    for (bool waitForSettings : {false, true}) {
        SCOPED_TRACE(waitForSettings ? "settings read first" : "rights request under the initial settings");
        MiniClient client;
        connect(client);
        ASSERT_EQ(client.login("admin", "secret").failedStep, 0);
        ASSERT_TRUE(client.startStream(4, waitForSettings));
        Answer rights = client.command("AUTH ReqLevel=modify,base,Report,nosuch");
        EXPECT_EQ(rights.number(), 101);
        // Of the four requested names, Report is matched without regard to case and returned in
        // lower case, and the unknown nosuch is dropped. The order of the request is kept.
        EXPECT_EQ(rights.value("SessionLevel"), "modify,base,report");
        // Level lists what the user may have, SessionLevel what this session got. Only the first
        // 21 characters are compared, the length of the expected text, so further rights may
        // follow.
        EXPECT_EQ(rights.value("Level").substr(0, 21), "modify,mon_write,base");
        // The lists are quoted: a comma would end an unquoted value.
        EXPECT_NE(std::find(rights.body.begin(), rights.body.end(), "SessionLevel=\"modify,base,report\""),
                  rights.body.end());

        Answer version = client.command("VERSION");
        EXPECT_EQ(version.value("Protocol"), "4");
        EXPECT_EQ(version.value("Command"), "9");
        EXPECT_EQ(client.command("SYSTEM PROPERTY").value("SerialNumber"), "TEST0000000001");
    }
}

TEST_F(ApplianceEmulatorTest, RightsAreThoseOfTheUser)
{
    startEmulator();
    MiniClient client;
    connect(client);
    ASSERT_EQ(client.login("audit", "look").failedStep, 0);
    ASSERT_TRUE(client.startStream(4, false));
    Answer rights = client.command("AUTH ReqLevel=modify,base");
    // The session gets what is both requested and held: modify is not one of audit's rights, so
    // only base is left. Level still lists everything the user holds, in the configured order.
    EXPECT_EQ(rights.value("SessionLevel"), "base");
    EXPECT_EQ(rights.value("Level"), "log_read,base");

    MiniClient none;
    connect(none);
    ASSERT_EQ(none.login("audit", "look").failedStep, 0);
    ASSERT_TRUE(none.startStream(4, true));
    // Without ReqLevel nothing is requested and nothing granted, but the key is still in the
    // answer with an empty value.
    Answer plain = none.command("AUTH");
    EXPECT_TRUE(plain.has("SessionLevel"));
    EXPECT_EQ(plain.value("SessionLevel"), "");
}

TEST_F(ApplianceEmulatorTest, RightsFaults)
{
    for (int status : {203, 204, 205}) {
        SCOPED_TRACE(status);
        // The fault sits behind the login, so the proofs and the protected stream must still
        // succeed; only the request for rights gets the configured status.
        startEmulator([&](Config& config) { config.loginFault = LoginFault{LoginStep::Rights, status}; });
        MiniClient client;
        connect(client);
        ASSERT_EQ(client.login("admin", "secret").failedStep, 0);
        ASSERT_TRUE(client.startStream(4, false));
        Answer rights = client.command("AUTH ReqLevel=modify");
        EXPECT_EQ(rights.number(), status);
        EXPECT_FALSE(rights.has("SessionLevel"));
    }
}

TEST_F(ApplianceEmulatorTest, OneLineAndMultiLineAnswers)
{
    startEmulator();
    MiniClient client;
    logIn(client);
    Answer nop = client.command("NOP");
    // A one-line answer is complete with its status line; there is no body and no closing status
    // to wait for.
    EXPECT_TRUE(nop.complete);
    EXPECT_EQ(nop.status, std::vector<std::string>{"100 code=00000000 msg=\"Ok\""});
    Answer stat = client.command("MONITOR STAT");
    EXPECT_EQ(stat.number(), 101);
    EXPECT_EQ(stat.value("uptime"), "3:04:05:06");
    EXPECT_EQ(client.command("MODIFY monitor on force").number(), 100);
    Answer unknown = client.command("NO SUCH COMMAND");
    EXPECT_EQ(unknown.number(), 200);
    EXPECT_NE(unknown.status[0].find(" code="), std::string::npos);
    // A command line in several text records, as the console's managers cut them.
    ASSERT_TRUE(client.sendTextRecords("MONITOR STAT", 5));
    // The pieces must be joined up to the line end before the command is looked up; the same
    // uptime as above shows that they were.
    EXPECT_EQ(client.readAnswer().value("uptime"), "3:04:05:06");
}

TEST_F(ApplianceEmulatorTest, UploadThenDownloadWithCrc)
{
    startEmulator();
    MiniClient client;
    logIn(client);
    std::string content;
    // The bytes run from "A" to "u" and repeat every 53, so they contain no line end, and data
    // lost or shifted on the way changes the content.
    for (int i = 0; i < 30000; ++i)
        content += static_cast<char>('A' + i % 53);
    // Element 0 is the header with format and crc; the encoded data lines follow.
    std::vector<std::string> payload = encodePayload(content);

    // 102 means that the emulator now expects a file: the lines that follow are data up to a
    // single ".".
    ASSERT_EQ(client.command("CONFIG FILE UPLOAD big.ini").number(), 102);
    ASSERT_TRUE(client.sendLine(payload[0] + "\r\n" + payload[1]));   // the header travels with the first line
    for (size_t i = 2; i < payload.size(); ++i)
        ASSERT_TRUE(client.sendLine(payload[i]));
    ASSERT_TRUE(client.sendLine("."));
    EXPECT_EQ(client.readAnswer().number(), 100);
    ASSERT_EQ(emulator->uploads().size(), 1u);
    EXPECT_EQ(emulator->uploads()[0].name, "big.ini");
    EXPECT_TRUE(emulator->uploads()[0].crcOk);
    EXPECT_EQ(emulator->uploads()[0].content, content);

    Answer download = client.command("CONFIG FILE DOWNLOAD big.ini");
    ASSERT_EQ(download.number(), 101);
    ASSERT_GE(download.body.size(), 2u);
    // The first body line is the header and the rest is data, the same layout as in an upload.
    DecodedPayload back = decodePayload(download.body[0], {download.body.begin() + 1, download.body.end()});
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(back.content, content);

    // A damaged upload is refused and not kept; a missing file is an error.
    ASSERT_EQ(client.command("CONFIG FILE UPLOAD bad.ini").number(), 102);
    // Header, data line and closing "." go out in one piece, so the emulator has to split them
    // itself. The crc in the header does not match the data.
    ASSERT_TRUE(client.sendLine("format=base64,crc=00000001\r\nYWJj\r\n."));
    EXPECT_EQ(client.readAnswer().number(), 200);
    // A refused upload is still listed in uploads(), marked by crcOk, but it does not become a
    // file that can be downloaded.
    EXPECT_FALSE(emulator->uploads().back().crcOk);
    EXPECT_EQ(client.command("CONFIG FILE DOWNLOAD bad.ini").number(), 200);

    // An empty upload: the header in front of the "." line.
    ASSERT_EQ(client.command("CONFIG FILE UPLOAD empty.ini").number(), 102);
    ASSERT_TRUE(client.sendLine("format=base64,crc=FFFFFFFF\r\n."));
    EXPECT_EQ(client.readAnswer().number(), 100);
    // file() tells an empty file from none: here it holds an empty string, while for none.ini
    // below it holds nothing.
    EXPECT_EQ(emulator->file("empty.ini"), std::string());
    // The same as a monitor sends it, with the 64-bit all-ones value.
    ASSERT_EQ(client.command("CONFIG FILE UPLOAD empty2.ini").number(), 102);
    ASSERT_TRUE(client.sendLine("format=base64,crc=ffffffffffffffff\r\n."));
    EXPECT_EQ(client.readAnswer().number(), 100);
    EXPECT_EQ(emulator->file("empty2.ini"), std::string());

    // A given-up upload: a "." instead of the file ends the wait, keeps nothing.
    const size_t uploadsBefore = emulator->uploads().size();
    ASSERT_EQ(client.command("CONFIG FILE UPLOAD none.ini").number(), 102);
    // With no header received, the "." counts as giving up. It adds no entry to uploads(), unlike
    // a file with a wrong crc, and is recorded as a command of its own.
    Answer cancelled = client.command(".");
    EXPECT_EQ(cancelled.number(), 200);
    EXPECT_EQ(emulator->uploads().size(), uploadsBefore);
    EXPECT_FALSE(emulator->file("none.ini"));
    EXPECT_EQ(emulator->commands().back().line, ".");

    // Files of the fixtures' files folder.
    Answer shipped = client.command("CONFIG FILE DOWNLOAD global.ini");
    EXPECT_EQ(decodePayload(shipped.body[0], {shipped.body.begin() + 1, shipped.body.end()}).content,
              "[Global]\nState=1\n");
    EXPECT_EQ(client.command("CONFIG FILE DOWNLOAD ../passwd").number(), 200);
}

TEST_F(ApplianceEmulatorTest, DownloadWithBadCrc)
{
    startEmulator([](Config& config) { config.faults = {{"CONFIG FILE DOWNLOAD *", FaultKind::BadCrc, 0}}; });
    MiniClient client;
    logIn(client);
    Answer download = client.command("CONFIG FILE DOWNLOAD global.ini");
    ASSERT_EQ(download.number(), 101);
    DecodedPayload back = decodePayload(download.body[0], {download.body.begin() + 1, download.body.end()});
    // Only the crc is wrong: the lines decode and the content is right, so ok() can fail for no
    // other reason.
    EXPECT_TRUE(back.linesOk);
    EXPECT_EQ(back.content, "[Global]\nState=1\n");
    EXPECT_FALSE(back.ok());
}

TEST_F(ApplianceEmulatorTest, CompletedPasswordChangeReplacesThePassword)
{
    startEmulator([](Config& config) { config.users[0].mustChangePassword = true; });
    const std::string replacement = emulator->config().replacementPassword;
    {
        MiniClient client;
        logIn(client, 4, false, "admin", replacement);
        // The new password contains a space: everything behind the command words belongs to it.
        EXPECT_EQ(client.command("config console setpassphrase n3w Pass").number(), 100);
    }
    EXPECT_EQ(emulator->password("admin"), "n3w Pass");
    // Look at the last command before the logins below, which add AUTH lines to the record.
    EXPECT_EQ(masked().back(), "config console setpassphrase <hidden>");
    EXPECT_EQ(failedLoginStep("admin", "n3w Pass"), 0);
    // The change also ends the demand: the proof now uses the new password, and the replacement is
    // refused like any wrong one.
    EXPECT_EQ(failedLoginStep("admin", replacement), 3);
}

TEST_F(ApplianceEmulatorTest, OlderGenerationsUseTheirRecordForms)
{
    // The generation is given to both sides, to the emulator in its configuration and to the
    // client in logIn, because the form of the records depends on it.
    for (int generation : {1, 2, 3}) {
        SCOPED_TRACE(generation);
        startEmulator([&](Config& config) { config.generation = generation; });
        MiniClient client;
        logIn(client, generation);
        EXPECT_EQ(client.command("VERSION").value("Protocol"), std::to_string(generation));
        // An upload that enlarges the records, then an answer of many records.
        std::string content(30000, 'z');
        std::vector<std::string> payload = encodePayload(content);
        ASSERT_EQ(client.command("CONFIG FILE UPLOAD z.bin").number(), 102);
        // Here the header is sent as a line of its own, unlike the upload test above, which joins
        // it to the first data line.
        for (const auto& line : payload)
            ASSERT_TRUE(client.sendLine(line));
        ASSERT_TRUE(client.sendLine("."));
        EXPECT_EQ(client.readAnswer().number(), 100);
        Answer download = client.command("CONFIG FILE DOWNLOAD z.bin");
        ASSERT_EQ(download.number(), 101);
        EXPECT_EQ(decodePayload(download.body[0], {download.body.begin() + 1, download.body.end()}).content, content);
        // A short command after the long answer shows that both sides still agree on where the
        // next record starts.
        EXPECT_EQ(client.command("NOP").number(), 100);
    }
}

TEST_F(ApplianceEmulatorTest, PasswordKindsAreAnnouncedAndProved)
{
    auto digestBase64 = [](const EVP_MD* md, const std::string& data) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_Digest(data.data(), data.size(), digest, &len, md, nullptr);
        // Large enough for the two digests used: the 16 bytes of MD5 give 24 characters, the 20 of
        // SHA-1 give 28, each with a closing zero.
        char text[64];
        str_b64_ntop(digest, len, text, sizeof text);
        return std::string(text);
    };
    struct Case {
        const char* kind;
        // What the emulator has as the user's password. The client always types "typed"; for the
        // two digest kinds it must derive this text from it, or the proofs do not match.
        std::string stored;
    };
    const Case cases[] = {
        {"PURE_SRP", "typed"},
        {"MD5_SRP", digestBase64(EVP_md5(), "typed")},
        {"SHA1_SRP", digestBase64(EVP_sha1(), "typed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        startEmulator([&](Config& config) {
            config.users = {User("op", c.stored)};
            config.users[0].kind = c.kind;
        });
        MiniClient client;
        connect(client);
        emutest::LoginTrace trace = client.login("op", "typed");
        // The kind is announced in the first answer, in time for the client to prepare the
        // password before its proof.
        EXPECT_EQ(trace.nonce.value("AA"), c.kind);
        EXPECT_EQ(trace.failedStep, 0);
        EXPECT_TRUE(trace.serverProofOk);
    }
}
