#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"

#include <gtest/gtest.h>

#include <set>

using namespace appliance;
using emutest::Answer;
using emutest::MiniClient;

namespace {

std::vector<std::string> linesOf(const MonitorScenario& scenario)
{
    std::vector<std::string> lines;
    for (const ScenarioUser& user : scenario.users())
        lines.push_back(user.line());
    return lines;
}

} // namespace

TEST(MonitorScenario, TheSeedAndSizeMakeTheUsers)
{
    const MonitorScenario scenario(7, 45);
    const std::vector<ScenarioUser> users = scenario.users();
    ASSERT_EQ(users.size(), 45u);
    EXPECT_EQ(linesOf(MonitorScenario(7, 45)), linesOf(scenario));
    EXPECT_NE(linesOf(MonitorScenario(8, 45)), linesOf(scenario));
    // The names do not depend on the seed and never repeat.
    EXPECT_EQ(users.front().name, "alice");
    EXPECT_EQ(MonitorScenario(8, 1).users().front().name, "alice");
    std::set<std::string> names;
    std::set<std::string> addresses;
    for (const ScenarioUser& user : users) {
        names.insert(user.name);
        addresses.insert(user.address);
    }
    EXPECT_EQ(names.size(), users.size());
    EXPECT_LT(addresses.size(), users.size());   // some users share an address
    EXPECT_EQ(users.front().line().rfind("name=alice group=", 0), 0u);
    EXPECT_TRUE(MonitorScenario(1, 0).users().empty());
}

TEST(MonitorScenario, AnswersTheUsersAndRemovesAFlushedOne)
{
    MonitorScenario scenario(3, 4);
    const std::vector<std::string> before = linesOf(scenario);
    const std::optional<AnswerLines> listed = scenario.answer("MONITOR USER");
    ASSERT_TRUE(listed);
    AnswerLines expected = withBody(101, "Begin", before);
    EXPECT_EQ(*listed, expected);

    struct Case {
        const char* line;
        int status;
        size_t usersAfter;
    };
    const Case cases[] = {
        {"monitor flush user \"bob\"", 100, 3},
        {"monitor flush user \"bob\"", 200, 3},     // gone already
        {"MONITOR FLUSH USER carol", 100, 2},       // a bare name too
        {"monitor flush user \"nobody\"", 200, 2},
        {"monitor flush user \"\"", 200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<AnswerLines> answer = scenario.answer(c.line);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 1u);
        EXPECT_EQ(std::atoi(answer->front().c_str()), c.status);
        EXPECT_EQ(scenario.users().size(), c.usersAfter);
    }
    EXPECT_EQ(scenario.users().front().name, "alice");
    EXPECT_FALSE(scenario.answer("monitor host"));
    EXPECT_FALSE(scenario.answer("monitor users"));
}

// The scenario answers in place of the fixtures, for every connection of the
// emulator; without it the fixture answers.
TEST(MonitorScenario, ServesTheConnectionsOfItsEmulator)
{
    for (int size : {0, 30}) {
        SCOPED_TRACE(size);
        Config config;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        config.users = {User("admin", "secret")};
        config.monitorSize = size;
        config.monitorSeed = 11;
        ApplianceEmulator emulator(config);
        std::string error;
        ASSERT_TRUE(emulator.start(&error)) << error;
        emulator.ca().trustInProcess();
        const auto logIn = [&](MiniClient& client) {
            ASSERT_TRUE(client.connect(emulator.port()));
            ASSERT_EQ(client.login("admin", "secret").failedStep, 0);
            ASSERT_TRUE(client.startStream(4, false));
            ASSERT_EQ(client.command("AUTH ReqLevel=modify,base").number(), 101);
        };
        MiniClient first;
        logIn(first);
        const Answer users = first.command("monitor user");
        EXPECT_EQ(users.number(), 101);
        if (size == 0) {
            ASSERT_EQ(users.body.size(), 2u);
            EXPECT_EQ(users.body[0].rfind("name=alice group=staff addr=10.0.0.5", 0), 0u);
            continue;
        }
        EXPECT_EQ(users.body, linesOf(MonitorScenario(11, size)));
        EXPECT_EQ(first.command("monitor flush user \"alice\"").number(), 100);
        MiniClient second;
        logIn(second);
        const Answer after = second.command("MONITOR USER");
        ASSERT_EQ(after.body.size(), size_t(size - 1));
        EXPECT_EQ(after.body.front().rfind("name=bob ", 0), 0u);
    }
    fw_libcrypto_free();
}
