// An appliance that never ends a line or an answer, or sends it one byte a
// second: every exchange ends by its read time-out from its start (the login
// as a whole too), and a line or an answer past what it may hold ends the
// session at once.
#include "tests/protomgr/ProtomgrHarness.h"

#include <chrono>

using namespace protomgrtest;
using appliance::FaultKind;

namespace {

enum class Phase { Login, Session };

struct Case {
    const char* name;
    Phase phase;
    appliance::Fault fault;
    int timeOut; // seconds
    // The login's status, or the exchange's category (the session is then aborted).
    std::vector<int> ends;
};

constexpr int kTenMegabytes = 10 << 20;

} // namespace

TEST_P(SessionTest, AHostileApplianceIsLeftWithinTheTimeOut)
{
    using enum ConnectionStatus;
    // A login ends in a state, a command in a category: both as numbers.
    auto code = [](TConnectionStatus status) { return static_cast<int>(StatusIndex(status)); };
    auto number = [](TResponseCategory category) { return static_cast<int>(CategoryIndex(category)); };
    const Case cases[] = {
        { "endless body before the login", Phase::Login, { "AUTH {login} {nonce}", FaultKind::EndlessBody, 0 }, 2,
            { code(ReadTimeout) } },
        { "10 MB line before the login", Phase::Login, { "AUTH {login} {nonce}", FaultKind::Oversized, kTenMegabytes },
            2, { code(UnknownError) } },
        { "drip before the login", Phase::Login, { "AUTH {login} {nonce}", FaultKind::Drip, 1000 }, 2,
            { code(ReadTimeout) } },
        { "drip in the protected part of the login", Phase::Login, { "AUTH ReqLevel=*", FaultKind::Drip, 1000 }, 2,
            { code(ReadTimeout) } },
        // Whichever comes first: the time-out, or the most an answer may hold.
        { "endless body", Phase::Session, { "MONITOR STAT", FaultKind::EndlessBody, 0 }, 2,
            { number(Category::ReadTimeout), number(Category::ConnectionDropped) } },
        // A line past the longest one ends the session long before the time-out.
        { "10 MB line", Phase::Session, { "MONITOR STAT", FaultKind::Oversized, kTenMegabytes }, 60,
            { number(Category::ConnectionDropped) } },
        { "drip", Phase::Session, { "MONITOR STAT", FaultKind::Drip, 1000 }, 2, { number(Category::ReadTimeout) } },
    };
    StartAppliance();
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator->configure([&](appliance::Config& config) { config.faults = { c.fault }; });
        int ended = -1;
        auto start = std::chrono::steady_clock::now();
        if (c.phase == Phase::Login) {
            Setup(Key(key), c.timeOut);
            ended = code(library->StartSession(Key(key), "admin", "admin", 0x7));
        } else {
            ASSERT_EQ(Login(Key(key)), Connected);
            library->SetTimeOut(Key(key), 0, c.timeOut);
            std::string answer;
            TResponseCategory category = Category::Unknown;
            start = std::chrono::steady_clock::now();
            EXPECT_FALSE(library->SendCommand(Key(key), "MONITOR STAT", answer, category));
            ended = number(category);
            TSessionProperties properties;
            library->SessionProperties(Key(key), properties);
            EXPECT_TRUE(properties.Aborted);
        }
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_NE(std::find(c.ends.begin(), c.ends.end(), ended), c.ends.end()) << ended;
        // Well inside the longest time-out, with room for a loaded machine:
        // a session that waited for the whole answer would take far longer.
        EXPECT_LT(took, std::chrono::seconds(std::min(c.timeOut, 2) + 3));
        library->StopSession(Key(key));
        connections.back().reset(); // the emulator's side of it ends
        key = (key + 1) % 4;
    }
}
