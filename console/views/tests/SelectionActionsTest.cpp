// The views' actions on a selection of mixed project items: which items each
// action takes, what it changes, which views hear of it, and the queueing of
// the selection in the update manager's lists.

#include "console/views/USelectionActions.h"

#include "console/manager/FManagerView.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include "tests/appliance/ApplianceFarm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view that records what it is told.
class RecordingView : public TforViewForm {
public:
    using TforViewForm::TforViewForm;
    void ClientChanged(TClient* client) override { told.push_back("changed " + client->Name()); }
    void EntityRemoved(TEntity* entity) override { told.push_back("removed " + entity->Name()); }
    std::vector<std::string> told;
};

// Each test gets a fresh main window whose project owns four appliances, while the router belongs
// to the fixture and is never added to the project. Tests pick items by index: 0 is on, 1 the
// router, 2 off, 3 no-address and 4 also-on, so a change to the set-up order changes what they act
// on.
class SelectionActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        main = std::make_unique<TforMain>(true);
        TProject& project = main->Project();
        struct Row {
            const char* name;
            const char* address;
            bool enabled;
        };
        for (const Row& row : {Row{"on", "10.0.0.1", true}, Row{"off", "10.0.0.2", false},
                               Row{"no-address", "", true}, Row{"also-on", "10.0.0.4", true}}) {
            auto client = std::make_unique<TClient>(row.name);
            client->SetAddress(row.address);
            client->Enabled = row.enabled;
            // The project takes ownership of the appliance and the selection keeps only the
            // returned pointer, so these pointers are usable only as long as main and its project
            // exist.
            selection.push_back(project.AddClient(std::move(client)));
        }
        router = std::make_unique<TEntity>(25, "router");
        router->SetAddress("10.0.0.254");
        router->Enabled = false;
        // Inserted between on and off rather than appended, so that an action which stopped at the
        // first item it does not accept would miss the appliances behind it and fail the lists
        // below.
        selection.insert(selection.begin() + 1, router.get());
        project.SetModified(false);
        auto view = TView::CreateDefault(vtTask);
        // The form needs the address of the view record, so it is built before the record is moved
        // into the registry. Moving the unique pointer passes on ownership but leaves the record
        // at the same address.
        recorder = new RecordingView(view.get(), main.get());
        main->Views().RegisterView(std::move(view), recorder);
    }

    // Walks the selection, so names come back in selection order, and the cast drops the router
    // because it is no TClient. The parameter is a plain function pointer, so a lambda given here
    // must not capture anything.
    std::vector<std::string> Names(bool (*has)(const TClient&)) const
    {
        std::vector<std::string> names;
        for (TEntity* entity : selection)
            if (auto* client = dynamic_cast<TClient*>(entity); client && has(*client))
                names.push_back(client->Name());
        return names;
    }

    std::unique_ptr<TforMain> main;
    std::unique_ptr<TEntity> router;
    TEntityVector selection;   // on, router, off, no-address, also-on
    RecordingView* recorder = nullptr;
};

TEST_F(SelectionActions, EachActionTakesOnlyTheItemsItAccepts)
{
    struct Case {
        const char* name;
        std::function<bool(TViewContext&, const TEntityVector&)> action;
        std::vector<std::string> told;
        bool (*state)(const TClient&);
        std::vector<std::string> holding;   // the appliances in that state afterwards
        bool modified;
    };
    auto enabled = [](const TClient& c) { return c.Enabled; };
    auto monitored = [](const TClient& c) { return c.MonitoringOn; };
    // Traced through: alarms skip off, which is disabled, and no-address, which has no address.
    // Enabling then reports off alone, as the other three were on already, which gives the disable
    // case four appliances to switch. The monitoring cases run while all four are disabled and
    // still reach them, so monitoring does not depend on Enabled. Reordering the rows changes the
    // expected lists.
    const Case cases[] = {
        {"alarms: enabled appliances with an address",
         [](TViewContext& v, const TEntityVector& s) { return AcknowledgeSelectionAlarms(v, s); },
         {"changed on", "changed also-on"}, enabled, {"on", "no-address", "also-on"}, false},
        {"enable: only the appliance that was off changes",
         [](TViewContext& v, const TEntityVector& s) { return SetSelectionEnabled(v, s, true); }, {"changed off"},
         enabled, {"on", "off", "no-address", "also-on"}, true},
        {"disable",
         [](TViewContext& v, const TEntityVector& s) { return SetSelectionEnabled(v, s, false); },
         {"changed on", "changed off", "changed no-address", "changed also-on"}, enabled, {}, true},
        {"monitoring off",
         [](TViewContext& v, const TEntityVector& s) { return SetSelectionMonitoring(v, s, false); },
         {"changed on", "changed off", "changed no-address", "changed also-on"}, monitored, {}, true},
        {"monitoring on again",
         [](TViewContext& v, const TEntityVector& s) { return SetSelectionMonitoring(v, s, true); },
         {"changed on", "changed off", "changed no-address", "changed also-on"}, monitored,
         {"on", "off", "no-address", "also-on"}, true},
        {"monitoring on when it is on changes nothing",
         [](TViewContext& v, const TEntityVector& s) { return SetSelectionMonitoring(v, s, true); }, {}, monitored,
         {"on", "off", "no-address", "also-on"}, false},
    };
    // Each case starts from what the one before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the record and the modified flag would carry over from the case before, and the
        // last case expects an empty record and an unmodified project.
        recorder->told.clear();
        main->Project().SetModified(false);
        // True is expected even where nothing changes, as in the last case, so the result does not
        // tell whether anything was modified; the flag and the record do.
        EXPECT_TRUE(c.action(main->Views(), selection));
        EXPECT_EQ(recorder->told, c.told);
        EXPECT_EQ(Names(c.state), c.holding);
        EXPECT_EQ(main->Project().Modified(), c.modified);
        // The router starts disabled, so it is the enable case that would show an action reaching
        // beyond the appliances.
        EXPECT_FALSE(router->Enabled) << "an item that is no appliance is left alone";
    }
}

TEST_F(SelectionActions, DeletingRemovesTheAppliancesOnly)
{
    // Picks on, the router and also-on. The fixture's selection keeps its pointers to the removed
    // appliances, so the rest of the test reads the names from the project and does not call
    // Names().
    TEntityVector picked = {selection[0], selection[1], selection[4]};
    EXPECT_TRUE(DeleteSelectedClients(main->Views(), picked));
    EXPECT_EQ(recorder->told, (std::vector<std::string>{"removed on", "removed also-on"}));
    std::vector<std::string> left;
    for (int i = 0; i < main->Project().Clients().Count(); ++i)
        left.push_back(main->Project().Clients().GetClient(i)->Name());
    EXPECT_EQ(left, (std::vector<std::string>{"off", "no-address"}));
}

TEST_F(SelectionActions, QueueingEnqueuesOverwritesOrCancels)
{
    struct Case {
        const char* name;
        TUpdateKind kind;
        std::vector<int> queued;   // indexes of the selection in the list before
        TEnqueueAnswer answer;
        bool asked;
        std::vector<std::string> listed;   // the list afterwards
        std::vector<std::string> opened;   // the window's appliances; empty: not opened
    };
    const std::vector<std::string> managed = {"on", "off", "no-address", "also-on"};
    // Only on and also-on are eligible for the list, yet the window is given all four appliances.
    // With also-on queued, enqueue appends on behind it and does not repeat also-on, while
    // overwrite starts afresh and gives on, also-on. Rows without a question carry eaCancel, so a
    // question asked there by mistake would leave the window unopened and fail the row.
    const Case cases[] = {
        {"a firmware update adds every eligible appliance", ukFirmware, {}, eaCancel, false, {"on", "also-on"}, managed},
        {"a backup with nothing queued gives the window the selection", ukBackup, {}, eaCancel, false, {}, managed},
        {"a script likewise", ukScript, {}, eaCancel, false, {}, managed},
        {"a partition switch adds", ukPartitionBackup, {}, eaCancel, false, {"on", "also-on"}, managed},
        {"enqueue keeps the queued and adds the others once", ukRestore, {4}, eaEnqueue, true, {"also-on", "on"},
         managed},
        {"overwrite empties the list first", ukFirmware, {4}, eaOverwrite, true, {"on", "also-on"}, managed},
        {"cancel leaves list and window alone", ukBackup, {0}, eaCancel, true, {"on"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateList& list = main->Project().UpdateLists.GetList(c.kind);
        // The lists belong to the project and outlast a case: the first firmware row leaves on and
        // also-on behind, which would spoil the overwrite row that expects exactly one queued
        // item.
        list.Clear();
        for (int index : c.queued)
            AddUpdateItem(list)->ClientId = selection[static_cast<size_t>(index)]->ID;
        std::vector<std::string> questions, opened;
        // The callbacks capture the two vectors and the case by reference, so they are good only
        // within this pass of the loop.
        TUpdateQueueing queueing{TaskEnvironment(*main), {}, {}};
        queueing.AskEnqueueOrOverwrite = [&](const std::string& text) {
            questions.push_back(text);
            return c.answer;
        };
        queueing.OpenWindow = [&](TUpdateKind kind, const std::vector<TClient*>& clients) {
            EXPECT_EQ(kind, c.kind);
            for (const TClient* client : clients)
                opened.push_back(client->Name());
        };
        // The call returns true for a cancelled question as well; only the untouched list and the
        // unopened window show the cancel.
        EXPECT_TRUE(QueueSelectionForUpdate(queueing, selection, c.kind));
        // The number in the text is the count of items already queued. Rows that ask queue exactly
        // one, so a row with two indexes in queued would need another expected text.
        const std::vector<std::string> asked =
            c.asked ? std::vector<std::string>{"Enqueue or overwrite the selection\r\n1 firewalls are queued. Do you "
                                               "want to replace this with the firewall in your selection?"}
                    : std::vector<std::string>{};
        EXPECT_EQ(questions, asked);
        std::vector<std::string> listed;
        // List items hold only an id, so the name is looked up in the project; an id the project
        // does not know would break this loop.
        for (int i = 0; i < list.Count(); ++i)
            listed.push_back(main->Project().Clients().FindByID(list.GetItem(i)->ClientId)->Name());
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(SelectionActions, OpenSessionsAreClosedBeforeEditingOnlyWhenTheUserAgrees)
{
    appliance::ApplianceFarm farm;
    std::string error;
    ASSERT_TRUE(farm.add(0, {}, &error)) << error;
    TTCPClientList threads;
    TSessionList pool(&threads);
    // The callbacks have to be in place before the session is opened below. The pool and the
    // thread list are locals, while main is a fixture member that would outlive them, hence the
    // explicit reset at the end.
    main->InstallSessionCallbacks(threads, pool);
    main->AskSerial = [](const std::string&, bool) { return true; };
    // The unchecked cast holds because index 0 is an appliance by construction; index 1, the
    // router, would not do.
    auto* client = static_cast<TClient*>(selection[0]);
    client->SetAddress(appliance::ApplianceFarm::address(0));
    client->SetLogin("admin");
    client->SetPassword("admin");
    ASSERT_TRUE(pool.GetItem(client, true)->Open(kAllRights, false));

    struct Case {
        const char* name;
        bool answer, free, connected;
        size_t questions;
    };
    // The order matters: no leaves the session open for the second row, yes closes it, and the
    // third row finds none. There the answer is no and the call still returns true, which shows
    // that the user is not consulted.
    const Case cases[] = {{"no keeps the session and the way shut", false, false, true, 1},
                          {"yes closes it", true, true, false, 1},
                          {"no session left: no question", false, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        const TAskYesNo ask = [&](const std::string& question) {
            asked.push_back(question);
            return c.answer;
        };
        // Two appliances are passed but only the first has a session, and at most one question is
        // counted for the whole list.
        EXPECT_EQ(CloseSessionsFirst(main->Views(), {client, static_cast<TClient*>(selection[2])}, ask), c.free);
        EXPECT_EQ(pool.IsConnected(client), c.connected);
        EXPECT_EQ(asked.size(), c.questions);
        if (!asked.empty()) {
            // Compares just the first 45 characters, up to the blank after "selected", so the rest
            // of the wording may vary.
            EXPECT_EQ(asked[0].substr(0, 45), "There are opened connection for the selected ");
        }
    }
    EXPECT_FALSE(EditSelectedClients(main->Views(), {router.get()}, {})) << "no appliance: no editor";
    // Sessions are closed while main and its callbacks still exist; only then may main go.
    pool.Clear();
    main.reset();   // its session callbacks go before the pool and the sessions
}

TEST_F(SelectionActions, ManageOpensTheManagerViewOnTheAppliance)
{
    appliance::ApplianceFarm farm;
    std::string error;
    ASSERT_TRUE(farm.add(0, [](appliance::Config& c) { c.commandVersion = 7; }, &error)) << error;
    TTCPClientList threads;
    TSessionList pool(&threads);
    main->InstallSessionCallbacks(threads, pool);
    main->AskSerial = [](const std::string&, bool) { return true; };
    RegisterManagerView();
    auto* client = static_cast<TClient*>(selection[0]);
    client->SetAddress(appliance::ApplianceFarm::address(0));
    client->SetLogin("admin");
    client->SetPassword("admin");

    TdmContextMenus menus(nullptr, [](TEntityVector&) {}, [] { return nullptr; });
    InstallContextActions(menus, main->Views());
    // The map is read with at(), which throws if InstallContextActions installed nothing for
    // cmtManage, so a lost action fails the test here instead of calling an empty function.
    menus.Actions.at(cmtManage)(cmtManage, {client});
    auto* view = qobject_cast<TforManagerView*>(main->Views().FindViewForm(vtManager));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Client(), client);
    // The action opens the session itself: nothing in this test opened one beforehand.
    EXPECT_TRUE(pool.IsConnected(client));
    EXPECT_EQ(main->Views().GetManagerClient(), client);
    pool.Clear();
    main.reset();
}

} // namespace
