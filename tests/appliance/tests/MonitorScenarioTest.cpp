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
    EXPECT_FALSE(scenario.answer("monitor nosuchview"));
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

namespace {

// The value of key in a key=value line, empty when missing.
std::string valueOf(const std::string& line, const std::string& key)
{
    const std::string start = key + "=";
    size_t at = line.rfind(start, 0) == 0 ? 0 : line.find(" " + start);
    if (at == std::string::npos)
        return {};
    at += line.compare(at, 1, " ") == 0 ? start.size() + 1 : start.size();
    return line.substr(at, line.find(' ', at) - at);
}

std::vector<std::string> bodyOf(const AnswerLines& answer)
{
    // Opening status line, the body, "." and the closing status line.
    return std::vector<std::string>(answer.begin() + 1, answer.end() - 2);
}

} // namespace

TEST(MonitorScenario, InterfaceCountersMoveWithEveryQuery)
{
    MonitorScenario scenario(3, 1);
    const std::optional<AnswerLines> first = scenario.answer("monitor interface");
    const std::optional<AnswerLines> second = scenario.answer("MONITOR INTERFACE");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(bodyOf(*first), scenario.interfaceLines(0));
    EXPECT_EQ(bodyOf(*second), scenario.interfaceLines(1));
    const std::vector<std::string> before = bodyOf(*first);
    const std::vector<std::string> after = bodyOf(*second);
    ASSERT_EQ(before.size(), scenario.interfaces().size());
    EXPECT_EQ(valueOf(before[0], "name"), "out,eth0");
    EXPECT_EQ(valueOf(before[0], "color"), "ff0000");
    EXPECT_EQ(valueOf(before[4], "addr"), "0.0.0.0/0.0.0.0");
    for (size_t i = 0; i + 1 < before.size(); ++i) {
        SCOPED_TRACE(before[i]);
        EXPECT_NE(valueOf(before[i], "throughput"), valueOf(after[i], "throughput"));
        // Byte counts only grow.
        const std::string bytes = valueOf(before[i], "byte");
        const std::string later = valueOf(after[i], "byte");
        EXPECT_LT(std::stoull(bytes.substr(0, bytes.find(','))), std::stoull(later.substr(0, later.find(','))));
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 3);
        const std::string packets = valueOf(before[i], "packet");
        EXPECT_EQ(std::count(packets.begin(), packets.end(), ','), 5);
        EXPECT_FALSE(valueOf(before[i], "tcpconncount").empty());
    }
    const std::optional<AnswerLines> modem = scenario.answer("monitor gprs");
    ASSERT_TRUE(modem);
    EXPECT_EQ(bodyOf(*modem), std::vector<std::string>({"[Modem]", "Operator=TestNet", "SignalQuality=4"}));
}

TEST(MonitorScenario, RefusesACommandWhileAsked)
{
    MonitorScenario scenario(3, 2);
    scenario.refuse("monitor gprs", true);
    const std::optional<AnswerLines> refused = scenario.answer("MONITOR GPRS");
    ASSERT_TRUE(refused);
    ASSERT_EQ(refused->size(), 1u);
    EXPECT_EQ(std::atoi(refused->front().c_str()), 200);
    EXPECT_EQ(std::atoi(scenario.answer("monitor user")->front().c_str()), 101);
    scenario.refuse("monitor gprs", false);
    EXPECT_EQ(std::atoi(scenario.answer("monitor gprs")->front().c_str()), 101);
}
