// Rule slots through the session layer's slot commands against an emulated
// appliance that keeps them: uploaded texts come back, the active slot and
// removals are listed again, in the forms of several command versions.

#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

namespace {

using sessiontest::ApplianceSessionTest;

// The parameter is the command version the emulated appliance speaks. GoogleTest builds a new
// fixture for each test and parameter, so every run starts from an appliance of its own and no
// slot written by one test reaches another.
class SlotStoreTest : public ApplianceSessionTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { StartStatefulAppliance(GetParam()); }

    // A type other than "nat" is listed as Filter. The check is an EXPECT because ASSERT macros
    // cannot be used in a function that returns a value; after a failed listing the caller still
    // gets the config as ListSlots left it.
    TSlotConfig List(TSlotCmd& cmd, const std::string& type)
    {
        TSlotConfig config;
        EXPECT_TRUE(cmd.ListSlots(config, type == "nat" ? TSlotKind::Nat : TSlotKind::Filter, kScopeLocal)) << Trace();
        return config;
    }
};

TEST_P(SlotStoreTest, UploadedSlotsAreListedDownloadedActivatedAndRemoved)
{
    TSlotCmd cmd(session.get(), kScopeLocal);
    TSlotConfig before = List(cmd, "filter");
    EXPECT_EQ(before.ActiveSlot, 1);
    ASSERT_NE(before.FindSlot(1), nullptr);
    EXPECT_EQ(before.FindSlot(1)->Name, "Default");

    // The doubled blank and the trailing comment in the second line show that the text comes back
    // character for character and not as rules parsed and written anew.
    const TStringList text = {"[Filter]", "pass from lan to any port http  # web", "block from any to any"};
    ASSERT_TRUE(cmd.UploadSlot("filter", 2, "Web only", "office hours", &text, false)) << Trace();
    TStringList back;
    ASSERT_TRUE(cmd.DownloadSlot("filter", 2, back)) << Trace();
    EXPECT_EQ(back.Lines(), text.Lines());
    ASSERT_TRUE(cmd.ActivateSlot("filter", 2)) << Trace();

    TSlotConfig after = List(cmd, "filter");
    EXPECT_EQ(after.ActiveSlot, 2);
    ASSERT_NE(after.FindSlot(2), nullptr);
    EXPECT_EQ(after.FindSlot(2)->Name, "Web only");
    // Version 1 is left out of the comment check; its name check above still applies.
    if (GetParam() > 1) {
        EXPECT_EQ(after.FindSlot(2)->Comment, "office hours");
    }
    EXPECT_EQ(List(cmd, "nat").FindSlot(2), nullptr) << "slots are kept per type";

    // Slot 1 was active at the start. It is removed only after slot 2 took over, so this does not
    // test removing the active slot.
    ASSERT_TRUE(cmd.RemoveSlot("filter", 1)) << Trace();
    EXPECT_EQ(List(cmd, "filter").FindSlot(1), nullptr);
    // The calls from here on are meant to fail, so the session's error messages are switched off
    // first.
    session->DisableErrorMessages();
    EXPECT_FALSE(cmd.DownloadSlot("filter", 1, back)) << "a removed slot has no text";
    EXPECT_FALSE(cmd.ActivateSlot("filter", 7)) << "nor has a slot never written";
    // The refused activation of slot 7 must leave slot 2 active.
    EXPECT_EQ(List(cmd, "filter").ActiveSlot, 2);
}

TEST_P(SlotStoreTest, WeeklyProgramsAreKeptPerTypeAndSlot)
{
    TSlotCmd cmd(session.get(), kScopeLocal);
    // Keeps only the answer's lines that hold a semicolon, so other lines cannot shift the
    // positions. The index in the returned vector can then be compared with the slot number.
    const auto programs = [&](TSlotKind kind) {
        TStringList answer;
        EXPECT_TRUE(cmd.ListPrograms(kind, kScopeLocal, answer)) << Trace();
        std::vector<std::string> lines;
        for (const std::string& line : answer.Lines())
            if (line.find(';') != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    // One line for each slot from 0 to 10. Six semicolons separate seven empty fields, which is
    // how a slot without a program is listed.
    std::vector<std::string> empty(11, ";;;;;;");
    EXPECT_EQ(programs(TSlotKind::Filter), empty);
    // Slot 2 is written before slot 0, so the expected list also proves that the lines are ordered
    // by slot and not by the time they were added.
    ASSERT_TRUE(cmd.AddProgram(TSlotKind::Filter, 2, kScopeLocal, ";08:30;;;;;")) << Trace();
    ASSERT_TRUE(cmd.AddProgram(TSlotKind::Filter, 0, kScopeLocal, "18:00,23:59;18:00;;;;;")) << Trace();
    ASSERT_TRUE(cmd.ActivatePrograms()) << Trace();
    std::vector<std::string> expected = empty;
    expected[0] = "18:00,23:59;18:00;;;;;";
    expected[2] = ";08:30;;;;;";
    EXPECT_EQ(programs(TSlotKind::Filter), expected);
    EXPECT_EQ(programs(TSlotKind::Nat), empty) << "programs are kept per type";
    // The listing below must show the slot empty again without another ActivatePrograms call.
    ASSERT_TRUE(cmd.ClearPrograms(TSlotKind::Filter, 2, kScopeLocal)) << Trace();
    expected[2] = ";;;;;;";
    EXPECT_EQ(programs(TSlotKind::Filter), expected);

    session->DisableErrorMessages();
    EXPECT_FALSE(cmd.AddProgram(TSlotKind::Filter, 3, kScopeLocal, "25:00;;;;;;")) << "no such hour";
    EXPECT_FALSE(cmd.AddProgram(TSlotKind::Filter, 11, kScopeLocal, ";;;;;;")) << "slots run from 0 to 10";
    if (GetParam() == 1)
        return; // the state switch came with later versions
    // Starts as true, so the false expected below can only come from the appliance's answer.
    bool state = true;
    ASSERT_TRUE(cmd.GetProgramState(TSlotKind::Nat, kScopeLocal, state)) << Trace();
    EXPECT_FALSE(state);
    ASSERT_TRUE(cmd.SetProgramState(true, TSlotKind::Nat, kScopeLocal)) << Trace();
    ASSERT_TRUE(cmd.GetProgramState(TSlotKind::Nat, kScopeLocal, state)) << Trace();
    EXPECT_TRUE(state);
}

// The version becomes part of the test name, as in version9, so a failing run names the command
// version it used.
INSTANTIATE_TEST_SUITE_P(CommandVersions, SlotStoreTest, ::testing::Values(9, 5, 1),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

} // namespace
