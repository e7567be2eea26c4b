// The slot exports, called in the slot module library as a host calls them,
// against the stateful emulator at the oldest, a middle and the newest
// command version: the exact lines, the notified identifiers and the lists.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/rules/OSlot.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/StringList.h"
#include "compo/tests/TestApp.h"
#include "tests/support/Plugin.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using sessiontest::ApplianceSessionTest;
using TSlotList = bool (*)(TFirewallSession*, TSlotConfig*, uint8_t, uint8_t);
using TSlotUpload = bool (*)(TFirewallSession*, uint8_t, int32_t, const std::string*, const std::string*,
    const TStringList*, TModuleCallback, uint8_t, uint8_t);
using TSlotActivate = bool (*)(TFirewallSession*, uint8_t, int32_t, TModuleCallback, uint8_t);
using TSlotReactivate = bool (*)(TFirewallSession*, uint8_t, uint8_t);

// The library object is made on the first call and shared by all the tests, which look up each
// export by its name as a host does.
TestPlugin& Module()
{
    static TestPlugin module("slotsmod.so");
    return module;
}

// NAT slot 3 active; filter 1, global filter 2, URL 1. The NAT records 0 and
// 11 and the second record of slot 3 are not slots a list may hold.
constexpr const char* kSlots = R"(
[nat]
active=3
[nat 0]
name=zero
[nat 3]
name=Office
comment=day
lastmod=2026-01-02 10:11:12
line=[NAT]
[nat 3]
name=Again
[nat 11]
name=eleven
[filter]
active=1
[filter 1]
name=Default
[globalfilter 2]
name=Central
[url 1]
name=Web
)";

// Selects the export a table row calls, since each export has a signature of its own.
enum class Op { List, Upload, Activate, Reactivate };

// Runs the exports on a fresh emulated appliance. Open starts it and marks where the connection's
// own lines end; Sent gives back just what the test caused after that mark.
class SlotExportsTest : public ApplianceSessionTest {
protected:
    // The application is made before the session, whose answers arrive through the event loop. The
    // lines received so far are counted last, once the connection is up.
    void Open(int commandVersion)
    {
        TestApp();
        StartApplianceWithAreas(commandVersion, {{"slots.txt", kSlots}});
        first_ = Received().size();
    }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all = Received();
        return std::vector<std::string>(all.begin() + long(first_), all.end());
    }

    // Index in Received() of the first line that belongs to the test.
    size_t first_ = 0;
};

// All rows of one version run on the same appliance, so their order matters: an activation changes
// the state that later rows meet. The last row finds filter slot 1 active, as both the starting
// data and the third row leave it.
TEST_F(SlotExportsTest, EachExportSendsTheLinesOfTheVersion)
{
    // The three texts are the lines expected at command versions 1, 5 and 9. When an export sends
    // more than one line, they are joined with "|".
    struct Case {
        const char* what;
        Op op;
        uint8_t kind, scope;
        int32_t number;
        const char* v1;
        const char* v5;
        const char* v9;
    };
    // kind 0 NAT, 1 filter, 2 IPsec, 3 URL; scope 0 local, 1 global, 2 the default (local here).
    const Case cases[] = {
        {"activate NAT 3", Op::Activate, 0, 0, 3, "CONFIG SLOT ACTIVATE \"nat\" 3",
            "CONFIG SLOT ACTIVATE type=nat config=3", "CONFIG SLOT ACTIVATE type=nat slot=3"},
        {"activate global filter 2", Op::Activate, 1, 1, 2, "CONFIG SLOT ACTIVATE \"globalfilter\" 2",
            "CONFIG SLOT ACTIVATE type=globalfilter config=2", "CONFIG SLOT ACTIVATE type=filter global=1 slot=2"},
        {"activate filter 1, default scope", Op::Activate, 1, 2, 1, "CONFIG SLOT ACTIVATE \"filter\" 1",
            "CONFIG SLOT ACTIVATE type=filter config=1", "CONFIG SLOT ACTIVATE type=filter slot=1"},
        {"deactivate URL", Op::Activate, 3, 0, 0, "CONFIG SLOT ACTIVATE \"url\" 0",
            "CONFIG SLOT ACTIVATE type=url config=0", "CONFIG SLOT ACTIVATE type=url slot=0"},
        {"list URL", Op::List, 3, 0, 0, "CONFIG SLOT LIST url", "CONFIG SLOT LIST type=url",
            "CONFIG SLOT LIST type=url"},
        {"list global filter", Op::List, 1, 1, 0, "CONFIG SLOT LIST globalfilter",
            "CONFIG SLOT LIST type=globalfilter", "CONFIG SLOT LIST type=globalfilter"},
        {"upload IPsec 4", Op::Upload, 2, 0, 4, "CONFIG SLOT UPLOAD vpn 4 \"a b\"",
            "CONFIG SLOT UPLOAD type=vpn config=4 name=\"a b\" comment=\"c\"",
            "CONFIG SLOT UPLOAD type=vpn config=4 name=\"a b\" comment=\"c\""},
        {"reactivate filter", Op::Reactivate, 1, 0, 0, "CONFIG SLOT LIST filter|CONFIG SLOT ACTIVATE \"filter\" 1",
            "CONFIG SLOT LIST type=filter|CONFIG SLOT ACTIVATE type=filter config=1",
            "CONFIG SLOT LIST type=filter|CONFIG SLOT ACTIVATE type=filter slot=1"},
    };
    const std::string name = "a b", comment = "c";
    // The slot text itself does not show up in the expected lines; an upload is recognised by its
    // command line alone.
    const TStringList text = {"[IPSec]", "tunnel one"};
    for (int version : {1, 5, 9}) {
        Open(version);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", command version " + std::to_string(version));
            std::vector<int32_t> tags;
            // The handler writes into this pass's "tags" by reference, so the pass has to wait for
            // the answer before it ends.
            const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&,
                                              const std::string&, TResponseCategory) { tags.push_back(tag); };
            // Lines sent by earlier rows are counted here and cut off below, which leaves the
            // lines of this row alone.
            const size_t before = Sent().size();
            TSlotConfig config;
            switch (c.op) {
            case Op::List:
                EXPECT_TRUE(Module().Get<TSlotList>("SlotList")(session.get(), &config, c.kind, c.scope));
                break;
            case Op::Upload:
                // The false fills the byte that the export ignores.
                EXPECT_TRUE(Module().Get<TSlotUpload>("SlotUpload")(
                    session.get(), c.kind, c.number, &name, &comment, &text, &notify, false, c.scope));
                break;
            case Op::Activate:
                EXPECT_TRUE(
                    Module().Get<TSlotActivate>("SlotActivate")(session.get(), c.kind, c.number, &notify, c.scope));
                break;
            case Op::Reactivate:
                EXPECT_TRUE(Module().Get<TSlotReactivate>("SlotReactivate")(session.get(), c.kind, c.scope));
                break;
            }
            const std::string expected = version == 1 ? c.v1 : version == 5 ? c.v5 : c.v9;
            std::vector<std::string> lines = Sent();
            lines.erase(lines.begin(), lines.begin() + long(before));
            // Reactivation gives two lines, the list that finds the active number and then the
            // activation, so "LIST...|ACTIVATE..." also checks their order.
            std::string joined;
            for (const std::string& line : lines)
                joined += (joined.empty() ? "" : "|") + line;
            EXPECT_EQ(joined, expected);
            if (c.op == Op::Upload || c.op == Op::Activate) {
                // An upload or activation returns once it is queued, and its answer comes later
                // through the event loop. Listing and reactivation take no callback, so there is
                // nothing to wait for.
                ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !tags.empty(); }));
                // Comparing the whole vector also catches a second notification for the same
                // command.
                EXPECT_EQ(tags, std::vector<int32_t>{c.op == Op::Upload ? 28672 : 28673});
            }
        }
        // No row may have opened a message box.
        EXPECT_TRUE(ui.boxes.empty());
        // Ends this appliance by hand so that the next pass can open one of another version.
        TearDown();
    }
}

TEST_F(SlotExportsTest, AListHoldsOnlyValidSlots)
{
    for (int version : {1, 5, 9}) {
        SCOPED_TRACE(version);
        Open(version);
        TSlotConfig config;
        // The list starts with a slot the appliance does not have. Its absence from the expected
        // result shows that a successful listing replaces the old content instead of adding to it.
        config.AddSlot("stale", 7);
        ASSERT_TRUE(Module().Get<TSlotList>("SlotList")(session.get(), &config, 0, 0));
        EXPECT_EQ(config.ActiveSlot, 3);
        std::vector<std::pair<int32_t, std::string>> listed;
        for (int i = 0; i < config.Slots.Count(); ++i)
            listed.emplace_back(config.Slots.GetItem(i)->Number, config.Slots.GetItem(i)->Name);
        // Numbers 0 and 11 are no slots of the oldest form; the later forms
        // take every non-negative section. A second record of 3 never counts.
        const std::vector<std::pair<int32_t, std::string>> expected = version == 1
            ? std::vector<std::pair<int32_t, std::string>>{{3, "Office"}}
            : std::vector<std::pair<int32_t, std::string>>{{0, "zero"}, {3, "Office"}, {11, "eleven"}};
        EXPECT_EQ(listed, expected);
        TearDown();
    }
}

// Bad arguments are refused before a line goes out, while a bad kind in a listing or a missing
// active slot is found only after the list command. The two halves check Sent() separately for
// that reason.
TEST_F(SlotExportsTest, RefusedCallsSendNothing)
{
    Open(9);
    TSlotConfig config;
    config.AddSlot("kept", 2);
    // The quote in the name would end the quoted argument early and turn the rest into a second
    // config argument.
    const std::string name = "n\" config=1", comment;
    const TStringList text = {"x"};
    EXPECT_FALSE(Module().Get<TSlotUpload>("SlotUpload")(session.get(), 0, 1, &name, &comment, &text, nullptr, false, 0));
    // Scopes run from 0 to 2, so 3 is refused.
    EXPECT_FALSE(Module().Get<TSlotActivate>("SlotActivate")(session.get(), 1, 1, nullptr, 3));
    // Zero is accepted as "no active slot", but a negative number is not.
    EXPECT_FALSE(Module().Get<TSlotActivate>("SlotActivate")(session.get(), 0, -1, nullptr, 0));
    EXPECT_TRUE(Sent().empty());
    // A failed list leaves the list as it was; reactivation without an active slot sends no activation.
    EXPECT_FALSE(Module().Get<TSlotList>("SlotList")(session.get(), &config, 9, 0));
    // The slot added above is still there after the failed listing.
    EXPECT_EQ(config.Slots.Count(), 1);
    // The URL section of the data has no active entry, so the reactivation ends after its list
    // command.
    EXPECT_FALSE(Module().Get<TSlotReactivate>("SlotReactivate")(session.get(), 3, 0));
    // Kind 9 has no type word, which leaves the argument after "type=" empty. The second line is
    // the listing made by the reactivation, with no ACTIVATE after it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG SLOT LIST type=", "CONFIG SLOT LIST type=url"}));
}

// A slot's name and comment go out quoted, a weekly program as one word:
// hostile values are refused, naming the field, before anything is sent;
// blanks, "=" and "," in a name or comment go out quoted and read back whole.
TEST_F(SlotExportsTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // One value to be refused: the key that must open the message, and a function that sends the
    // value in that place with all other arguments valid.
    struct Field {
        const char* key; // named by the refusal
        // Returns what the command returned, so a refusal is false.
        std::function<bool(const std::string&)> send;
        int since = 1; // the oldest command version sends no comment
    };
    const TStringList text = { "[NAT]" };
    const std::string fine = "Office";
    const Field quoted[] = {
        { "name",
            [&](const std::string& v) {
                return Module().Get<TSlotUpload>("SlotUpload")(
                    session.get(), 0, 4, &v, &fine, &text, nullptr, false, 0);
            } },
        { "comment",
            [&](const std::string& v) {
                return Module().Get<TSlotUpload>("SlotUpload")(
                    session.get(), 0, 4, &fine, &v, &text, nullptr, false, 0);
            },
            2 },
    };
    // No slot export sends a weekly program, so this value goes through the command builder
    // directly.
    const Field words[] = {
        { "schedule",
            [&](const std::string& v) {
                TSlotCmd command(session.get(), kScopeLocal);
                return command.AddProgram(TSlotKind::Nat, 3, kScopeDefault, v);
            } },
    };
    // The explicit length 3 keeps the NUL inside the string; built from the bare literal, it would
    // end after "a".
    const std::string inQuoted[] = { "a\tb", "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
    // A word is not quoted, so blanks and "=", which a name may hold, are refused here, and so is
    // an empty value.
    const std::string inWords[]
        = { "", ";08:00 ;;;;;", "a\tb", "a=b", "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
    for (int version : { 1, 9 }) {
        Open(version);
        // The failed ASSERT_EQ leaves only this lambda, so the remaining values are still tried.
        auto refused = [&](const Field& field, const std::string& value) {
            SCOPED_TRACE(std::string(field.key) + " <" + value + ">, command version " + std::to_string(version));
            const size_t before = Sent().size();
            // Cleared for each value, so that the count of 1 below speaks of this refusal alone.
            ui.messages.clear();
            EXPECT_FALSE(field.send(value));
            EXPECT_EQ(Sent().size(), before); // nothing went out
            ASSERT_EQ(ui.messages.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the key, as in "name: ".
            EXPECT_EQ(ui.messages[0].text.rfind(std::string(field.key) + ": ", 0), 0u) << ui.messages[0].text;
        };
        // The comment starts at version 2, so it is tried at 9 but skipped at 1, where it is never
        // sent and has nothing to refuse.
        for (const Field& field : quoted)
            for (const std::string& value : inQuoted)
                if (version >= field.since)
                    refused(field, value);
        for (const Field& field : words)
            for (const std::string& value : inWords)
                refused(field, value);
        TearDown();
    }

    Open(9);
    const std::string name = "night, shift=2", comment = "a b, c=d";
    std::vector<int32_t> tags;
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                      TResponseCategory) { tags.push_back(tag); };
    ASSERT_TRUE(
        Module().Get<TSlotUpload>("SlotUpload")(session.get(), 0, 4, &name, &comment, &text, &notify, false, 0));
    // The upload must have been answered before the listing below can be expected to show slot 4.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !tags.empty(); }));
    EXPECT_EQ(Sent().back(), "CONFIG SLOT UPLOAD type=nat config=4 name=\"night, shift=2\" comment=\"a b, c=d\"");
    TSlotConfig config;
    ASSERT_TRUE(Module().Get<TSlotList>("SlotList")(session.get(), &config, 0, 0));
    // The appliance data has no NAT slot 4 at the start, so finding it proves that the upload
    // created it.
    const TSlot* slot = config.FindSlot(4);
    ASSERT_NE(slot, nullptr);
    // Equality with the values first given shows that commas, blanks and "=" survive both the
    // sending and the parsing of the list.
    EXPECT_EQ(slot->Name, name);
    EXPECT_EQ(slot->Comment, comment);
}

} // namespace
