// The objects database window against the emulator at command version 9:
// the database as the editor export shows it (kinds, counts, marks, members,
// colours), its sorting and refresh, and the selection a module asks for
// through its binding (operators, maximum count, pseudo-objects, user at host).

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelConfig.h"
#include "compo/IRes.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Hosts h1 ... hN (h2 global and local-first), a range, two networks (one
// global), services, protocols (one global), a service group, and groups
// nested in each other: "loop" holds itself, "outer" holds "inner", which
// holds "outer" again.
std::string ObjectBase(int hosts)
{
    // Each record is a bracketed header, its key=value lines and a blank line that ends it. The
    // groups below name h1 and h3, so hosts must be at least 3 for their members to exist.
    std::string text;
    for (int i = 1; i <= hosts; ++i) {
        const bool global = i == 2;
        text += std::string(global ? "[global host " : "[host ") + "h" + std::to_string(i) + "]\nip=10.0."
                + std::to_string(i / 250) + "." + std::to_string(i % 250) + "\n"
                + (global ? "localfirst=1\n" : "") + (i == 3 ? "comment=third host\n" : "") + "\n";
    }
    // The records stand out of name order on purpose of the checks: lan comes before hq and outer
    // before inner, so a sorted result can only come from the window. There is no record for users
    // groups, whose root row is expected all the same.
    text += "[range pool]\nbegin=10.1.0.10\nend=10.1.0.99\n\n"
            "[network lan]\nip=10.0.0.0\nmask=16\n\n"
            "[global network hq]\nip=192.168.0.0\nmask=24\n\n"
            "[service http]\nport=80\nproto=tcp\n\n"
            "[service high]\nport=1024\ntoport=65535\nproto=tcp\n\n"
            "[protocol gre]\nprotonumber=47\n\n"
            "[global protocol esp]\nprotonumber=50\n\n"
            "[servicegroup webs]\nmember=http\n\n"
            "[group loop]\nmember=h1\nmember=loop\n\n"
            "[group outer]\nmember=inner\nmember=h3\n\n"
            "[group inner]\nmember=outer\nmember=h1\n\n";
    return text;
}

// An invalid index has no data and gives an empty string, so a row that was not found shows up as
// a failed comparison and not as a crash.
std::string Text(const QModelIndex& index)
{
    return QStringToAnsi(index.data().toString());
}

// The texts of a column below parent.
Lines Column(QAbstractItemModel& model, const QModelIndex& parent, int column = 0)
{
    // An invalid parent stands for the top level, so Column(model, {}) lists the kind roots. The
    // rows come in the model's present order, and members of a group that has not been fetched are
    // not among them.
    Lines texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.push_back(Text(model.index(row, column, parent)));
    return texts;
}

// A group row opened as the view opens it: its members fetched.
void OpenGroup(QTreeView& tree, const QModelIndex& group)
{
    // Expanding may already make the view fetch the members, and the model is asked afterwards
    // whether any are left. The fetch is then done by hand where the view has not laid out its
    // rows yet.
    tree.expand(group);
    if (tree.model()->canFetchMore(group))
        tree.model()->fetchMore(group);
}

// The first row whose column 0 is exactly this name, case included, or an invalid index. An
// invalid parent means the top level, so a misspelt root in a nested call searches the roots
// instead. The index is not persistent: look it up again after a sort or a refresh.
QModelIndex Row(QAbstractItemModel& model, const QModelIndex& parent, const std::string& name)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (Text(model.index(row, 0, parent)) == name)
            return model.index(row, 0, parent);
    return {};
}

// Runs act on the objects database window once it is shown modally.
void OnWindow(const std::function<void(TforBasic& window)>& act)
{
    // The call that shows the window blocks in its own event loop, so the action has to be armed
    // first and run from that loop. The timer polls until the window is the active modal one.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* window = qobject_cast<TforBasic*>(QApplication::activeModalWidget());
        if (!window || window->objectName() != "forObjectSelectV2")
            return;
        // Stopped before act runs, because act may process events itself and would otherwise be
        // entered a second time. Deletion is deferred as this code still runs inside the timer's
        // own signal.
        timer->stop();
        timer->deleteLater();
        // Nothing closes the window after act, so act must end by clicking a button that does;
        // until then the call that opened the window does not return.
        act(*window);
    });
    timer->start();
}

// Bob is written before Ann, so the order ann, bob in the user test shows that the window sorts.
// The part after the first comma is the base that test configures, and the rows are shown without
// it.
constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
cn=Bob Builder
uid=bob
[user uid=ann,ou=users,o=corp]
cn=Ann Analyst
uid=ann
)";

// Each test calls Open first, since the session is used by everything after it. Windows are then
// either built with Window and driven through their widgets, or opened by the module's binding
// with OnWindow armed beforehand.
class ObjectDBWindowTest : public ApplianceSessionTest {
protected:
    // refusals: commands the appliance refuses ("[refuse ...]" records).
    void Open(int hosts = 12, const std::string& refusals = {})
    {
        // Held in a named string because the call below takes a plain character pointer, which
        // must stay valid until it returns.
        const std::string objects = ObjectBase(hosts);
        StartApplianceWithAreas(9, {{"objects.txt", objects.c_str()}, {"users.txt", kDirectory},
                                    {"refusals.txt", refusals.c_str()}});
        session->EnableErrorMessages(true);
    }
    // A window of this test program on a request.
    std::unique_ptr<TforObjectSelectV2> Window(TFWObjectV2Select& request)
    {
        // The window is built but not executed, so no modal loop runs and the test goes on at
        // once. It works on the caller's request and writes the result there; declare the request
        // before the window so that it outlives it.
        return std::make_unique<TforObjectSelectV2>(session.get(), TObjectFilterEvent(), request, false);
    }
};

// The editor is opened through the binding, and the checks run inside its modal loop. They go from
// the roots to the rows of a kind, then to colours and last to nested groups, since opening groups
// adds rows to the model.
TEST_F(ObjectDBWindowTest, TheEditorShowsEveryKindWithCountsMarksMembersAndColours)
{
    Open(3000);
    // Set before the window opens. With globals off, h2, hq and esp would be missing and the
    // checks below on marks and networks would fail.
    TTavrikConfiguration().SetShowGlobals(true);
    OnWindow([&](TforBasic& window) {
        auto* tree = window.findChild<QTreeView*>("vstObjectDB");
        QAbstractItemModel& model = *tree->model();
        // A kind without any object still has its root, as Users Groups does here.
        EXPECT_EQ(Column(model, {}), (Lines{"Users", "Hosts", "Ranges", "Networks", "Protocols", "Services",
                                            "Services Groups", "Users Groups", "Groups"}));
        // Column 1 of a root holds its count, and index 1 is Hosts, the second root. The global h2
        // is counted with the local ones.
        EXPECT_EQ(Column(model, {}, 1)[1], "3000 objects");
        const QModelIndex hosts = Row(model, {}, "Hosts");
        // h2 is the one host written as global and local-first, so it must carry both marks while
        // h1 carries no global mark.
        const QModelIndex h2 = Row(model, hosts, "h2");
        ASSERT_TRUE(h2.isValid());
        EXPECT_TRUE(h2.data(TObjectTreeModel::GlobalMarkRole).toBool());
        EXPECT_TRUE(h2.data(TObjectTreeModel::LocalFirstMarkRole).toBool());
        EXPECT_FALSE(Row(model, hosts, "h1").data(TObjectTreeModel::GlobalMarkRole).toBool());
        EXPECT_EQ(Text(Row(model, hosts, "h3").siblingAtColumn(1)), "10.0.0.3, Host");
        EXPECT_EQ(Text(Row(model, hosts, "h3").siblingAtColumn(4)), "third host");
        // Local and global networks are merged under one root and sorted by name, whichever list
        // they came from.
        EXPECT_EQ(Column(model, Row(model, {}, "Networks")), (Lines{"hq", "lan"}));
        EXPECT_EQ(Text(Row(model, Row(model, {}, "Services"), "high").siblingAtColumn(1)), "1024 -> 65535, tcp");

        // Colours: the roots, then even and odd rows of a kind.
        TTavrikConfiguration settings;
        // Turns the brush's colour into the form the settings use, so that the two can be compared
        // directly.
        auto background = [](const QModelIndex& index) {
            return RgbToColor(index.data(Qt::BackgroundRole).value<QBrush>().color().rgb());
        };
        // Roots take the odd colour of the settings. Rows below a root start with the even colour,
        // and the second row takes a shade derived from that even colour, not the odd one.
        EXPECT_EQ(background(hosts), settings.GetColorOdd());
        EXPECT_EQ(background(model.index(0, 0, hosts)), settings.GetColorEven());
        EXPECT_EQ(background(model.index(1, 0, hosts)), AdjustColor(settings.GetColorEven(), -6, -6, -6));

        // Members come when a group opens; a group met again below itself stays closed.
        const QModelIndex groups = Row(model, {}, "Groups");
        const QModelIndex loop = Row(model, groups, "loop");
        // The count is known before the group is opened, and the group's mention of itself counts
        // as a member: h1 and loop make 2.
        EXPECT_EQ(Text(loop.siblingAtColumn(1)), "2 members in this group");
        OpenGroup(*tree, loop);
        EXPECT_EQ(Column(model, loop), (Lines{"h1", "loop"}));
        // Without this stop a group that holds itself could be opened without end. The inner row
        // is listed as a member but offers no children.
        EXPECT_FALSE(model.hasChildren(Row(model, loop, "loop")));
        const QModelIndex outer = Row(model, groups, "outer");
        OpenGroup(*tree, outer);
        const QModelIndex inner = Row(model, outer, "inner");
        OpenGroup(*tree, inner);
        // The path is outer, inner, outer: the ring closes one level deeper than in loop, so the
        // check must look at all the ancestors and not just the direct parent.
        EXPECT_EQ(Column(model, inner), (Lines{"h1", "outer"}));
        EXPECT_FALSE(model.hasChildren(Row(model, inner, "outer")));
        window.findChild<QPushButton*>("bOK")->click();
    });
    // Returns once the action above has clicked bOK; the trace is printed if it reports failure.
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr)) << Trace();
}

// The refusal matches search=0, which cuts off one of the two network lists. A kind is thus read
// from two lists, and the failure of one must lose neither the other list nor the other kinds.
TEST_F(ObjectDBWindowTest, AKindWhoseFirstLoadFailsShowsOneBoxAndTheOtherKindsStillShow)
{
    // The local networks cannot be read; the global ones can.
    Open(12, "[refuse networks]\nwords=config object list\ntype=network\nsearch=0\n");
    // Emptied so that the count at the end covers the window's own boxes and nothing from the
    // start of the session.
    ui.boxes.clear();
    OnWindow([&](TforBasic& window) {
        QAbstractItemModel& model = *window.findChild<QTreeView*>("vstObjectDB")->model();
        EXPECT_EQ(Column(model, {}), (Lines{"Users", "Hosts", "Ranges", "Networks", "Protocols", "Services",
                                            "Services Groups", "Users Groups", "Groups"}));
        EXPECT_EQ(Column(model, {}, 1)[1], "12 objects");
        EXPECT_TRUE(Row(model, Row(model, {}, "Hosts"), "h3").isValid());
        EXPECT_TRUE(Row(model, Row(model, {}, "Services"), "high").isValid());
        EXPECT_EQ(Column(model, Row(model, {}, "Networks")), Lines{"hq"}) << "the list that could be read";
        window.findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr)) << Trace();
    // One box for the failed list, with the appliance's own words in it, and none for the kinds
    // that were read.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Refused on demand"), std::string::npos) << ui.boxes[0].text;
}

// With no search value in the record, both network lists are refused. Two refusals must still give
// a single box, and the root must tell "could not be read" apart from "read and empty".
TEST_F(ObjectDBWindowTest, AKindNoneOfWhoseListsCanBeReadShowsOneBoxAndIsNotLoaded)
{
    // Neither the local nor the global networks can be read.
    Open(12, "[refuse networks]\nwords=config object list\ntype=network\n");
    ui.boxes.clear();
    OnWindow([&](TforBasic& window) {
        QAbstractItemModel& model = *window.findChild<QTreeView*>("vstObjectDB")->model();
        const QModelIndex networks = Row(model, {}, "Networks");
        ASSERT_TRUE(networks.isValid());
        // The cell beside the root's name: the same row at the top level, column 1.
        EXPECT_EQ(model.index(networks.row(), 1).data().toString(), "<Not loaded>") << "not \"0 objects\"";
        EXPECT_FALSE(model.hasChildren(networks));
        EXPECT_TRUE(Row(model, Row(model, {}, "Hosts"), "h3").isValid());
        window.findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr)) << Trace();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Refused on demand"), std::string::npos) << ui.boxes[0].text;
}

// The setting alone hides global objects here, as the editor export takes no scope from the test.
TEST_F(ObjectDBWindowTest, WithoutGlobalsOnlyLocalObjectsShow)
{
    Open();
    TTavrikConfiguration().SetShowGlobals(false);
    OnWindow([&](TforBasic& window) {
        QAbstractItemModel& model = *window.findChild<QTreeView*>("vstObjectDB")->model();
        const Lines hosts = Column(model, Row(model, {}, "Hosts"));
        EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "h2"), 0);
        // The 12 hosts less the global h2. Protocols and networks lose esp and hq in the same way
        // and keep their local object.
        EXPECT_EQ(hosts.size(), 11u);
        EXPECT_EQ(Column(model, Row(model, {}, "Protocols")), Lines{"gre"});
        EXPECT_EQ(Column(model, Row(model, {}, "Networks")), Lines{"lan"});
        window.findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr));
}

// Natural order compares runs of digits as numbers, so h10 follows h9 and stands at index 9, where
// plain text order would put it right after h1.
TEST_F(ObjectDBWindowTest, SortingIsNaturalAndKeepsTheKindRootsInOrder)
{
    Open();
    TFWObjectV2Select request(skHosts | skNetworks | skGroups, sboMultiSelect, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    QTreeView* tree = window->vstObjectDB;
    QAbstractItemModel& model = *tree->model();
    const QModelIndex hosts = Row(model, {}, "Hosts");
    EXPECT_EQ(Column(model, hosts)[0], "h1");
    EXPECT_EQ(Column(model, hosts)[1], "h2");
    EXPECT_EQ(Column(model, hosts)[9], "h10");

    struct Case {
        int column;
        Qt::SortOrder order;
        std::string firstHost, lastHost; // empty: not looked at
    };
    // The cases run on one window, so each starts from the order the case before it left behind.
    const Case cases[] = {
        {0, Qt::DescendingOrder, "h12", "h1"},
        {1, Qt::AscendingOrder, "h1", "h12"},  // 10.0.0.1 ... 10.0.0.12, numbers as numbers
        {1, Qt::DescendingOrder, "h12", "h1"},
        {3, Qt::AscendingOrder, "", "h2"},     // the global host last
        {4, Qt::DescendingOrder, "h3", ""},    // the one comment first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.order == Qt::AscendingOrder ? " up" : " down"));
        // The signal is emitted directly instead of clicking with a mouse. One emission moves the
        // indicator to the column or flips it, and the second one below flips it if the direction
        // is still the wrong one.
        if (tree->header()->sortIndicatorSection() != c.column || tree->header()->sortIndicatorOrder() != c.order)
            tree->header()->sectionClicked(c.column);
        if (tree->header()->sortIndicatorOrder() != c.order)
            tree->header()->sectionClicked(c.column);
        ASSERT_EQ(tree->header()->sortIndicatorOrder(), c.order);
        // Sorting applies within a kind: the roots keep this order even when the rows below them
        // are descending.
        EXPECT_EQ(Column(model, {}), (Lines{"Hosts", "Networks", "Groups"}));
        const Lines names = Column(model, Row(model, {}, "Hosts"));
        if (!c.firstHost.empty()) {
            EXPECT_EQ(names.front(), c.firstHost);
        }
        if (!c.lastHost.empty()) {
            EXPECT_EQ(names.back(), c.lastHost);
        }
    }
}

// One window goes through a kind choice, a refresh, a name filter, a scope and a bad pattern.
// Later checks build on the rows left by earlier steps, so the order of the steps matters.
TEST_F(ObjectDBWindowTest, ARefreshKeepsTheKindAndTheSelectionAndRunsNothingElseMeanwhile)
{
    Open();
    TFWObjectV2Select request(skHosts | skNetworks | skGroups, sboMultiSelect, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    window->show();
    QAbstractItemModel& model = *window->vstObjectDB->model();
    window->cbObjectType->setCurrentIndex(window->cbObjectType->findText("Hosts"));
    // Changing the index from code does not send activated, which a combo box keeps for a choice
    // made by the user, so the test sends it.
    window->cbObjectType->activated(window->cbObjectType->currentIndex());
    EXPECT_EQ(Column(model, {}), Lines{"Hosts"});
    // With one kind chosen, its root is the only top-level row, hence index (0, 0) is Hosts here
    // and in the checks below.
    const QModelIndex h5 = Row(model, model.index(0, 0), "h5");
    window->vstObjectDB->selectionModel()->select(h5, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // Nothing else runs during the refresh: no queued call, no click.
    bool ranBetween = false;
    // A zero-length timer fires as soon as any event loop gets control. If the refresh processed
    // events while it waits for the appliance, the flag would be set by the time click returns.
    QTimer::singleShot(0, window.get(), [&] { ranBetween = true; });
    window->bApplyFilter->click();
    EXPECT_FALSE(ranBetween);
    EXPECT_EQ(Column(model, {}), Lines{"Hosts"});
    // Read anew from the selection model, because the index taken before the refresh may no longer
    // be valid.
    const QModelIndexList selected = window->vstObjectDB->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(Text(selected[0]), "h5");
    EXPECT_TRUE(window->vstObjectDB->isEnabled());
    // A wait cursor left behind would still be on the stack here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A name filter, then a scope.
    window->eMainFilter->setText("H1");
    window->bApplyFilter->click();
    // The filter matches from the start of the name, without regard to case and with no star
    // typed: H1 finds h1 and h10 to h12 but not h2.
    EXPECT_EQ(Column(model, model.index(0, 0)), (Lines{"h1", "h10", "h11", "h12"}));
    window->eMainFilter->setText("*");
    window->cbGlobalLocal->setCurrentIndex(window->cbGlobalLocal->findText("Global"));
    window->bApplyFilter->click();
    EXPECT_EQ(Column(model, model.index(0, 0)), Lines{"h2"});

    // A pattern the matcher cannot read is said; the rows and the window stay usable.
    window->eMainFilter->setText("[h");
    window->bApplyFilter->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The search criteria is invalid.");
    // The rows of the last good filter are kept; a pattern that fails does not empty the tree.
    EXPECT_EQ(Column(model, model.index(0, 0)), Lines{"h2"});
    EXPECT_TRUE(window->vstObjectDB->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Three rows are selected where the request allows two, so the result shows both the limit and the
// order in which objects are taken.
TEST_F(ObjectDBWindowTest, ASelectionThroughTheBindingComesBackWithTheFirstObjectsAndTheOperator)
{
    Open();
    // The third argument is a bit mask of the operators offered: 0x3 offers the first two, which
    // is why bLower is hidden.
    TFWObjectV2Select request(skHosts | skGroups, sboMultiSelect, 0x3, ssLocal | ssGlobal);
    request.MaxCount = 2;
    OnWindow([&](TforBasic& window) {
        auto* tree = window.findChild<QTreeView*>("vstObjectDB");
        QAbstractItemModel& model = *tree->model();
        EXPECT_FALSE(window.findChild<QToolButton*>("bLower")->isVisible());
        const QModelIndex hosts = Row(model, {}, "Hosts");
        for (const char* name : {"h4", "h1", "h3"})
            tree->selectionModel()->select(Row(model, hosts, name),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Moves the current row without touching the selection; a plain change of the current row
        // would replace the three selected ones.
        tree->selectionModel()->setCurrentIndex(Row(model, hosts, "h1"), QItemSelectionModel::NoUpdate);
        window.findChild<QToolButton*>("bDifferent")->click();
        auto* ok = window.findChild<QPushButton*>("bOK");
        ok->click();
    });
    ASSERT_TRUE(IObjectsDB::NObjectsSelect(session.get(), &request)) << Trace();
    EXPECT_FALSE(session->WaitForm()->IsVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The rows were selected as h4, h1, h3 but come back in tree order, so h1 and h3 are kept and
    // h4 falls beyond the limit.
    ASSERT_EQ(request.Objects.size(), 2u);
    EXPECT_EQ(request.Objects[0]->GetName(), "h1");
    EXPECT_EQ(request.Objects[1]->GetName(), "h3");
    EXPECT_EQ(request.Operator, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The selection will be limited to the first 2 objects.");
}

// The first part looks at the rows a request's options add to each kind; the second follows one
// user-at-host window from its preset operator to the collected result.
TEST_F(ObjectDBWindowTest, PseudoObjectsAndUserAtHostFollowTheRequest)
{
    Open();
    struct Case {
        const char* what;
        TSelectBehaviors options;
        Lines userRows, hostRows, groupRows; // their first rows (the users' directory is empty)
    };
    const Case cases[] = {
        {"none and any", sboOfferNone | sboOfferAny, {"<Any>", "<None>"}, {"<Any>", "<None>"}, {"<Any>", "<None>"}},
        {"any only", sboOfferAny, {"<Any>"}, {"<Any>", "h1"}, {"<Any>", "inner"}},
        {"neither", 0, {}, {"h1"}, {"inner"}},
        {"user at host: none under users only", sboOfferNone | sboOfferAny | sboUserAtHost, {"<Any>", "<None>"},
         {"<Any>", "h1"}, {"<Any>", "inner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFWObjectV2Select request(skUsers | skHosts | skGroups, c.options, 0x1, ssLocal | ssGlobal);
        auto window = Window(request);
        QAbstractItemModel& model = *window->vstObjectDB->model();
        // The copy is capped by the rows there are, so asking for 9 of 2 rows gives 2. Under Users
        // 9 is more than any case expects, so a surplus row is noticed too.
        auto first = [&](const char* root, size_t count) {
            const Lines rows = Column(model, Row(model, {}, root));
            return Lines(rows.begin(), rows.begin() + std::ptrdiff_t(std::min(count, rows.size())));
        };
        EXPECT_EQ(first("Users", 9), c.userRows);
        EXPECT_EQ(first("Hosts", c.hostRows.size()), c.hostRows);
        EXPECT_EQ(first("Groups", c.groupRows.size()), c.groupRows);
        // The window is never shown in this loop, so isVisible would be false for any panel;
        // isVisibleTo tells whether the panel would show with its window.
        EXPECT_EQ(window->panUserAtHost->isVisibleTo(window.get()), bool(c.options & sboUserAtHost));
    }

    // User at host: a host, then the any row, forces the operator equal.
    TFWObjectV2Select request(skUsers | skHosts, sboOfferNone | sboOfferAny | sboUserAtHost, 0x3,
                              ssLocal | ssGlobal);
    // Preset before the window is built, which reads it to press the matching button.
    request.Operator = 1;
    auto window = Window(request);
    window->show();
    EXPECT_EQ(window->edUser->text(), "<None>");
    EXPECT_TRUE(window->bOperators[1]->isChecked()); // the preset operator pressed
    EXPECT_FALSE(window->bOperators[0]->isChecked());
    EXPECT_FALSE(window->bOperators[2]->isVisibleTo(window.get()));
    QAbstractItemModel& model = *window->vstObjectDB->model();
    const QModelIndex hosts = Row(model, {}, "Hosts");
    window->vstObjectDB->setCurrentIndex(Row(model, hosts, "h4"));
    EXPECT_EQ(window->edHost->text(), "h4");
    window->bOperators[1]->click();
    window->vstObjectDB->setCurrentIndex(Row(model, hosts, "<Any>"));
    EXPECT_EQ(window->edHost->text(), "<Any>");
    window->bOperators[1]->click(); // refused while the host is the any-object
    // Writes the choice into the request without closing the window.
    window->CollectSelection();
    EXPECT_TRUE(request.Objects.empty());
    // The "<None>" shown as user comes back as an empty name, and the host as a pointer to the one
    // shared any-object, so the comparison is by address.
    EXPECT_EQ(request.UserAtHost.Name, "");
    EXPECT_EQ(request.UserAtHost.Object, &ObjectAny());
    // Equal wins over both the preset 1 and the click above, because the host is the any-object.
    EXPECT_EQ(request.Operator, 0);
}

// Directory users are fetched on request only. The test counts both the questions put to the user
// and the searches sent, so that a needless one of either kind is caught.
TEST_F(ObjectDBWindowTest, DirectoryUsersLoadOnAskingAndAGeneralRequestIsConfirmedOnce)
{
    Open();
    // The directory is switched on before the window is built, as the first display already
    // depends on it.
    session->GetLdapInfo().Enabled = true;
    session->GetLdapInfo().BaseDN = "ou=users,o=corp";
    TTavrikConfiguration().SetUsersConfirmIfInternalLdap(true);
    TFWObjectV2Select request(skUsers | skHosts, sboMultiSelect, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    QAbstractItemModel& model = *window->vstObjectDB->model();
    // Counts over the whole session, so the expected numbers below are running totals: 0, then 1
    // and then 2.
    auto searches = [&] {
        const Lines all = Received();
        return std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.starts_with("USER LIST"); });
    };
    // The first display loads no user.
    const QModelIndex users = Row(model, {}, "Users");
    EXPECT_EQ(Text(users.siblingAtColumn(1)), "<Not loaded>");
    EXPECT_TRUE(users.siblingAtColumn(1).data(TObjectTreeModel::NotLoadedRole).toBool());
    EXPECT_EQ(searches(), 0);
    EXPECT_TRUE(ui.questions.empty());

    ui.confirmAnswer = false;
    window->bApplyFilter->click();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].kind, 0);
    // Declining leaves the users unloaded and sends nothing. The answer is not remembered, so the
    // next click asks again.
    EXPECT_EQ(Text(Row(model, {}, "Users").siblingAtColumn(1)), "<Not loaded>");
    EXPECT_EQ(searches(), 0);

    ui.confirmAnswer = true;
    window->bApplyFilter->click();
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(Received().back(), "USER LIST cn=*");
    EXPECT_EQ(Column(model, Row(model, {}, "Users")), (Lines{"uid=ann", "uid=bob"})); // without the base
    EXPECT_EQ(Text(Row(model, {}, "Users").siblingAtColumn(1)), "2 objects");
    window->bApplyFilter->click(); // the same general request: neither asked nor sent again
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(searches(), 1);

    window->eMainFilter->setText("B");
    window->bApplyFilter->click();
    // The typed text gets a closing star, which makes it a search by beginning. It differs from
    // the general request and is therefore sent.
    EXPECT_EQ(Received().back(), "USER LIST cn=B*");
    EXPECT_EQ(Column(model, Row(model, {}, "Users")), Lines{"uid=bob"});

    // A double quote would end the search's value: refused, nothing sent.
    window->eMainFilter->setText("b\" cn=\"*");
    window->bApplyFilter->click();
    // Still the two earlier searches, the general one and the one for B.
    EXPECT_EQ(searches(), 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
}

TEST_F(ObjectDBWindowTest, TheKindsOfferedFollowTheRequestAndTheLastColumnFillsTheTree)
{
    Open();
    struct Case {
        TSelectKinds kinds;
        Lines offered;
    };
    // A single kind needs no "<Any>" entry, two service kinds share one Services entry, and
    // several kinds get "<Any>" in front. skOfferAnyEntry asks for that entry even with one kind.
    const Case cases[] = {
        {skTcpServices, {"Services"}},
        {skTcpServices | skUdpServices, {"Services"}},
        {skHosts | skGroups, {"<Any>", "Hosts", "Groups"}},
        {skProtocols | skOfferAnyEntry, {"<Any>", "Protocols"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered.back());
        TFWObjectV2Select request(c.kinds, 0, 0, ssLocal | ssGlobal);
        auto window = Window(request);
        Lines offered;
        for (int i = 0; i < window->cbObjectType->count(); ++i)
            offered.push_back(QStringToAnsi(window->cbObjectType->itemText(i)));
        EXPECT_EQ(offered, c.offered);
        if (c.offered.size() == 1) {
            EXPECT_EQ(Column(*window->vstObjectDB->model(), {}), c.offered);
        }
    }

    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    window->show();
    // Two widths show that the last column follows the window and does not merely fit by chance at
    // one size.
    for (int width : {900, 1100}) {
        window->resize(width, 600);
        QApplication::processEvents();
        QHeaderView* header = window->vstObjectDB->header();
        // The right edge of the last column meets the edge of the viewport: neither a gap nor a
        // scroll range is left.
        EXPECT_EQ(header->sectionPosition(4) + header->sectionSize(4), window->vstObjectDB->viewport()->width());
    }
}

TEST_F(ObjectDBWindowTest, ARootClickInAMultipleSelectionTakesEveryRowOfItsKind)
{
    Open();
    TFWObjectV2Select request(skHosts | skNetworks, sboMultiSelect, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    window->show();
    QAbstractItemModel& model = *window->vstObjectDB->model();
    const QModelIndex networks = Row(model, {}, "Networks");
    window->vstObjectDB->clicked(networks);
    Lines selected;
    for (const QModelIndex& index : window->vstObjectDB->selectionModel()->selectedRows())
        selected.push_back(Text(index));
    // The selection model promises no row order. In byte order the capital N puts the root, which
    // is selected along with its rows, before hq and lan.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Lines{"Networks", "hq", "lan"}));
}

// h3 could be chosen under Hosts, but the same name as a member below a group is no valid answer,
// so the button depends on where the row stands and not on its object alone.
TEST_F(ObjectDBWindowTest, AMemberRowOfAGroupCannotBeConfirmed)
{
    Open();
    TFWObjectV2Select request(skHosts | skGroups, 0, 0, ssLocal | ssGlobal);
    auto window = Window(request);
    window->show();
    QTreeView* tree = window->vstObjectDB;
    QAbstractItemModel& model = *tree->model();
    const QModelIndex outer = Row(model, Row(model, {}, "Groups"), "outer");
    OpenGroup(*tree, outer);
    tree->setCurrentIndex(Row(model, outer, "h3"));
    EXPECT_FALSE(window->bOK->isEnabled());
    tree->setCurrentIndex(outer);
    EXPECT_TRUE(window->bOK->isEnabled());
    tree->setCurrentIndex(Row(model, {}, "Hosts"));
    // Setting the current row from code sends no clicked signal, so the click is added by hand.
    tree->clicked(Row(model, {}, "Hosts"));
    EXPECT_FALSE(window->bOK->isEnabled()); // a root row has no object
}

} // namespace
