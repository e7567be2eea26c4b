// The emulator across a stop and a start, and the text records of the older
// generations as a client that reads one record as one line sees them.

#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/crc32.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/str.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

using namespace appliance;
using emutest::MiniClient;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits until the emulator serves again (about five seconds at most).
bool servesAgain(const ApplianceEmulator& emulator)
{
    for (int i = 0; i < 250 && !emulator.serving(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return emulator.serving();
}

// An emulator of this generation with the default fixtures, and the client
// logged in to it with these rights; null when either failed.
std::unique_ptr<ApplianceEmulator> loggedInAt(int generation, const std::string& rights, MiniClient& client)
{
    Config config;
    config.fixtures = ApplianceEmulator::defaultFixtures();
    config.generation = generation;
    auto emulator = std::make_unique<ApplianceEmulator>(config);
    if (!emulator->start() || !client.logIn(emulator->port(), rights, "admin", "admin", generation))
        return nullptr;
    return emulator;
}

} // namespace

TEST(RestartTest, TheCertificatesOutliveAStop)
{
    Config config;
    config.fixtures = ApplianceEmulator::defaultFixtures();
    ApplianceEmulator emulator(config);
    ASSERT_TRUE(emulator.start());
    emulator.ca().trustInProcess();
    const std::string root = readAll(emulator.ca().caPath());
    const uint16_t port = emulator.port();
    emulator.stop();
    emulator.configure([&](Config& c) { c.port = port; });
    ASSERT_TRUE(emulator.start());
    EXPECT_EQ(readAll(emulator.ca().caPath()), root);
    // The process still trusts what it trusted before the stop.
    MiniClient client;
    ASSERT_TRUE(client.connect(emulator.port()));
    emutest::LoginTrace trace = client.login("admin", "admin");
    EXPECT_EQ(trace.failedStep, 0);
    EXPECT_FALSE(trace.signedContent.empty());
    fw_libcrypto_free();
}

TEST(RecordsTest, OlderGenerationsSendOneLinePerRecord)
{
    for (int generation : {1, 2}) {
        SCOPED_TRACE(generation);
        MiniClient client;
        const std::unique_ptr<ApplianceEmulator> emulator = loggedInAt(generation, "base", client);
        ASSERT_TRUE(emulator);
        ASSERT_TRUE(client.sendLine("LIST"));
        std::vector<std::string> records;
        std::string text;
        while (records.size() < 5 && client.readRecord(text))
            records.push_back(text);
        ASSERT_EQ(records.size(), 5u);
        for (const auto& record : records) {
            SCOPED_TRACE(record);
            EXPECT_EQ(record.find('\n'), record.size() - 1);
            EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
        }
        EXPECT_EQ(records[0].rfind("101 ", 0), 0u);
        EXPECT_EQ(records[3], ".\r\n");
        EXPECT_EQ(records[4].rfind("100 ", 0), 0u);
    }
}

// Generations 1 and 2: the client appends every piece of a payload up to the
// "." line without its trailing CR LF, splits what it joined into lines and
// decodes each line from base64.
TEST(RecordsTest, OlderGenerationsDownloadsDecodeFromTheirJoinedPieces)
{
    std::string content;
    for (int i = 0; i < 30000; ++i)
        content += static_cast<char>(i * 7 % 256);
    for (int generation : {1, 2}) {
        SCOPED_TRACE(generation);
        MiniClient client;
        const std::unique_ptr<ApplianceEmulator> emulator = loggedInAt(generation, "modify,base", client);
        ASSERT_TRUE(emulator);
        ASSERT_EQ(client.command("CONFIG FILE UPLOAD big.bin").number(), 102);
        for (const auto& line : encodePayload(content))
            ASSERT_TRUE(client.sendLine(line));
        ASSERT_TRUE(client.sendLine("."));
        ASSERT_EQ(client.readAnswer().number(), 100);

        ASSERT_TRUE(client.sendLine("CONFIG FILE DOWNLOAD big.bin"));
        std::string opening, header, piece, joined;
        ASSERT_TRUE(client.readRecord(opening));
        EXPECT_EQ(opening.rfind("101 ", 0), 0u) << opening;
        ASSERT_TRUE(client.readRecord(header));
        ASSERT_EQ(header.rfind("format=base64,crc=", 0), 0u) << header;
        const uint32_t crc = static_cast<uint32_t>(std::stoul(header.substr(18), nullptr, 16));
        while (client.readRecord(piece) && piece != ".\r\n") {
            if (piece.size() >= 2 && piece.compare(piece.size() - 2, 2, "\r\n") == 0)
                piece.resize(piece.size() - 2);
            joined += piece;
        }
        ASSERT_EQ(piece, ".\r\n");
        std::string decoded(joined.size() / 4 * 3 + 3, '\0');
        const int n = str_b64_pton(joined.c_str(), reinterpret_cast<unsigned char*>(decoded.data()), decoded.size());
        ASSERT_GE(n, 0) << "padding inside the joined text";
        decoded.resize(static_cast<size_t>(n));
        EXPECT_EQ(decoded, content);
        EXPECT_EQ(compute_crc32(decoded.data(), decoded.size()), crc);
    }
}

TEST(RestartTest, DownAndBackKeepsPortUsersAndState)
{
    Config config;
    config.fixtures = ApplianceEmulator::defaultFixtures();
    config.state = ApplianceEmulator::defaultState();
    config.rebootMs = 300;
    ApplianceEmulator emulator(config);
    ASSERT_TRUE(emulator.start());
    const uint16_t port = emulator.port();
    const std::string root = readAll(emulator.ca().caPath());

    MiniClient first;
    ASSERT_TRUE(first.logIn(port, "modify,base"));
    EXPECT_EQ(first.command("CONFIG OBJECT HOST NEW name=\"db\" ip=10.0.0.7").number(), 100);
    EXPECT_EQ(first.command("config console setpassphrase n3w").number(), 100);
    EXPECT_EQ(first.command("SYSTEM REBOOT").number(), 100);
    std::string line;
    EXPECT_FALSE(first.readLine(line, 5)) << "the reboot drops the connection";
    EXPECT_TRUE(first.peerClosed());

    MiniClient refused;
    EXPECT_FALSE(refused.connect(port)) << "nobody listens while it is down";
    ASSERT_TRUE(servesAgain(emulator)) << emulator.restartError();
    EXPECT_EQ(emulator.port(), port);
    EXPECT_EQ(readAll(emulator.ca().caPath()), root);
    MiniClient back;
    ASSERT_TRUE(back.connect(port));
    EXPECT_EQ(back.login("admin", "n3w").failedStep, 0) << "the changed password stays";
    ASSERT_TRUE(back.startStream(4, false));
    ASSERT_EQ(back.command("AUTH ReqLevel=modify,base").number(), 101);
    emutest::Answer hosts = back.command("config object list type=host start=0 limit=65535 search=0 searchfield=global");
    EXPECT_EQ(hosts.body.size(), 4u) << "[Result], db, gw and web";

    // The test call: a connection open meanwhile goes too.
    EXPECT_TRUE(emulator.restartAfter(200));
    EXPECT_FALSE(emulator.restartAfter(200)) << "one restart at a time";
    EXPECT_FALSE(back.readLine(line, 5));
    ASSERT_TRUE(servesAgain(emulator));
    MiniClient again;
    EXPECT_TRUE(again.connect(port));

    // A stop ends a restart's wait: nothing listens afterwards.
    EXPECT_TRUE(emulator.restartAfter(60000));
    emulator.stop();
    EXPECT_FALSE(emulator.serving());
    EXPECT_FALSE(emulator.restartAfter(10));
}
