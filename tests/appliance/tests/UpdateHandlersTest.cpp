// The firmware update and pair commands of the configuration store.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/tests/MiniClient.h"

#include <gtest/gtest.h>

namespace appliance {
namespace {

TEST(UpdateHandlersTest, APairReportsItsPeerAndMovesTheToken)
{
    for (const bool pair : {true, false}) {
        SCOPED_TRACE(pair ? "pair" : "single");
        Config config;
        config.state = ApplianceEmulator::defaultState();
        config.fixtures = ApplianceEmulator::defaultFixtures();
        if (pair)
            config.haPeer = Config::HaPeer{"PEER0000000002", "9.0.5.0", "9.0.1.0"};
        ApplianceEmulator emulator(config);
        std::string error;
        ASSERT_TRUE(emulator.start(&error)) << error;
        emutest::MiniClient client;
        ASSERT_TRUE(client.logIn(emulator.port(), "base,modify", "admin", "admin", 4));
        EXPECT_EQ(client.command("SYSTEM UPDATE ACTIVATE").number(), 200);   // nothing uploaded
        const auto peer = client.command("HA INFO PEER");
        if (pair) {
            EXPECT_EQ(peer.value("Serial"), "PEER0000000002");
            EXPECT_EQ(peer.value("Firmware"), "9.0.5.0");
            EXPECT_EQ(peer.value("OtherPartitionFirmware"), "9.0.1.0");
            EXPECT_EQ(client.command("CONFIG HA PASSIVEUPDATE state=1").number(), 100);
            EXPECT_EQ(client.command("CONFIG HA PASSIVEUPDATE state=2").number(), 200);
        } else {
            EXPECT_EQ(peer.value("Serial"), emulator.config().serial + "P");   // the fixture's answer
        }
    }
}

} // namespace
} // namespace appliance
