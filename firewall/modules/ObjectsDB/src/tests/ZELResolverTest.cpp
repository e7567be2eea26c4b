// The resolver thread: names and addresses looked up off the user-interface
// thread, answers delivered on it in the order queued, failures with the
// error number, and nothing delivered once the resolver is gone.

#include "firewall/modules/ObjectsDB/src/ZELResolver.h"
#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Copies of one callback's arguments, with the thread noted inside the callback itself, since it
// could not be told afterwards.
struct TAnswerSeen {
    std::string query, answer;
    bool success;
    bool mainThread;
};

TEST(ZELResolverTest, AnswersArriveOnTheMainThreadInTheOrderQueued)
{
    TZELResolver resolver;
    std::vector<TAnswerSeen> names, addresses;
    resolver.SetOnNameResolved([&](const std::string& q, const std::string& a, bool ok) {
        names.push_back({q, a, ok, IsMainThread()});
    });
    resolver.SetOnAddressResolved([&](const std::string& q, const std::string& a, bool ok) {
        addresses.push_back({q, a, ok, IsMainThread()});
    });
    // The failing name stands between two good ones, so an answer that is lost or overtakes
    // another shows up as a wrong query at its index.
    resolver.ResolveName("localhost");
    resolver.ResolveName("no-such-host.invalid");
    resolver.ResolveName("localhost");
    // Addresses are collected apart from names, so the test fixes the order within each kind but
    // not between the two.
    resolver.ResolveAddress("127.0.0.1");
    resolver.ResolveAddress("not an address");
    // The assertion ends the test when answers are missing, before names[2] and addresses[1] are
    // indexed below.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return names.size() == 3 && addresses.size() == 2; }));

    struct Case {
        const TAnswerSeen& seen;
        const char* query;
        bool success;
        const char* answer; // a pattern
    };
    // A good answer is matched as an address or a name; a failed one must be a number, " : " and
    // some text.
    const Case cases[] = {
        {names[0], "localhost", true, "^127\\.0\\.0\\.1$"},
        {names[1], "no-such-host.invalid", false, "^-?[0-9]+ : .+"},
        {names[2], "localhost", true, "^127\\.0\\.0\\.1$"},
        {addresses[0], "127.0.0.1", true, "^localhost"},
        {addresses[1], "not an address", false, "^-?[0-9]+ : .+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.seen.query, c.query);
        EXPECT_EQ(c.seen.success, c.success);
        EXPECT_TRUE(QString::fromStdString(c.seen.answer).contains(QRegularExpression(c.answer))) << c.seen.answer;
        EXPECT_TRUE(c.seen.mainThread);
    }
}

TEST(ZELResolverTest, NothingReachesTheWindowOnceTheResolverIsGone)
{
    int delivered = 0;
    {
        TZELResolver resolver;
        resolver.SetOnNameResolved([&](const std::string&, const std::string&, bool) { ++delivered; });
        resolver.ResolveName("localhost");
    } // gone at once, whatever the lookup is doing
    // The events have to run here, because an answer still queued for this thread would otherwise
    // have no chance to raise the count.
    sessiontest::RunEvents(200);
    EXPECT_EQ(delivered, 0);
}

} // namespace
