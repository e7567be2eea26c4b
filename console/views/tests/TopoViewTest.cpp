/*
 * Runs the topological view and its tree model inside a real main window, then looks at how view
 * windows behave next to each other. Changes go in through the view, the model or the project, and
 * the results are read back from the project, the tree's cells and the widgets. Both fixtures use
 * the register of view windows kept by TforMain, so a view is registered before it is displayed
 * and the register is emptied at teardown. Checks of size, focus and activation let the event loop
 * run first, because Qt delivers layout, activation and deferred deletion through it.
 */
#include "console/views/FTopoView.h"
#include "console/views/FFlatView.h"
#include "console/views/FrTopology.h"
#include "console/views/FIndicateurHint.h"
#include "console/views/OTopoTreeModel.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/SplitterDrag.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"

#include <QAction>
#include <QApplication>
#include <QtTest/QTest>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Root: Paris (Core (core-1, core-2), paris-dmz), Lyon (lyon-1), Remote; and root-fw on the root.
class TopoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Empties the entry first, so the registration that follows does not depend on what an
        // earlier test left.
        TforMain::RegisterViewWindow(vtTopological, {});
        RegisterTopologicalView();
        main = std::make_unique<TforMain>(true);
        TProject& project = main->Project();
        paris = project.AddTopology(project.Root(), "Paris");
        core = project.AddTopology(*paris, "Core");
        lyon = project.AddTopology(project.Root(), "Lyon");
        remote = project.AddTopology(project.Root(), "Remote");
        struct Placed {
            const char* name;
            TTopology* where;
            int system, security;
            int64_t majorFrom, majorTo;
        };
        // The two last numbers are a first and a second reading of the major alarm id, whose
        // difference is the count shown: core-1 has 103 - 100 = 3, core-2 52 - 50 = 2, lyon-1 one
        // and paris-dmz none. root-fw has the highest levels but belongs to no topology below the
        // root, so a 99 in a topology's cell would mean it was wrongly included.
        const Placed placed[] = {{"core-1", core, 40, 10, 100, 103}, {"core-2", core, 75, 20, 50, 52},
                                 {"paris-dmz", paris, 10, 90, 10, 10}, {"lyon-1", lyon, 5, 5, 7, 8},
                                 {"root-fw", &project.Root(), 99, 99, 0, 0}};
        for (const Placed& p : placed) {
            TClient* client = project.AddClient(std::make_unique<TClient>(p.name));
            client->Status.SetSystemStatus(std::to_string(p.system) + "/100");
            client->Status.SetSecurityStatus(std::to_string(p.security) + "/100");
            client->Status.BootDate = 1;
            // The order of the two calls counts: the first sets the starting point and the second
            // produces the new alarms.
            client->Status.SetCurrentMajorId(p.majorFrom);
            client->Status.SetCurrentMajorId(p.majorTo);
            p.where->Entities().Add(client);
        }
        project.SetModified(false);
        main->DisplayView(vtTopological, true);
        view = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(view, nullptr);
    }
    // The registration is static and outlives the test's main window, so it would otherwise carry
    // over to other tests.
    void TearDown() override { TforMain::RegisterViewWindow(vtTopological, {}); }

    // A topology the model does not know gives an invalid index, whose data reads as an empty
    // string, so a failed lookup shows as a mismatch and not as a crash.
    QString Cell(const TTopology* topology, int column, int role = Qt::DisplayRole) const
    {
        return view->model->IndexOfTopology(topology).siblingAtColumn(column).data(role).toString();
    }
    std::vector<std::string> Names(const TTopology& parent) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < parent.Topologies().Count(); ++i)
            names.push_back(parent.Topologies().GetTopology(i)->Name);
        return names;
    }
    // As is usual for Qt models, the caller owns the returned data; the tests put it in a unique
    // pointer.
    QMimeData* Drag(const TTopology* topology) const
    {
        return view->model->mimeData({view->model->IndexOfTopology(topology)});
    }

    std::unique_ptr<TforMain> main;
    TforTopologicalView* view = nullptr;
    TTopology *paris, *core, *lyon, *remote;
};

TEST_F(TopoViewTest, TopologiesSumAndMaximiseOverTheirWholeSubTree)
{
    using M = TTopoTreeModel;
    struct Case {
        TTopology* topology;
        int column;
        int role;
        QString expected;
    };
    // Counts are added and levels take the highest: for Paris the system level is the largest of
    // 40, 75 and 10, and the security level the largest of 10, 20 and 90. Core sees only its own
    // two appliances, hence 20. Remote is empty and gives 0, not the dash of a client node.
    const Case cases[] = {
        {paris, M::tcMajor, Qt::DisplayRole, "5"},    // 3 + 2 + 0 below Paris
        {core, M::tcMajor, Qt::DisplayRole, "5"},
        {lyon, M::tcMajor, Qt::DisplayRole, "1"},
        {remote, M::tcMajor, Qt::DisplayRole, "0"},
        {paris, M::tcMajorC, Qt::DisplayRole, "5"},   // unacknowledged since the first reading
        {paris, M::tcSystem, M::LevelRole, "75"},
        {paris, M::tcSecurity, M::LevelRole, "90"},
        {core, M::tcSecurity, M::LevelRole, "20"},
        {remote, M::tcSystem, M::LevelRole, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topology->Name + " " + std::to_string(c.column));
        EXPECT_EQ(Cell(c.topology, c.column, c.role), c.expected);
    }
    // A client node shows its own values, "-" for none.
    const QModelIndex dmz = view->model->IndexOfClient(
        dynamic_cast<TClient*>(paris->Entities().GetItem(0)));
    // Its id went from 10 to 10, so there is no new alarm.
    EXPECT_EQ(dmz.siblingAtColumn(M::tcMajor).data().toString(), "-");
    EXPECT_EQ(dmz.siblingAtColumn(M::tcSecurity).data(M::LevelRole).toInt(), 90);
    // The root's own clients come after the first-level topologies.
    EXPECT_EQ(view->model->rowCount(), 4);
    // Three topologies take rows 0 to 2, so root-fw is row 3.
    EXPECT_NE(view->model->ClientAt(view->model->index(3, 0)), nullptr);
}

TEST_F(TopoViewTest, SumsFollowAReportedClientChange)
{
    using M = TTopoTreeModel;
    // Read once before the change, so that a figure the model had kept would show up below as 75.
    EXPECT_EQ(Cell(paris, M::tcSystem, M::LevelRole), "75");
    auto* dmz = dynamic_cast<TClient*>(paris->Entities().GetItem(0));
    dmz->Status.SetSystemStatus("88/100");
    dmz->Status.SetCurrentMajorId(14);   // 4 new
    // The status was changed directly on the appliance, so this call is what tells the view. Paris
    // goes from 5 to 5 + 4 = 9 and its level from 75 to 88, while Core, which does not hold this
    // appliance, stays at 5.
    main->Views().NotifyClientChanged(dmz);
    EXPECT_EQ(Cell(paris, M::tcSystem, M::LevelRole), "88");
    EXPECT_EQ(Cell(paris, M::tcMajor), "9");
    EXPECT_EQ(Cell(core, M::tcMajor), "5");
}

TEST_F(TopoViewTest, DropsAboveBelowAndOnReorderTheModelAndMarkTheProjectModified)
{
    struct Case {
        const char* what;
        TTopology** moved;
        TTopology** target;   // none: the root
        TTopoTreeModel::TDropMode mode;
        std::vector<std::string> rootOrder;
    };
    // Each row starts from the order the one before left. Remote goes ahead of Paris, then behind
    // it, then into Lyon, where it vanishes from the root's list, and comes back as the root's
    // last child. Finally Core leaves Paris and settles just after Lyon.
    const Case cases[] = {
        {"above", &remote, &paris, TTopoTreeModel::dmAbove, {"Remote", "Paris", "Lyon"}},
        {"below", &remote, &paris, TTopoTreeModel::dmBelow, {"Paris", "Remote", "Lyon"}},
        {"on", &remote, &lyon, TTopoTreeModel::dmOn, {"Paris", "Lyon"}},
        {"back on the root", &remote, nullptr, TTopoTreeModel::dmOn, {"Paris", "Lyon", "Remote"}},
        {"a sub-topology out", &core, &lyon, TTopoTreeModel::dmBelow, {"Paris", "Lyon", "Core", "Remote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->Project().SetModified(false);
        // The root is addressed as -1, which is what a missing target turns into.
        ASSERT_TRUE(view->model->MoveTopology((*c.moved)->ID, c.target ? (*c.target)->ID : -1, c.mode));
        EXPECT_EQ(Names(main->Project().Root()), c.rootOrder);
        EXPECT_TRUE(main->Project().Modified());
    }
    EXPECT_EQ(core->Parent(), &main->Project().Root());
    EXPECT_EQ(core->CountClients(false), 2);   // its clients came along
}

TEST_F(TopoViewTest, ATreeDropLandsWhereTheIndicatorShowsAndNeverOnADescendant)
{
    TTopoTreeModel& model = *view->model;
    // Between rows: before the topology below the gap.
    std::unique_ptr<QMimeData> data(Drag(remote));
    // Row 0 under the invalid index means the gap above the first root row, so Remote lands before
    // Paris.
    ASSERT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_EQ(Names(main->Project().Root()), (std::vector<std::string>{"Remote", "Paris", "Lyon"}));

    // Paris on its own sub-topology Core, or on itself: refused, nothing moves.
    data.reset(Drag(paris));
    // Row and column -1 mean a drop on the item itself and not between rows. Both the query and
    // the drop are tried, since the drop has to refuse by itself even if nobody asked beforehand.
    EXPECT_FALSE(model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, model.IndexOfTopology(core)));
    EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.IndexOfTopology(core)));
    EXPECT_FALSE(model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, model.IndexOfTopology(paris)));
    EXPECT_EQ(core->Parent(), paris);
    // Nor on a client node.
    const QModelIndex client = model.index(0, 0, model.IndexOfTopology(core));
    // Core has no sub-topologies here, so its first row is already an appliance; the check guards
    // the test against a change in the set-up.
    ASSERT_NE(model.ClientAt(client), nullptr);
    data.reset(Drag(lyon));
    EXPECT_FALSE(model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, client));
    // On a topology: its last child.
    ASSERT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.IndexOfTopology(core)));
    EXPECT_EQ(lyon->Parent(), core);
}

TEST_F(TopoViewTest, RenamesGoThroughTheModel)
{
    std::vector<std::string> errors;
    view->ShowError = [&](const std::string& text) { errors.push_back(text); };
    // A plain index is good only while the model's rows stay where they are; it serves all four
    // cases because a rename moves nothing.
    const QModelIndex name = view->model->IndexOfTopology(lyon);
    struct Case {
        const char* typed;
        bool accepted;
        const char* result;
    };
    // Names are compared without regard to case, so PARIS clashes with Paris, but a topology does
    // not clash with itself, which lets Lyon become LYON. An empty name is accepted and replaced
    // by a placeholder.
    const Case cases[] = {{"PARIS", false, "Lyon"},   // a sibling's name
                          {"LYON", true, "LYON"},     // a change of case alone
                          {"", true, "<noname>"},
                          {"Lyon west", true, "Lyon west"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        main->Project().SetModified(false);
        EXPECT_EQ(view->model->setData(name, QString(c.typed), Qt::EditRole), c.accepted);
        EXPECT_EQ(lyon->Name, c.result);
        // A refused name must leave the project unmodified, which is why the flag is cleared
        // before each case.
        EXPECT_EQ(main->Project().Modified(), c.accepted);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Name already exists"}));
    // Clients are not renamed here.
    EXPECT_FALSE(view->model->flags(view->model->index(3, 0)) & Qt::ItemIsEditable);
}

TEST_F(TopoViewTest, TheFocusedTopologyComesBackFromTheViewAttributes)
{
    view->FocusTopology(core);
    // Writes the focus into the view's record; the windows built below share nothing else with
    // this one that could tell them the topology.
    view->StoreState();
    TView* record = view->View;
    EXPECT_EQ(record->GetAttribute("FocusedTopologyID"), std::to_string(core->ID));
    ASSERT_NE(view->Frame, nullptr);
    EXPECT_EQ(view->Frame->Topology(), core);

    TforTopologicalView again(record, main->Views());
    EXPECT_EQ(again.FocusedTopology(), core);
    // No topology has this id, so the lookup fails and the focus falls back to Paris, the first
    // row.
    record->SetAttribute("FocusedTopologyID", "9999");   // gone: the first node
    TforTopologicalView first(record, main->Views());
    EXPECT_EQ(first.FocusedTopology(), paris);
    // The record outlives the two local windows, so its Form has to name the window that stays.
    view->View->Form = view;
}

TEST_F(TopoViewTest, AddingAndRemovingTopologiesAndClients)
{
    std::vector<std::string> errors;
    view->ShowError = [&](const std::string& text) { errors.push_back(text); };
    std::string answer = "  Nice  ";
    // Reads answer by reference, so changing that string later changes what the next call
    // receives. The blanks around the first answer show that the name is trimmed before use.
    view->AskName = [&](std::string& name) {
        name = answer;
        return true;
    };
    TTopology* nice = view->AddTopology(remote);
    ASSERT_NE(nice, nullptr);
    EXPECT_EQ(nice->Name, "Nice");
    EXPECT_EQ(view->FocusedTopology(), nice);
    answer = "nice";
    // Clashes with Nice, as case is ignored: no topology is made, the result is null and the error
    // is shown.
    EXPECT_EQ(view->AddTopology(remote), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Name already exists"}));

    // A client node: out of its topology, still in the project; the focus goes to the next sibling.
    TClient* first = dynamic_cast<TClient*>(core->Entities().GetItem(0));
    view->RemoveNode(view->model->IndexOfClient(first));
    EXPECT_EQ(core->Entities().IndexOf(first), -1);
    EXPECT_GE(main->Project().Clients().IndexOf(first), 0);
    // core-1 was entry 0, so after its removal entry 0 is core-2, its former neighbour.
    EXPECT_EQ(view->model->ClientAt(view->tvMain->currentIndex()), core->Entities().GetItem(0));

    bool confirm = false;
    // Captures confirm by reference: the first removal of Lyon is declined and changes nothing,
    // the second goes through and moves the focus to Remote, the next sibling.
    view->Ask = [&](const std::string&) { return confirm; };
    view->RemoveNode(view->model->IndexOfTopology(lyon));
    EXPECT_EQ(Names(main->Project().Root()), (std::vector<std::string>{"Paris", "Lyon", "Remote"}));
    confirm = true;
    view->RemoveNode(view->model->IndexOfTopology(lyon));
    EXPECT_EQ(Names(main->Project().Root()), (std::vector<std::string>{"Paris", "Remote"}));
    EXPECT_EQ(view->FocusedTopology(), remote);
}

TEST_F(TopoViewTest, TheAlarmIndicatorChoosesTheAlarmColumns)
{
    using M = TTopoTreeModel;
    struct Case {
        uint8_t indicator;
        bool current, cumulated;
    };
    // Indicator 0 shows only the cumulated columns, 1 only the current ones and 2 both pairs; the
    // major and minor columns of a pair go together.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}}) {
        // Converted because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.indicator));
        main->Project().AlarmIndicator = c.indicator;
        // The columns follow the project's setting only when this is called, so it comes after the
        // assignment.
        view->ApplyAlarmColumns();
        EXPECT_EQ(!view->tvMain->isColumnHidden(M::tcMajor), c.current);
        EXPECT_EQ(!view->tvMain->isColumnHidden(M::tcMinor), c.current);
        EXPECT_EQ(!view->tvMain->isColumnHidden(M::tcMajorC), c.cumulated);
        EXPECT_EQ(!view->tvMain->isColumnHidden(M::tcMinorC), c.cumulated);
    }
}

// At the window's first size every column title reads whole in the grid font the user chose.
TEST_F(TopoViewTest, TheColumnTitlesReadWholeAtTheFirstSize)
{
    TTavrikConfiguration settings;
    // The font size is a setting shared beyond this test, so the user's value is kept and put back
    // at the end.
    const int32_t chosen = settings.GetGridsFontSize();
    for (const int32_t size : {8, 12, 16}) {
        SCOPED_TRACE(size);
        settings.SetGridsFontSize(size);
        main->DisplayView(vtTopological, false);
        // Closing a window deletes it only later. Handling the deferred deletions now makes the
        // next call build a new view, which takes the new font size; from here on the fixture's
        // view pointer must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main->DisplayView(vtTopological, true);
        auto* shown = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(shown, nullptr);
        const QHeaderView& header = *shown->tvMain->header();
        for (int column = 0; column < TTopoTreeModel::kColumnCount; ++column) {
            SCOPED_TRACE(shown->model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
            // The size hint is the width the header itself needs for the title, so a narrower
            // section would cut it off.
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
        }
    }
    settings.SetGridsFontSize(chosen);
}

// A view that was not laid out at its place yet (one behind the view on top
// since the project was opened) keeps the tree's width when it is stored.
TEST_F(TopoViewTest, AViewNotLaidOutYetKeepsTheTreesWidthWhenStored)
{
    view->View->SetAttributeInt("TreeWidth", 640);
    {
        // This window is never shown, so its splitter has no real sizes; storing those would
        // overwrite the 640.
        TforTopologicalView again(view->View, main->Views());
        again.StoreState();
        EXPECT_EQ(view->View->GetAttribute("TreeWidth"), "640");
    }
    view->View->Form = view;
}

// The tree keeps the width it had when the project is opened again, also
// when the view's window is narrower than the tree before it is maximised.
TEST_F(TopoViewTest, TheTreeComesBackAtItsWidthWhenTheProjectIsOpenedAgain)
{
    main->resize(1800, 1000);   // wider than the tree and its diagram, whatever the screen
    main->show();
    QTemporaryDir folder;
    const std::string file = QStringToPath(folder.filePath("sites.ckp")).Bytes();
    for (const int width : {700, 400}) {
        SCOPED_TRACE(width);
        // Looked up in every pass, because opening the project replaces the view windows and
        // leaves older pointers dangling.
        auto* shown = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window()));
        // Maximised, over a narrow place it is restored to.
        auto* window = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        ASSERT_NE(window, nullptr);
        // The window gets a normal size of 300 before it is maximised, narrower than both tree
        // widths tried, so a width taken from the normal size could not hold the tree.
        window->showNormal();
        window->resize(300, 400);
        window->showMaximized();
        QApplication::processEvents();
        DragSplitterHandle(*shown->SplitterTree, width);
        // Makes sure the drag reached the width before it is saved; otherwise the final comparison
        // would prove nothing.
        ASSERT_EQ(shown->panMainTree->width(), width);
        ASSERT_TRUE(main->SaveProjectAs(file, ""));
        // Opened while the window is small, as at a start before it is maximised.
        main->resize(main->minimumSize());
        // Lets the small size take effect before the project is opened; the window is enlarged
        // only after the view has been restored.
        QApplication::processEvents();
        ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
        QApplication::processEvents();
        main->resize(1800, 1000);
        QApplication::processEvents();
        shown = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window()));
        QApplication::processEvents();
        EXPECT_EQ(shown->panMainTree->width(), width);
        // The tree must not get its width back at the cost of the diagram beside it.
        EXPECT_GT(shown->panTopology->width(), 100);
    }
}

// A main window whose flat and topological views are open, the topology
// "Paris" holding the appliance "paris-gw".
class ViewWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        TforMain::RegisterViewWindow(vtFlat, {});
        TforMain::RegisterViewWindow(vtTopological, {});
        RegisterFlatView();
        RegisterTopologicalView();
        main = std::make_unique<TforMain>(true);
        main->resize(1400, 900);
        main->show();
        // Activation is granted by the window system and arrives later, and the tests depend on
        // which window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        TProject& project = main->Project();
        paris = project.AddTopology(project.Root(), "Paris");
        gateway = project.AddClient(std::make_unique<TClient>("paris-gw"));
        paris->Entities().Add(gateway);
        main->DisplayView(vtFlat, true);
        main->DisplayView(vtTopological, true);
        flat = main->Views().FindViewForm(vtFlat);
        topo = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(flat, nullptr);
        ASSERT_NE(topo, nullptr);
        // The view form sits directly inside its MDI window, so its parent is the window that is
        // maximised and activated.
        flatWindow = qobject_cast<QMdiSubWindow*>(flat->parentWidget());
        topoWindow = qobject_cast<QMdiSubWindow*>(topo->parentWidget());
        ASSERT_NE(flatWindow, nullptr);
        ASSERT_NE(topoWindow, nullptr);
    }
    void TearDown() override
    {
        // The main window and its views go first, while their registrations still stand.
        main.reset();
        TforMain::RegisterViewWindow(vtFlat, {});
        TforMain::RegisterViewWindow(vtTopological, {});
    }

    std::unique_ptr<TforMain> main;
    TTopology* paris = nullptr;
    TClient* gateway = nullptr;
    TforViewForm* flat = nullptr;
    TforTopologicalView* topo = nullptr;
    QMdiSubWindow *flatWindow = nullptr, *topoWindow = nullptr;
};

// A maximised view that closes while no window of the frame is active (a
// view that closes itself behind its wait window, as the manager view does
// when its connection is lost) leaves the next view maximised, and the other
// views come to the front maximised as well.
TEST_F(ViewWindows, TheViewsStayMaximisedWhenAMaximisedOneClosesWhileNoneIsActive)
{
    main->mdiArea->setActiveSubWindow(topoWindow);
    topoWindow->showMaximized();
    ASSERT_TRUE(topoWindow->isMaximized());

    // Another window is active as the view closes.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Waits until the main window has really lost activation, since closing the view earlier would
    // test the ordinary case. The limit of 10 seconds turns a missing activation into a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isActiveWindow(); }, 10000));
    // From here on topo and topoWindow must not be used; the view is looked up again by its type.
    topo->close();
    QApplication::processEvents();
    elsewhere.hide();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isActiveWindow(); }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(main->Views().FindViewForm(vtTopological), nullptr);
    // The flat view is the only one left, so it has to become active and take over the maximised
    // state, though it was never maximised itself in this test.
    EXPECT_EQ(main->mdiArea->activeSubWindow(), flatWindow);
    EXPECT_TRUE(flatWindow->isMaximized());

    // A view opened again comes maximised too.
    main->DisplayView(vtTopological, true);
    TforViewForm* again = main->Views().FindViewForm(vtTopological);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(again->parentWidget())->isMaximized());
}

// The state hint goes with its view's window: it stays while that window is
// the active one and goes when another view window becomes active, as it goes
// at its hide button.
TEST_F(ViewWindows, TheStateHintGoesWithItsViewWindow)
{
    topo->FocusTopology(paris);
    ASSERT_NE(topo->Frame, nullptr);
    TDiagramObject* object = topo->Frame->ObjectOf(gateway);
    ASSERT_NE(object, nullptr);
    // Refers to the frame's own hint, so it holds only as long as the frame stays the same through
    // all the cases.
    const QWidget& hint = *topo->Frame->Hint;
    // Ctrl+Space on the diagram shows the hint of the selected appliance.
    const auto showHint = [&] {
        // Activates the window each time, because the second case leaves the flat view in front.
        // The appliance is selected and the diagram focused before the key is sent, as the hint is
        // shown for the selection.
        main->mdiArea->setActiveSubWindow(topoWindow);
        object->setSelected(true);
        topo->Frame->FlowMain->setFocus();
        QTest::keyClick(topo->Frame->FlowMain, Qt::Key_Space, Qt::ControlModifier);
        QApplication::processEvents();
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Case cases[] = {
        {"its window stays the active one", [] { QApplication::processEvents(); }, true},
        {"another view window becomes the active one", [&] { main->mdiArea->setActiveSubWindow(flatWindow); }, false},
        {"its hide button", [&] { QTest::mouseClick(topo->Frame->Hint->butHide, Qt::LeftButton); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two of the three cases end with the hint hidden, so each begins by showing it. The
        // assertion that it is visible makes sure that a hidden hint afterwards is the work of the
        // case's own action.
        showHint();
        ASSERT_TRUE(hint.isVisible());
        c.act();
        QApplication::processEvents();
        EXPECT_EQ(hint.isVisible(), c.shown);
    }
}

} // namespace
