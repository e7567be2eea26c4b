/*
 * Checks which entries the appliance context menu shows and enables for a selection, and where a
 * click on an entry ends up. The fixture builds the menu once per test from callbacks that read
 * its own members, so a test changes the selection, the project, the configuration or the Shift
 * flag and then calls Update to bring the entries in line. Triggered actions are recorded in ran
 * with their tag and the number of items they were given. The tests look entries up by tag, or
 * among the Tools menu's actions for the external tools.
 */
#include "console/shell/DContextMenus.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr uint8_t kAppliance = 13;   // a current appliance model
// Treated apart from kAppliance: at command version 2 its Webdeck entry is shown, while kAppliance
// hides that entry at versions 4 and 8.
constexpr uint8_t kOldAppliance = 1;
constexpr uint8_t kHost = 19;

// A selection that owns its entities. The items vector holds plain pointers to the entities in
// owned, in the same order; they stay valid as the vectors grow because each entity lives on the
// heap. Assigning a fresh TSelection empties both together.
struct TSelection {
    std::vector<std::unique_ptr<TEntity>> owned;
    TEntityVector items;

    TClient& Client(uint8_t kind, int commandVersion, const char* firmware = "9.1.0", bool enabled = true)
    {
        auto client = std::make_unique<TClient>("fw" + std::to_string(owned.size()));
        client->SetObjectType(kind);
        client->SetAddress("10.0.0." + std::to_string(owned.size() + 1));
        client->Enabled = enabled;
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        client->Attributs().SetValue("Firmware", firmware);
        // Taken before the move, which leaves the local pointer null while the client itself stays
        // where it is.
        TClient& made = *client;
        items.push_back(client.get());
        owned.push_back(std::move(client));
        return made;
    }
    void Host()
    {
        // A plain TEntity and not a TClient, so the client predicates refuse it although it has an
        // address.
        auto host = std::make_unique<TEntity>(kHost, "station");
        host->SetAddress("10.0.1.1");
        items.push_back(host.get());
        owned.push_back(std::move(host));
    }
};

// Members are destroyed from the last to the first, so the menus, which point to the project and
// the configuration and read the selection, go before those do.
class ContextMenus : public ::testing::Test {
public:
    void SetUp() override
    {
        // The application has to exist before any QMenu is made.
        App();
        // Both callbacks read the selection when they are called, so a test may replace it at any
        // time. The second gives the first item, or null for an empty selection.
        menus = std::make_unique<TdmContextMenus>(nullptr, [this](TEntityVector& items) { items = selection.items; },
                                                  [this] { return selection.items.empty() ? nullptr : selection.items[0]; });
        // Every tag gets an action that only records the call, so an entry found disabled is
        // disabled by the selection and not for want of an action.
        for (int tag = 1; tag <= kExternalToolTag; ++tag)
            menus->Actions[tag] = [this](int t, const TEntityVector& items) { ran.push_back({t, items.size()}); };
        menus->Sources.Project = &project;
        menus->Sources.Config = &config;
        // Shift and companion are read through lambdas, so a case can set them after the menu is
        // built.
        menus->Sources.ShiftHeld = [this] { return shift; };
        menus->Sources.CompanionConfigured = [this](uint8_t kind) { return kind == companion; };
        popup = std::make_unique<QMenu>();
        items = menus->BuildInto(*popup);
    }
    // Nothing follows a changed selection by itself; the tests call this before they look at the
    // entries.
    void Update() { menus->Update(selection.items, items); }
    // Reads the entry's own flag, so the popup need not be open. A tag without an entry counts as
    // not shown.
    bool Shown(int tag) const { return items.Item(tag) && items.Item(tag)->isVisible(); }
    bool Enabled(int tag) const { return items.Item(tag) && items.Item(tag)->isEnabled(); }

    TSelection selection;
    TProject project;
    TGlobalConfig config;
    bool shift = false;
    uint8_t companion = 0;
    std::unique_ptr<QMenu> popup;
    std::unique_ptr<TdmContextMenus> menus;
    TContextualItems items;
    std::vector<std::pair<int, size_t>> ran;
};

TEST_F(ContextMenus, EveryTagHasOneEntryCopiedIntoTheViewMenu)
{
    std::set<int> tags;
    for (int tag = 1; tag < kContextTagCount; ++tag)
        if (items.Item(tag))
            tags.insert(tag);
    EXPECT_EQ(tags.size(), 62u);   // 1 to 63 but the unused 50
    EXPECT_EQ(items.Item(50), nullptr);
    EXPECT_EQ(items.Item(cmtMenuTools)->text(), "Tools");
    EXPECT_EQ(items.Item(cmtMenuDispatch)->text(), "Deployement");
    EXPECT_EQ(ContextTagName(cmtDirectSlotFilterGlobal), "cmtDirectSlotFilterGlobal");
    EXPECT_EQ(ContextTagName(50), "");
    EXPECT_TRUE(IsExternalToolTag(64));
    EXPECT_TRUE(IsContextTag(*items.Item(cmtDispatchSlotUrl)));
}

TEST_F(ContextMenus, EntriesFollowTheSelection)
{
    struct Case {
        const char* what;
        std::function<void(ContextMenus&)> select;
        // Visible and enabled are separate: an entry can be shown but greyed, as cmtManage is at
        // command version 4, where it stands in both shown and disabled. Tags in none of the lists
        // are not checked.
        std::vector<int> shown, hidden, enabled, disabled;
    };
    // The command version decides much of the outcome. For kAppliance, cmtDirectNetwork is shown
    // at version 1 and gives way to cmtDirectMenuNetwork at 2; cmtDirectQos is hidden at 2, shown
    // at 6 and hidden again at 8. At version 4 cmtToolsManager is enabled and cmtManage greyed,
    // while at 6 and 8 it is the other way round.
    const Case cases[] = {
        {"nothing selected", [](ContextMenus&) {},
         {},
         {cmtPing, cmtConfigure, cmtManage, cmtScript, cmtMenuTools, cmtMenuDirect, cmtMenuMaintenance, cmtMenuDispatch},
         {}, {}},
        {"three disabled and two enabled clients",
         [](ContextMenus& t) {
             // Three of five are disabled, so the menu offers cmtEnable and hides cmtDisable.
             for (bool enabled : {false, false, false, true, true})
                 t.selection.Client(kAppliance, 9, "9.1.0", enabled);
         },
         {cmtEnable, cmtConfigure, cmtPing, cmtMenuTools, cmtMenuMaintenance},
         {cmtDisable, cmtEnableMonitoring, cmtDisableMonitoring, cmtManage, cmtMenuDirect}, {cmtConfigure}, {}},
        {"two appliances",
         [](ContextMenus& t) {
             t.selection.Client(kAppliance, 9);
             // With monitoring off on one of two, a tie, the menu still offers to disable it.
             t.selection.Client(kAppliance, 9).MonitoringOn = false;
         },
         {cmtDisable, cmtDisableMonitoring, cmtScript, cmtStatus, cmtMenuTools, cmtMenuMaintenance,
          cmtToolsCaptionExternal},
         {cmtManage, cmtViewDiff, cmtDisconnect, cmtResetAlarms, cmtToolsManager, cmtToolsMonitor, cmtToolsLogdesk,
          cmtToolsKeelgateManager, cmtToolsZudovuzeZeridav, cmtToolsWebdeck, cmtMenuDirect, cmtMenuDispatch,
          cmtMaintenanceReboot},
         {}, {}},
        {"monitoring off on most clients",
         [](ContextMenus& t) {
             // Two of three are off here, a majority, and the offer turns to cmtEnableMonitoring.
             t.selection.Client(kAppliance, 9).MonitoringOn = false;
             t.selection.Client(kAppliance, 9).MonitoringOn = false;
             t.selection.Client(kAppliance, 9);
         },
         {cmtDisable, cmtEnableMonitoring}, {cmtEnable, cmtDisableMonitoring}, {}, {}},
        {"an appliance of command version 4",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 4); },
         {cmtManage, cmtViewDiff, cmtMenuDirect, cmtMenuDispatch, cmtToolsManager, cmtToolsMonitor,
          cmtMaintenanceBootPartition},
         {cmtDisconnect, cmtResetAlarms, cmtToolsWebdeck, cmtDirectNetwork, cmtDirectAlarms},
         {cmtToolsManager, cmtToolsLogdesk}, {cmtManage, cmtViewDiff, cmtMaintenanceBootPartition,
                                              cmtMaintenanceBakPartition}},
        {"the same with Shift held",
         [](ContextMenus& t) {
             // Version 4 again, but with Shift held and a current partition set: cmtManage and the
             // two partition entries, greyed in the case before, are now enabled.
             t.shift = true;
             t.selection.Client(kAppliance, 4).Attributs().SetValue("CurrentPartition", "main");
         },
         {cmtManage}, {}, {cmtManage, cmtMaintenanceBootPartition, cmtMaintenanceBakPartition}, {}},
        {"command version 8, firmware 9.0.7",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 8, "9.0.7"); },
         {cmtDispatchCaptionConfig, cmtDispatchObjects, cmtDirectNetworkInterfaces, cmtDirectObjects,
          cmtDirectAlarms},
         {cmtDispatchCaptionPolicy, cmtDispatchZel, cmtDispatchQos, cmtDispatchSlotNat, cmtDispatchSlotFilter,
          cmtDispatchSlotFilterGlobal, cmtDispatchSlotUrl, cmtDirectNetwork, cmtDirectSlotFilterGlobal, cmtDirectQos,
          cmtDirectZel, cmtDirectLog, cmtDirectSlotNat, cmtToolsWebdeck},
         {cmtManage}, {cmtToolsManager}},
        {"command version 9, firmware 9.1.2",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 9, "9.1.2"); },
         {cmtDispatchCaptionPolicy, cmtDispatchSlotFilter, cmtDispatchSlotFilterGlobal},
         {cmtDispatchSlotNat, cmtDispatchSlotUrl, cmtDispatchZel}, {}, {}},
        {"command version 1",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 1); },
         {cmtDirectNetwork, cmtDirectZel, cmtDirectLog, cmtDispatchZel, cmtDispatchSlotNat},
         {cmtDirectMenuNetwork, cmtDirectSlotFilterGlobal, cmtDirectQos, cmtDirectAlarms, cmtDirectProtocol,
          cmtDispatchSlotFilterGlobal, cmtDispatchQos, cmtMaintenanceBootPartition},
         {}, {}},
        {"command version 2",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 2); },
         {cmtDirectMenuNetwork, cmtDirectSlotFilterGlobal, cmtDispatchSlotFilterGlobal},
         {cmtDirectQos, cmtDirectNetwork, cmtDirectAlarms, cmtDispatchQos}, {}, {}},
        {"command version 6",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 6); },
         {cmtDirectQos, cmtDirectMenuNetwork, cmtDispatchQos}, {cmtDirectNetwork, cmtDirectProtocol}, {cmtManage},
         {cmtToolsManager}},
        {"a station with an address",
         [](ContextMenus& t) { t.selection.Host(); },
         {cmtPing, cmtMenuTools, cmtToolsCaptionExternal},
         {cmtConfigure, cmtScript, cmtMenuMaintenance, cmtMenuDirect, cmtToolsCaptionTavrik, cmtToolsMonitor},
         {}, {}},
        {"a VPN client with its monitor configured",
         [](ContextMenus& t) {
             // CompanionConfigured now answers true for kind 5 alone, which enables one of the two
             // companion entries and leaves the other shown but greyed.
             t.companion = 5;
             t.selection.Client(kKindVpnClient, 2);
         },
         {cmtMenuTools, cmtToolsKeelgateManager, cmtToolsZudovuzeZeridav},
         {cmtToolsManager, cmtToolsMonitor, cmtToolsLogdesk, cmtToolsWebdeck, cmtManage, cmtMenuDirect},
         {cmtToolsZudovuzeZeridav}, {cmtToolsKeelgateManager}},
        {"an older appliance of command version 2",
         [](ContextMenus& t) { t.selection.Client(kOldAppliance, 2); },
         {cmtToolsManager, cmtToolsLogdesk, cmtToolsWebdeck}, {cmtToolsKeelgateManager},
         {cmtToolsManager, cmtToolsWebdeck}, {cmtToolsLogdesk}},
        {"an appliance without a known firmware",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 9, "0.0.0"); },
         {cmtMenuMaintenance, cmtMaintenanceBackup},
         {cmtMaintenanceCaptionSystem, cmtMaintenanceReboot, cmtMaintenanceShutdown, cmtMaintenanceBootPartition},
         {cmtMaintenanceUpdFirmware}, {}},
        {"a disabled appliance",
         [](ContextMenus& t) { t.selection.Client(kAppliance, 9, "9.1.0", false); },
         {cmtEnable, cmtConfigure},
         {cmtPing, cmtMenuTools, cmtMenuMaintenance, cmtMenuDirect, cmtManage, cmtStatus}, {}, {}},
        {"supervision on and modified files",
         [](ContextMenus& t) {
             // Supervision together with a modified file brings up cmtViewDiff, which two ordinary
             // appliances do not show.
             t.project.SuperviceConfigState = true;
             TClient& client = t.selection.Client(kAppliance, 9);
             client.ModifiedFiles.Add("filter");
             client.Status.BootDate = 46000;
             // The major id is set twice, from 10 to 13, after the boot date; with this status the
             // case expects cmtResetAlarms to be enabled.
             client.Status.SetCurrentMajorId(10);
             client.Status.SetCurrentMajorId(13);
         },
         {cmtViewDiff, cmtResetAlarms}, {}, {cmtViewDiff, cmtResetAlarms}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so everything a case may change is put back first;
        // otherwise Shift or supervision would carry over into the next one.
        selection = TSelection();
        shift = false;
        companion = 0;
        project.SuperviceConfigState = false;
        c.select(*this);
        // Has to follow the case's own setup, as the entries keep their former state until then.
        Update();
        for (int tag : c.shown)
            EXPECT_TRUE(Shown(tag)) << ContextTagName(tag);
        for (int tag : c.hidden)
            EXPECT_FALSE(Shown(tag)) << ContextTagName(tag);
        for (int tag : c.enabled)
            EXPECT_TRUE(Enabled(tag)) << ContextTagName(tag);
        for (int tag : c.disabled)
            EXPECT_FALSE(Enabled(tag)) << ContextTagName(tag);
    }
}

TEST_F(ContextMenus, EntriesWithoutAnActionOfTheProgramStayDisabled)
{
    // Removes the recording actions of the fixture. The entries are still shown as the selection
    // calls for, but those that need an action of the program are greyed.
    menus->Actions.clear();
    selection.Client(kAppliance, 9);
    Update();
    EXPECT_TRUE(Shown(cmtManage));
    EXPECT_FALSE(Enabled(cmtManage));
    EXPECT_FALSE(Enabled(cmtMaintenanceBackup));
    EXPECT_TRUE(Enabled(cmtConfigure));   // the owner view answers it
    EXPECT_TRUE(Enabled(cmtMenuTools));
}

TEST_F(ContextMenus, ExternalToolsAreListedByNameAndAskBeforeRunningForSeveralItems)
{
    // Listed out of alphabetical order on purpose of the check below: the tag follows the place in
    // the configuration, 64 for Zping, 65 for Attach and 66 for Browse, while the menu sorts by
    // name.
    config.ExternalTools = {{"Zping", "/usr/bin/ping", "-c 1"}, {"Attach", "/usr/bin/ssh", ""}, {"Browse", "/usr/bin/x", ""}};
    for (int i = 0; i < 4; ++i)
        selection.Client(kAppliance, 9);
    Update();
    QMenu* tools = items.Item(cmtMenuTools)->menu();
    std::vector<std::pair<QString, int>> listed;
    // The Tools menu holds fixed entries too, so only the external tool tags are picked out.
    for (QAction* entry : tools->actions())
        if (IsExternalToolTag(MenuTag(entry)))
            listed.push_back({entry->text(), MenuTag(entry)});
    const std::vector<std::pair<QString, int>> expected = {{"Attach", 65}, {"Browse", 66}, {"Zping", 64}};
    EXPECT_EQ(listed, expected);
    Update();   // the entries are made again, not added twice
    int count = 0;
    for (QAction* entry : tools->actions())
        count += IsExternalToolTag(MenuTag(entry)) ? 1 : 0;
    EXPECT_EQ(count, 3);

    std::vector<std::string> questions;
    bool answer = false;
    // The answer is captured by reference, so the same question can be refused first and accepted
    // later.
    menus->Ask = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    QAction* zping = nullptr;
    // Looked up after the last Update, because each Update makes the tool entries anew and an
    // earlier pointer would no longer hold.
    for (QAction* entry : tools->actions())
        if (MenuTag(entry) == 64)
            zping = entry;
    ASSERT_NE(zping, nullptr);
    zping->trigger();
    // The refusal stops the run altogether: the question was asked, but no action was called.
    EXPECT_TRUE(ran.empty());
    answer = true;
    zping->trigger();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "This command will open 4 times Zping. Do you really want to continue?");
    ASSERT_EQ(ran.size(), 1u);
    // The action is called once with all four items, not once for each item.
    EXPECT_EQ(ran[0], std::make_pair(64, size_t(4)));

    // Eleven tools still leave room for one more; the twelfth, added below, greys the entry for
    // adding.
    config.ExternalTools.assign(11, {"t", "/bin/true", ""});
    Update();
    EXPECT_TRUE(Enabled(cmtToolsAddTool));
    config.ExternalTools.push_back({"t", "/bin/true", ""});
    Update();
    EXPECT_FALSE(Enabled(cmtToolsAddTool));
}

TEST_F(ContextMenus, ClicksGoToTheOwnerFirstThenToTheActionOfTheTag)
{
    selection.Client(kAppliance, 9);
    selection.Host();
    Update();
    std::vector<std::string> messages;
    menus->ShowMessage = [&](const std::string& text) { messages.push_back(text); };
    // No owner handler is set yet, so the click ends in a message naming the tag. The recording
    // action for cmtConfigure is not called either, as the last check of ran shows.
    items.Item(cmtConfigure)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "cmtConfigure - should be overriden");

    int handled = 0;
    // Returning true means the owner has dealt with the click and nothing more happens; for other
    // tags the false sends the click on to the recorded action.
    menus->OnExecute = [&](QAction& entry) {
        ++handled;
        return MenuTag(&entry) == cmtConfigure;
    };
    items.Item(cmtConfigure)->trigger();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(messages.size(), 1u);
    items.Item(cmtPing)->trigger();   // every selected item answers or not
    items.Item(cmtDisable)->trigger();   // only appliances are disabled
    // One appliance and one station are selected: cmtPing gets both items, cmtDisable only the
    // appliance.
    EXPECT_EQ(ran, (std::vector<std::pair<int, size_t>>{{cmtPing, 2}, {cmtDisable, 1}}));
}

} // namespace
