// The configuration store's files and the command lines its handlers read.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Store.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace appliance;

TEST(StoreTest, StateFilesRoundTripAndBadLinesAreNamed)
{
    const std::string text = "[host web]\nip=10.0.0.1\ncomment=a = b\n\n[group servers]\nmember=web\nmember=lan\n";
    Area area;
    std::string error;
    ASSERT_TRUE(Store::parse("# shipped\n" + text, area, &error)) << error;
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(area[0].header, (std::vector<std::string>{"host", "web"}));
    EXPECT_EQ(area[0].get("COMMENT"), "a = b");
    EXPECT_EQ(area[1].all("member"), (std::vector<std::string>{"web", "lan"}));
    EXPECT_EQ(Store::format(area), text);

    EXPECT_FALSE(Store::parse("ip=10.0.0.1\n", area, &error)) << "a field before any section";
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(Store::parse("[host web]\njust words\n", area, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_EQ(Store::format(area), text) << "a refused text changes nothing";

    sctest::TempDir dir;
    Store store;
    store.area("objects") = area;
    ASSERT_TRUE(store.save(dir.path() + "/state", &error)) << error;
    Store back;
    ASSERT_TRUE(back.load(dir.path() + "/state", &error)) << error;
    EXPECT_EQ(Store::format(back.area("objects")), text);
    EXPECT_FALSE(back.load(dir.path() + "/missing", &error));
}

TEST(StoreTest, CommandLinesCutIntoHeadAndPairs)
{
    auto line = CommandLine::parse("CONFIG OBJECT GROUP NEW name=servers comment=\"the farm, north\",color=FF00FF,localfirst=1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->head(), (std::vector<std::string>{"CONFIG", "OBJECT", "GROUP", "NEW"}));
    EXPECT_TRUE(line->startsWith({"config", "object", "group"}));
    EXPECT_EQ(line->value("comment"), "the farm, north");
    EXPECT_EQ(line->value("COLOR"), "FF00FF");
    EXPECT_EQ(line->value("localfirst"), "1");
    EXPECT_EQ(line->unknownKeys({"name", "comment", "color"}), std::vector<std::string>{"localfirst"});

    auto older = CommandLine::parse("CONFIG OBJECT HOST NEW name=\"web\" value=10.0.0.1,type=router comment=\"\"");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->value("value"), "10.0.0.1");
    EXPECT_EQ(older->value("type"), "router");
    EXPECT_TRUE(older->has("comment"));
    EXPECT_EQ(older->value("comment", "x"), "");

    auto listed = CommandLine::parse("CONFIG BACKUP list=object,filter,slot comment=\"x\"");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->value("list"), "object,filter,slot");
    EXPECT_EQ(listed->value("comment"), "x");

    auto shown = CommandLine::parse("CONFIG SLOT UPLOAD filter 3 \"a name\"");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->head().back(), "a name");
    EXPECT_FALSE(CommandLine::parse("CONFIG OBJECT HOST NEW name=\"open"));
}

TEST(StoreTest, TheSystemAreaGivesTheApplianceItsVersions)
{
    sctest::TempDir dir;
    sctest::writeFile(dir.file("system.txt"), "[appliance]\ncommandVersion=5\ngeneration=3\nserial=SYS0000000001\n");
    Config config;
    config.state = dir.path();
    ApplianceEmulator emulator(config);
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;
    EXPECT_EQ(emulator.config().serial, "SYS0000000001");
    emutest::MiniClient client;
    ASSERT_TRUE(client.logIn(emulator.port(), "base", "admin", "admin", 3));
    EXPECT_EQ(client.command("VERSION").value("Command"), "5");
    EXPECT_EQ(client.command("VERSION").value("Protocol"), "3");

    sctest::writeFile(dir.file("system.txt"), "[appliance]\ngeneration=7\n");
    ApplianceEmulator refused(config);
    EXPECT_FALSE(refused.start(&error));
    EXPECT_NE(error.find("generation=7"), std::string::npos) << error;
}
