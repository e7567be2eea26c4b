// Binding module libraries from the program folder: loading once, the
// arguments of InitModule, the wrappers' preparations, and the ends of the
// program when a library or an export is missing.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The one library stands in for all the bindings of the table, copied under a different file name
// for each; its lines begin with the name of the copy, which is how the tests tell the modules
// apart.
constexpr const char* kFull = "modbind_FakeFull.so";

// Binding is the name the host prints before the library is loaded, File the name of the copy in
// the temporary folder. The two flags are the values InitModule must report as objectsdb= and
// table=.
struct ModuleCase {
    const char* Binding;
    const char* File;
    bool LoadObjectsDB;
    bool MessageTable;
};
// The order of the rows counts: the "all" scenario binds in this order and the lines are compared
// one by one, so a new row must stand where the scenario binds it.
const ModuleCase modules[] = {
    { "IObjectsDB", "objectsmod.so", false, true },
    { "IFilter", "filtermod.so", true, true },
    { "INat", "natmod.so", true, true },
    { "IUrl", "urlmod.so", true, true },
    { "ISlots", "slotsmod.so", true, true },
    { "IQos", "qosmod.so", true, true },
    { "IZEL", "zelmod.so", false, true },
    { "INetwork", "networkmod.so", false, true },
    { "IRoute", "routemod.so", false, true },
    { "IDHCP", "dhcpmod.so", true, true },
    { "IDNS", "dnsmod.so", true, true },
    { "INTP", "ntpmod.so", true, true },
    { "Isnmp", "snmpmod.so", true, true },
    { "IMailSetup", "mailsetupmod.so", true, true },
    { "ILog", "logmod.so", true, true },
    { "IVpn", "vpnmod.so", true, true },
    { "IXvpn", "sslvpnmod.so", true, false },
    { "IPKI", "pkimod.so", true, false },
    { "IAuth", "authmod.so", true, false },
    { "ILdap", "ldapmod.so", true, true },
    { "IProxy", "proxymod.so", true, true },
    { "IAntivirus", "antivirusmod.so", true, true },
    { "IAntispam", "antispammod.so", true, true },
    { "IPVM", "vulnmod.so", true, true },
    { "ISystem", "systemmod.so", false, true },
    { "IHA", "hamod.so", false, true },
    { "IMaintce", "maintmod.so", false, true },
    { "IUpdate", "firmwaremod.so", false, true },
    { "IDongle", "usbkeymod.so", true, true },
    { "IW3Update", "webupdatemod.so", false, true },
    { "IAutoUpdate", "autoupdatemod.so", true, false },
};

// The file name is the key, so two rows with the same File would end up as a single copy.
std::map<std::string, std::string> AllFull()
{
    std::map<std::string, std::string> files;
    for (const ModuleCase& module : modules)
        files[module.File] = kFull;
    return files;
}

} // namespace

// The exact match is what proves "once": a second load would add another InitModule line. One row
// gives two lines, for IXvpn "host IXvpn" and then "sslvpnmod.so InitModule objectsdb=1 table=0
// repository=1 application=1 flags=00 screen=1".
TEST(ModuleBindingTest, EveryBindingLoadsOnceAndInitialisesItsModuleOnce)
{
    const THostResult result = RunHost("all", AllFull());
    ASSERT_EQ(result.ExitCode, 0);
    std::vector<std::string> expected;
    for (const ModuleCase& module : modules) {
        expected.push_back(std::string("host ") + module.Binding);
        expected.push_back(std::string(module.File) + " InitModule objectsdb=" + (module.LoadObjectsDB ? "1" : "0")
            + " table=" + (module.MessageTable ? "1" : "0") + " repository=1 application=1 flags=00 screen=1");
    }
    // The hour-glass loaders of objectsmod, networkmod and routemod put the cursor back.
    std::vector<std::string> lines;
    // Cursor lines come from three of the loaders only and would break the pattern of two lines a
    // row, so they are left out here and counted on their own below.
    for (const std::string& line : result.Lines)
        if (!line.starts_with("host cursor"))
            lines.push_back(line);
    EXPECT_THAT(lines, ElementsAreArray(expected));
    // Three loaders with two lines each, hour-glass and default: 3 * 2 = 6.
    EXPECT_EQ(LinesOf(result, "host cursor").size(), 6u);
}

// The whole output is compared, host and module lines together, because the order between them is
// the point: cursor, control and wait form before the export, then wait form, control and cursor
// after it. InitModule appears once, inside the first prepared call, since the library is bound at
// its first use and the later calls find it bound.
TEST(ModuleBindingTest, ObjectDBEditorPreparesTheCallAndUndoesItInReverse)
{
    const THostResult result = RunHost("objectsdb", { { "objectsmod.so", kFull } });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(result.Lines,
        ElementsAre("host cursor hourglass", "host control bObjects enabled=0", "host wait show",
            // the loader notes the hour-glass and leaves it
            "objectsmod.so InitModule objectsdb=0 table=1 repository=1 application=1 flags=00 screen=1",
            "objectsmod.so ObjectDBEditor session=1", "host wait hide force=1", "host control bObjects enabled=1",
            "host cursor default", "host editor=1",
            // no control: nothing is disabled, the wait form still shows
            "host cursor hourglass", "host wait show", "objectsmod.so ObjectDBEditor session=1",
            "host wait hide force=1", "host cursor default", "host editor=1",
            // the calendars touch only the control
            "host control bObjects enabled=0", "objectsmod.so ConfigCalendars", "host control bObjects enabled=1",
            // the fake's Cancel (2) is no success
            "host calendars=1", "objectsmod.so ObjectEditV5 options=1,1 pages=12", "host edit=0",
            "objectsmod.so DecodeObjectsV5", "host decode=1",
            // the session's own end
            "host wait hide force=1"));
}

// Exit code 0 sets an optional export apart from a required one, whose absence ends the program
// with 20. The library itself is loaded, as GetSlotHandler still answers 1.
TEST(ModuleBindingTest, AbsentOptionalExportsLeaveTheirWrappersFalse)
{
    const THostResult result = RunHost("optional", { { "urlmod.so", kFull } });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(LinesOf(result, "host "),
        ElementsAre(
            "host ManageUrlRules=0", "host UrlGroupSetBaseInfos=0", "host GetSlotHandler=1 kind=3 URL slot selection"));
}

// The same fake stands behind both modules, so the different ends come from the wrappers: for the
// filter a missing procedure gives the result 0 and the program goes on, for NAT it is an error
// that ends the program with 20.
TEST(ModuleBindingTest, SlotHandlersLookUpTheirProceduresAsTheirModuleSays)
{
    // A filter or NAT module without EditSlot and DeactivationAllowed.
    const std::map<std::string, std::string> files = { { "filtermod.so", "modbind_FakeShared.so" },
        { "natmod.so", "modbind_FakeShared.so" }, { "objectsmod.so", kFull } };
    const THostResult filter = RunHost("filterslot", files);
    EXPECT_EQ(filter.ExitCode, 0);
    EXPECT_THAT(
        LinesOf(filter, "host GetSlotHandler"), ElementsAre("host GetSlotHandler=0 kind=1 Filter slot selection"));

    const THostResult nat = RunHost("natslot", files);
    EXPECT_EQ(nat.ExitCode, 20);
    EXPECT_THAT(LinesOf(nat, "host message"),
        ElementsAre("host message kind=0 alignment=2 Failed to map \"natmod.so.EditSlot\" procedure!"));
    // The program ends inside the call, before the host can print a result.
    EXPECT_TRUE(LinesOf(nat, "host GetSlotHandler").empty());
}

// Exit code and kind tell the two ends apart: 10 with kind=1 when the library cannot be loaded, 20
// with kind=0 when it loads but lacks an export.
TEST(ModuleBindingTest, MissingLibraryOrExportEndsTheProgram)
{
    // In Message, %1 stands for the temporary folder, whose name is only known at run time.
    // Modules must hold at least one entry, because the trace in the loop reads the first.
    struct Case {
        const char* Scenario;
        std::map<std::string, std::string> Modules;
        int ExitCode;
        std::string Message;
    };
    const Case cases[] = {
        { "system", { { "hamod.so", kFull } }, 10,
            "host message kind=1 alignment=2 Error loading module \"%1/systemmod.so\"!" },
        { "objects", { { "objectsmod.so", "modbind_FakeInitOnly.so" } }, 20,
            "host message kind=0 alignment=2 Failed to map \"objectsmod.so.ObjectSelect\" procedure!" },
        // not a shared library at all
        { "objects", { { "objectsmod.so", "modbind_host" } }, 10,
            "host message kind=1 alignment=2 Error loading module \"%1/objectsmod.so\"!" },
    };
    for (const Case& c : cases) {
        // Two cases share the scenario "objects", so the fake's name is added to tell them apart
        // in a failure.
        SCOPED_TRACE(c.Scenario + std::string(" ") + c.Modules.begin()->second);
        const THostResult result = RunHost(c.Scenario, c.Modules);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        const auto messages = LinesOf(result, "host message");
        // Asserted because messages[0] is read next; a failure returns from the test, and the
        // cases after it do not run.
        ASSERT_EQ(messages.size(), 1u);
        // The text is compared in two pieces around the placeholder: for systemmod.so the line
        // must start with all that precedes %1 and end with /systemmod.so"!, where folder + 2
        // skips the two characters of %1. The folder name between them is not compared.
        const std::string::size_type folder = c.Message.find("%1");
        if (folder == std::string::npos) {
            EXPECT_EQ(messages[0], c.Message);
        } else {
            EXPECT_TRUE(messages[0].starts_with(c.Message.substr(0, folder))) << messages[0];
            EXPECT_TRUE(messages[0].ends_with(c.Message.substr(folder + 2))) << messages[0];
        }
        // Exports are looked up before the module is started, so an objectsmod.so that lacks
        // ObjectSelect must not have had its InitModule called.
        EXPECT_TRUE(LinesOf(result, "objectsmod.so InitModule").empty());
    }
}

// A missing library does not end the program here as systemmod.so does above: the wrappers answer
// 0 and ManageFilterRules still returns 1. ZELProfileList is called twice and fails twice, yet the
// error is shown for the first call only.
TEST(ModuleBindingTest, ALibraryMissingBehindAModuleTurnsItsFeatureOffOnce)
{
    // No zelmod.so and no qosmod.so beside the program: the filter module goes on without them.
    const THostResult result = RunHost("neighbours",
        { { "filtermod.so", "modbind_FakeNeighbours.so" }, { "objectsmod.so", kFull } });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(LinesOf(result, "filtermod.so "),
        ElementsAre("filtermod.so ZELProfileList=0", "filtermod.so ZELProfileList=0",
            "filtermod.so LoadQosConfiguration=0"));
    // The messages come in the order of the calls; a third would mean that the second
    // ZELProfileList reported zelmod.so again.
    const auto messages = LinesOf(result, "host message");
    ASSERT_EQ(messages.size(), 2u) << "each library's error once";
    EXPECT_TRUE(messages[0].ends_with("/zelmod.so\"!")) << messages[0];
    EXPECT_TRUE(messages[1].ends_with("/qosmod.so\"!")) << messages[1];
    EXPECT_THAT(LinesOf(result, "host ManageFilterRules"), ElementsAre("host ManageFilterRules=1"));
}

// The section names hold a comment, an empty line, a line of blanks and an indented comment before
// the one entry, so "area=Filter area" also shows that the reader gets past them. The single
// hour-glass pair agrees with the single InitModule line: natmod does not load objectsmod again.
TEST(ModuleBindingTest, SharedInitModuleAdoptsTheHostAndBindsObjectsmodOnce)
{
    const THostResult result = RunHost("shared",
        { { "filtermod.so", "modbind_FakeShared.so" }, { "natmod.so", "modbind_FakeShared.so" },
            { "objectsmod.so", kFull } },
        "# areas\n\n   \n  # indented comment\n0A1=Filter area\n");
    ASSERT_EQ(result.ExitCode, 0);
    // Bound by filtermod's InitModule with the flags it received; natmod finds it bound.
    EXPECT_THAT(LinesOf(result, "objectsmod.so"),
        ElementsAre("objectsmod.so InitModule objectsdb=0 table=1 repository=1 application=1 flags=10 screen=1"));
    EXPECT_THAT(LinesOf(result, "host "),
        ElementsAre("host cursor hourglass", "host cursor default", "host holder=1", "host area=Filter area"));
}
