// The emulator across a stop and a start, and the text records of the older
// generations as a client that reads one record as one line sees them.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace appliance;
using emutest::MiniClient;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool logIn(MiniClient& client, uint16_t port, int generation)
{
    return client.connect(port) && client.login("admin", "admin").failedStep == 0 &&
           client.startStream(generation, false) && client.command("AUTH ReqLevel=base").number() == 101;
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
        Config config;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        config.generation = generation;
        ApplianceEmulator emulator(config);
        ASSERT_TRUE(emulator.start());
        MiniClient client;
        ASSERT_TRUE(logIn(client, emulator.port(), generation));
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
