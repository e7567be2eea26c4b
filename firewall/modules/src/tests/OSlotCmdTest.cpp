/*
 * Checks the commands that list, download, upload, activate, remove and schedule configuration
 * slots. TSlotCmd turns a slot kind and a scope into a type word, picks the command form for the
 * session's command version and decodes the answers into a TSlotConfig. The fixture starts an
 * appliance with a chosen version, and the tests compare the lines it received, the files it
 * stored and the messages shown. Values that cannot be sent must be refused before a line goes
 * out.
 */
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using sessiontest::ApplianceSessionTest;

TEST(DefSlots, TypeWords)
{
    // The second argument is the scope asked for and the third is the one used in place of
    // kScopeDefault.
    EXPECT_EQ(GetSlotTypeName(TSlotKind::Filter, kScopeDefault, kScopeGlobal), "globalfilter");
    EXPECT_EQ(GetSlotTypeName(TSlotKind::Filter, kScopeDefault, kScopeLocal), "filter");
    // A scope given outright wins over the fallback.
    EXPECT_EQ(GetSlotTypeName(TSlotKind::Filter, kScopeGlobal, kScopeLocal), "globalfilter");
    // An unknown scope or kind gives an empty word rather than an exception.
    EXPECT_EQ(GetSlotTypeName(TSlotKind::Filter, kScopeDefault, 5), "");
    // Of the kinds tried here, filters have a global form and NAT keeps its plain word in the
    // global scope.
    EXPECT_EQ(GetSlotTypeName(TSlotKind::Nat, kScopeGlobal, kScopeLocal), "nat");
    EXPECT_EQ(GetSlotTypeName(static_cast<TSlotKind>(9), 0, 0), "");
    EXPECT_EQ(GetSlotKindName(TSlotKind::Url), "URL");
}

TEST(OSlotCmd, NamesAndCommentsCannotAddArguments)
{
    EXPECT_EQ(QuoteCommandValue(""), "\"\"");
    EXPECT_EQ(QuoteCommandValue("web"), "\"web\"");
    // A name that arrives quoted is refused like any other quote, never passed through.
    EXPECT_THROW(QuoteCommandValue("\"web\""), ECommandValueError);
    // The inner quote would close the value and let "config=1" count as an argument of its own.
    EXPECT_THROW(QuoteCommandValue("a\" config=1 \"b"), ECommandValueError);
    // A line break would end the command and start a second one.
    EXPECT_THROW(QuoteCommandValue("a\nCONFIG SLOT REMOVE type=nat config=1"), ECommandValueError);
}

// Holds what the slot tests share. The appliance is started by the test itself, not by SetUp,
// because the command version differs from test to test.
class SlotTest : public ApplianceSessionTest {
protected:
    void Start(int commandVersion)
    {
        StartAppliance([commandVersion](appliance::Config& config) { config.commandVersion = commandVersion; });
        // A failed ASSERT in here leaves Start alone; the calling test goes on.
        ASSERT_TRUE(session->Connect()) << Trace();
        ASSERT_EQ(session->GetCommandVersion(), commandVersion);
        session->EnableErrorMessages(true);
        // Marks the end of the login, so that Sent begins with the first slot command.
        first = Received().size();
    }
    // The lines received since the session logged in.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all = Received();
        // The mark does not move, so each call returns everything since the login and not just
        // what is new.
        return std::vector<std::string>(all.begin() + long(first), all.end());
    }
    size_t first = 0;
};

TEST_F(SlotTest, CommandFormsOfEachVersion)
{
    struct Case {
        int version;
        std::vector<std::string> lines;
    };
    // Version 1 passes its arguments by place, and later ones by name. Version 9 differs from
    // version 5 just in ACTIVATE, which takes "slot=" where the other commands keep "config=". The
    // scheduling commands of version 1 say "filter" even in the global scope, and there is no
    // STATE command for it.
    const Case cases[] = {
        { 1,
            { "CONFIG SLOT LIST globalfilter", "CONFIG SLOT DOWNLOAD \"nat\" 4", "CONFIG SLOT ACTIVATE \"nat\" 3",
                "CONFIG SLOT ACTIVATE \"globalfilter\" 2", "CONFIG SLOT ACTIVATE \"url\" 0",
                "CONFIG SLOT REMOVE \"vpn\" 5", "CONFIG SLOT PROGRAM \"filter\" list",
                "CONFIG SLOT PROGRAM nat 2 mon-fri/08:00", "CONFIG SLOT PROGRAM \"nat\" 2 clear",
                "CONFIG SLOT PROGRAM ACTIVATE" } },
        { 5,
            { "CONFIG SLOT LIST type=globalfilter", "CONFIG SLOT DOWNLOAD type=nat config=4",
                "CONFIG SLOT ACTIVATE type=nat config=3", "CONFIG SLOT ACTIVATE type=globalfilter config=2",
                "CONFIG SLOT ACTIVATE type=url config=0", "CONFIG SLOT REMOVE type=vpn config=5",
                "CONFIG SLOT PROGRAM LIST type=globalfilter",
                "CONFIG SLOT PROGRAM ADD type=nat config=2 schedule=mon-fri/08:00",
                "CONFIG SLOT PROGRAM REMOVE type=nat config=2", "CONFIG SLOT PROGRAM ACTIVATE",
                "CONFIG SLOT PROGRAM STATE type=globalfilter", "CONFIG SLOT PROGRAM STATE type=nat state=off" } },
        { 9,
            { "CONFIG SLOT LIST type=globalfilter", "CONFIG SLOT DOWNLOAD type=nat config=4",
                "CONFIG SLOT ACTIVATE type=nat slot=3", "CONFIG SLOT ACTIVATE type=globalfilter slot=2",
                "CONFIG SLOT ACTIVATE type=url slot=0", "CONFIG SLOT REMOVE type=vpn config=5",
                "CONFIG SLOT PROGRAM LIST type=globalfilter",
                "CONFIG SLOT PROGRAM ADD type=nat config=2 schedule=mon-fri/08:00",
                "CONFIG SLOT PROGRAM REMOVE type=nat config=2", "CONFIG SLOT PROGRAM ACTIVATE",
                "CONFIG SLOT PROGRAM STATE type=globalfilter", "CONFIG SLOT PROGRAM STATE type=nat state=off" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command version " + std::to_string(c.version));
        Start(c.version);
        // The global scope serves as the fallback, so filter calls with kScopeDefault are about
        // "globalfilter" while NAT, URL and VPN keep their words.
        TSlotCmd cmd(session.get(), kScopeGlobal);
        TSlotConfig config;
        TStringList text, programs;
        EXPECT_TRUE(cmd.ListSlots(config, TSlotKind::Filter, kScopeDefault));
        EXPECT_TRUE(cmd.DownloadSlotByKind(TSlotKind::Nat, 4, kScopeDefault, text));
        EXPECT_TRUE(cmd.ActivateSlotByKind(TSlotKind::Nat, 3, kScopeDefault));
        EXPECT_TRUE(cmd.ActivateSlotByKind(TSlotKind::Filter, 2, kScopeGlobal));
        // Deactivating is sent as the activation of slot 0.
        EXPECT_TRUE(cmd.DeactivateSlotByKind(TSlotKind::Url, kScopeDefault));
        EXPECT_TRUE(cmd.RemoveSlotByKind(TSlotKind::Vpn, 5, kScopeDefault));
        EXPECT_TRUE(cmd.ListPrograms(TSlotKind::Filter, kScopeDefault, programs));
        EXPECT_TRUE(cmd.AddProgram(TSlotKind::Nat, 2, kScopeDefault, "mon-fri/08:00"));
        EXPECT_TRUE(cmd.ClearPrograms(TSlotKind::Nat, 2, kScopeDefault));
        EXPECT_TRUE(cmd.ActivatePrograms());
        bool state = false;
        EXPECT_EQ(cmd.GetProgramState(TSlotKind::Filter, kScopeDefault, state), c.version != 1);
        // The variable starts as false, so true shows that the answer was read. For version 1 it
        // stays untouched.
        EXPECT_EQ(state, c.version != 1);
        EXPECT_EQ(cmd.SetProgramState(false, TSlotKind::Nat, kScopeDefault), c.version != 1);
        // Refused without sending anything.
        EXPECT_FALSE(cmd.ActivateSlot("", 1));
        EXPECT_FALSE(cmd.RemoveSlot("nat", -1));
        EXPECT_FALSE(cmd.DownloadSlot("nat", -1, text));
        // An upload needs a name, and the next call shows that it needs a text too.
        EXPECT_FALSE(cmd.UploadSlot("nat", 1, "", "", &text, false));
        EXPECT_FALSE(cmd.UploadSlot("nat", 1, "n", "", nullptr, false));
        // Comparing the whole list also proves that the refused calls above sent nothing.
        EXPECT_EQ(Sent(), c.lines);
        EXPECT_TRUE(ui.boxes.empty());
        auto* waitForm = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
        ASSERT_NE(waitForm, nullptr);
        // The text shown while waiting uses the same type word as the command, hence "filter" for
        // version 1.
        const std::string shown
            = c.version == 1 ? "Getting filter slot scheduling..." : "Getting globalfilter slot scheduling...";
        EXPECT_NE(std::find(waitForm->texts.begin(), waitForm->texts.end(), shown), waitForm->texts.end());
        EXPECT_NE(std::find(waitForm->texts.begin(), waitForm->texts.end(), "Setting nat slot scheduling..."),
            waitForm->texts.end());
        // Each version needs a fresh appliance and session. The framework calls TearDown once more
        // after the test, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(SlotTest, QueuedActivationOfAGlobalFilterSlot)
{
    Start(9);
    TSlotCmd cmd(session.get(), kScopeLocal);
    std::vector<int32_t> tags;
    auto record = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&, TResponseCategory) {
        tags.push_back(tag);
    };
    // The queued form marks a global filter with "global=1" beside type=filter, whereas the direct
    // call below uses the word "globalfilter".
    EXPECT_TRUE(cmd.ActivateSlotAsync(TSlotKind::Filter, 2, kScopeGlobal, record));
    // Here the local scope of the command object fills in, and "global=1" is left out.
    EXPECT_TRUE(cmd.ActivateSlotAsync(TSlotKind::Filter, 2, kScopeDefault, record));
    EXPECT_TRUE(cmd.ActivateSlot("globalfilter", 2));
    // The answers to queued commands arrive through the event loop, which has to run before the
    // tags can be checked.
    sessiontest::RunEvents(50);
    const std::vector<std::string> expected = { "CONFIG SLOT ACTIVATE type=filter global=1 slot=2",
        "CONFIG SLOT ACTIVATE type=filter slot=2", "CONFIG SLOT ACTIVATE type=globalfilter slot=2" };
    EXPECT_EQ(Sent(), expected);
    // Both activations report 28673, so the tag tells the kind of command and not the single call.
    // The direct activation reports none.
    EXPECT_EQ(tags, (std::vector<int32_t> { 7 * 4096 + 1, 7 * 4096 + 1 }));
}

TEST_F(SlotTest, ListsOfLaterVersions)
{
    Start(9);
    TSlotCmd cmd(session.get(), kScopeLocal);
    TSlotConfig config;
    ASSERT_TRUE(cmd.ListSlots(config, TSlotKind::Nat, kScopeDefault));
    EXPECT_EQ(config.ActiveSlot, 2);
    EXPECT_TRUE(config.Synchronised);
    ASSERT_EQ(config.Slots.Count(), 2);
    // FindSlot takes the slot's number, not its index in the list.
    const TSlot* slot = config.FindSlot(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Name, "First");
    EXPECT_EQ(slot->Comment, "first slot");
    TDateTimeParts parts;
    ASSERT_TRUE(TryDecodeDateTime(slot->LastModification, parts));
    EXPECT_EQ(parts.year, 2026);
    EXPECT_EQ(parts.second, 12);
    EXPECT_EQ(config.FindSlot(2)->Name, "Second");
    EXPECT_TRUE(ui.messages.empty());

    std::string name = "kept", comment = "kept";
    // Slot 7 is not in the list. The call still succeeds and leaves both texts as they were, so
    // success alone does not mean that the slot exists.
    EXPECT_TRUE(cmd.GetSlotInfo(7, TSlotKind::Nat, kScopeDefault, name, comment));
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(cmd.GetSlotInfo(2, TSlotKind::Nat, kScopeDefault, name, comment));
    EXPECT_EQ(name, "Second");
    EXPECT_EQ(comment, "second slot");

    // The caller names no slot: the number 2 sent here is that of the active slot found above.
    EXPECT_TRUE(cmd.ReactivateSlot(TSlotKind::Nat, kScopeDefault));
    EXPECT_EQ(Sent().back(), "CONFIG SLOT ACTIVATE type=nat slot=2");
}

TEST(OSlotCmd, DecodedListsAndTheActiveSlotCheck)
{
    // Collects the messages. It is declared before the session and so outlives it.
    sessiontest::TestUi ui;
    TFirewallSession offline(nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .WaitWindowEnabled = false });
    TSlotCmd cmd(&offline, kScopeLocal); // no connection: command version 0, the later forms
    TSlotConfig config;
    // Without a [Global] section no slot is active, which is a valid state and shows no message.
    cmd.DecodeSlotList({ "[1]", "name=a" }, config);
    EXPECT_EQ(config.ActiveSlot, -1);
    EXPECT_TRUE(ui.messages.empty());
    // Slot 4 is said to be active but only slot 1 is listed. The number is kept and one message is
    // shown. The count of one also proves that the slots of the first answer were replaced.
    cmd.DecodeSlotList({ "[Global]", "active=4", "[1]", "name=a" }, config);
    EXPECT_EQ(config.ActiveSlot, 4);
    EXPECT_EQ(config.Slots.Count(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    EXPECT_EQ(ui.messages[0].text, "Problems in slot configuration: active slot is unavailable in slots list!");
}

TEST_F(SlotTest, ListsOfTheOldestVersion)
{
    Start(1);
    TSlotCmd cmd(session.get(), kScopeLocal);
    TSlotConfig config;
    ASSERT_TRUE(cmd.ListSlots(config, TSlotKind::Filter, kScopeDefault));
    EXPECT_EQ(config.ActiveSlot, 2);
    EXPECT_TRUE(config.Synchronised);
    ASSERT_EQ(config.Slots.Count(), 2);
    EXPECT_EQ(config.Slots.GetItem(0)->Name, "First");
    // Times are fractions of a day: 10:20:30 is 37230 seconds, and divided by 86400 that is about
    // 0.4309.
    EXPECT_NEAR(config.Slots.GetItem(0)->ProgrammedTime, (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_GT(config.Slots.GetItem(0)->LastModification, 46000);
    EXPECT_EQ(config.Slots.GetItem(1)->Name, "Second");
}

TEST_F(SlotTest, UploadsSendTheSlotTextAndActivate)
{
    struct Case {
        int version;
        std::string command, activation, file;
    };
    // Version 1 sends the name by place and no comment, while version 9 sends the comment even
    // when empty. The stored file's name differs as well.
    const Case cases[] = {
        { 1, "CONFIG SLOT UPLOAD \"filter\" 3 \"web\"", "CONFIG SLOT ACTIVATE \"filter\" 3", "slot-v1-3" },
        { 9, "CONFIG SLOT UPLOAD type=filter config=3 name=\"web\" comment=\"\"",
            "CONFIG SLOT ACTIVATE type=filter slot=3", "slot-filter-3" },
    };
    // The upload goes through a temporary file. Comparing the folder before and after shows that
    // none is left behind.
    const QStringList before = QDir(QDir::tempPath()).entryList({ "~*.tmp" }, QDir::Files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        TSlotCmd cmd(session.get(), kScopeLocal);
        // The byte E9 is not valid UTF-8 by itself and must reach the appliance unchanged.
        const TStringList text = { "[Filter]", "pass from a to b \xe9" };
        // A name that arrives quoted is refused before anything is sent; the plain name goes between quotes.
        EXPECT_FALSE(cmd.UploadSlotByKind(TSlotKind::Filter, 3, kScopeDefault, "\"web\"", "", &text, true));
        EXPECT_TRUE(Sent().empty());
        ASSERT_TRUE(cmd.UploadSlotByKind(TSlotKind::Filter, 3, kScopeDefault, "web", "", &text, true));
        // The last argument of the upload asks for activation, which follows as a second command
        // once the text is sent.
        EXPECT_EQ(Sent(), (std::vector<std::string> { c.command, c.activation }));
        // Each line ends in a line feed, the last one included.
        EXPECT_EQ(emulator->file(c.file), std::string("[Filter]\npass from a to b \xe9\n"));
        TearDown();
    }
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({ "~*.tmp" }, QDir::Files), before);
}

TEST_F(SlotTest, AnUploadWhoseTemporaryFileCannotBeWrittenIsShownAndSendsNothing)
{
    Start(9);
    const QByteArray tmp = qgetenv("TMPDIR");
    // The folder is looked up through this variable, so the change makes creating the temporary
    // file fail.
    qputenv("TMPDIR", "/proc"); // a folder where nobody, not even root, makes a file
    TSlotCmd cmd(session.get(), kScopeLocal);
    const TStringList text = { "[Filter]", "pass from a to b" };
    EXPECT_FALSE(cmd.UploadSlotByKind(TSlotKind::Filter, 3, kScopeDefault, "web", "", &text, false));
    // Put back before the first ASSERT, which could leave the test early and pass the setting on
    // to later tests.
    qputenv("TMPDIR", tmp);
    // The file is written before the command goes out, so a failure there leaves the appliance
    // untouched.
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    EXPECT_NE(ui.messages[0].text.find("could not be written to a temporary file"), std::string::npos)
        << ui.messages[0].text;
}

TEST_F(SlotTest, QueuedUploadFromMemory)
{
    Start(9);
    TSlotCmd cmd(session.get(), kScopeLocal);
    std::vector<int32_t> tags;
    // The blank at the end of the second line must be kept.
    const TStringList text = { "[NAT]", "map eth0 lan to any -> fw " };
    ASSERT_TRUE(cmd.UploadSlotAsync(TSlotKind::Nat, 4, kScopeDefault, text, "n", "c",
        [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&, TResponseCategory) {
            tags.push_back(tag);
        }));
    // Lets the queued upload finish. The callback writes to tags by reference, so the vector has
    // to live until then.
    sessiontest::RunEvents(50);
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG SLOT UPLOAD type=nat config=4 name=\"n\" comment=\"c\"" }));
    EXPECT_EQ(emulator->file("slot-nat-4"), std::string("[NAT]\nmap eth0 lan to any -> fw \n"));
    // An upload reports 28672, one below the tag of an activation.
    EXPECT_EQ(tags, std::vector<int32_t> { 7 * 4096 });
    // A name that would add arguments is refused before anything is sent.
    EXPECT_FALSE(cmd.UploadSlotAsync(TSlotKind::Nat, 4, kScopeDefault, text, "n\" config=1", "", nullptr));
    // A carriage return in the comment is refused like one in a name.
    EXPECT_FALSE(cmd.UploadSlotByKind(TSlotKind::Nat, 4, kScopeDefault, "n", "a\rb", &text, false));
    // The type word is checked too, since a line break in it would add a whole command.
    EXPECT_FALSE(cmd.ActivateSlot("nat\r\nCONFIG SLOT REMOVE type=nat config=1", 1));
    // Sent counts from the login, so one line means that just the first upload went out. Each of
    // the three refusals showed one message.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(ui.messages.size(), 3u);
}

} // namespace
