// The modification right between two sessions of the session layer on one
// emulated appliance: one holds it, the other is refused until it takes it
// over, and the first learns that it lost it.

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"

namespace {

using sessiontest::ApplianceSessionTest;

// Bit 0 of the session level. The tests read it by mask because a login may hold other bits
// without it.
constexpr uint32_t kModify = 1u << 0;

class ModifyRightTest : public ApplianceSessionTest {
protected:
    // Two logins of the same user on one appliance. The order matters: the harness's session
    // connects first and takes the right, so other has to do without it.
    void SetUp() override
    {
        StartStatefulAppliance(9);
        other = NewSession("admin", "admin");
        ASSERT_TRUE(other->Connect()) << Trace();
    }
    // The second session goes before the base class takes down the appliance and the harness's own
    // session.
    void TearDown() override
    {
        other.reset();
        ApplianceSessionTest::TearDown();
    }

    static bool CreateHost(TFirewallSession& s, const std::string& name)
    {
        return s.ExecuteCommand("CONFIG OBJECT HOST NEW name=\"" + name + "\" ip=10.0.0.9", nullptr);
    }

    std::unique_ptr<TFirewallSession> other;
};

TEST_F(ModifyRightTest, OneSessionHoldsItAndAnotherTakesItOver)
{
    EXPECT_TRUE(session->GetSessionLevel() & kModify) << "the first login gets the right";
    EXPECT_FALSE(other->GetSessionLevel() & kModify) << "the second login gets its other rights";
    EXPECT_TRUE(other->GetSessionLevel() & ~kModify);
    EXPECT_FALSE(CreateHost(*other, "second")) << "a change needs the right";

    // Without the force argument the request fails while another session holds the right, and
    // nobody is asked.
    EXPECT_FALSE(other->RequestPrivilege(true, false, false)) << "plain MODIFY is refused while the first holds it";
    // With a no from the user, EnsureModifyPrivilege asks its one question and leaves the right
    // where it is.
    ui.confirmAnswer = false;
    EXPECT_FALSE(other->EnsureModifyPrivilege(true));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, GlobalTranslationContainer().GetMessage(1779));

    // With a yes the same call sends the forced form, which takes the right from the first session
    // without its consent.
    ui.confirmAnswer = true;
    EXPECT_TRUE(other->EnsureModifyPrivilege(true)) << Trace();
    EXPECT_EQ(Received().back(), "MODIFY on force");
    EXPECT_TRUE(other->GetSessionLevel() & kModify);
    EXPECT_TRUE(CreateHost(*other, "second"));

    EXPECT_FALSE(CreateHost(*session, "first")) << "the former holder's next command is refused";
    EXPECT_FALSE(CreateHost(*session, "first")) << "and it goes on without the right";
    EXPECT_TRUE(session->ExecuteCommand("NOP", nullptr));

    // Given back, the right goes to whoever asks for it first.
    EXPECT_TRUE(other->RequestPrivilege(false, false, false));
    EXPECT_TRUE(session->RequestPrivilege(true, false, false)) << Trace();
    EXPECT_TRUE(CreateHost(*session, "first"));
}

TEST_F(ModifyRightTest, AnEndedSessionGivesTheRightBack)
{
    session.reset();
    // The appliance may notice the end of the first session a little later, so the request is
    // repeated until it is granted.
    EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return other->RequestPrivilege(true, false, false); })) << Trace();
    EXPECT_TRUE(CreateHost(*other, "second"));
}

} // namespace
