/*
 * Checks the flat client grid, from its plain text functions up to the whole window. The first
 * tests call CompareCellTexts and TGridFilter directly, with no window. The later ones share a
 * fixture that builds a main window, fills its project with five clients and a ghost, and opens
 * the flat view on it. They act on the view through its widgets, its methods or the main window's
 * notifications, then read back the grid, the project or a saved file. A client put into the
 * project after the view opens reaches the grid through a notification, and a test that makes its
 * own session pool destroys the main window first.
 */
#include "console/views/FFilterBuilder.h"
#include "console/views/FFlatView.h"
#include "console/views/USelectionActions.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/views/OGridFilter.h"
#include "console/views/OFlatGridModel.h"

#include "console/manager/DManagerMenus.h"
#include "console/project/OClientDataSource.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/OCkpAddrBook.h"
#include "commonlib/ZelUtils.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QAction>
#include <QDataStream>
#include <QMimeData>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(FlatGridSort, AddressesCompareAsNumbersAndOtherTextsAsText)
{
    struct Case {
        const char* a;
        const char* b;
        int column;
        // Compared exactly, so the function has to return -1, 0 or 1 and not just any negative or
        // positive number.
        int expected;
    };
    // Both texts must be full addresses for the numeric comparison. "10.0.0" has three parts, so
    // it compares as text and comes first as a prefix of the other; "fw.example.net" comes last
    // because 'f' is above '1'. "Paris" comes before "paris" because capitals have lower character
    // codes.
    const Case cases[] = {
        {"10.0.0.9", "10.0.0.10", TClientDataSource::cnAddress, -1},
        {"192.168.1.20", "10.0.0.1", TClientDataSource::cnAddress, 1},
        {"10.0.0.1", "10.0.0.1", TClientDataSource::cnAddress, 0},
        {"10.0.0.9", "10.0.0.10", TClientDataSource::cnName, 1},        // not the address column
        {"10.0.0.256", "10.0.0.10", TClientDataSource::cnAddress, 1},   // not an address: as text
        {"fw.example.net", "10.0.0.10", TClientDataSource::cnAddress, 1},
        {"10.0.0", "10.0.0.10", TClientDataSource::cnAddress, -1},
        {"Paris", "paris", TClientDataSource::cnName, -1},   // case counts
    };
    for (const Case& c : cases) {
        // The same check serves the whole table, so the trace is what tells which pair failed.
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareCellTexts(c.a, c.b, c.column), c.expected);
    }
}

// Order operators follow the column's kind as sorting does, but the text operators ignore case:
// "LYON-01" equals "lyon-01" here, while the sort keeps "Paris" and "paris" apart.
TEST(GridFilter, ConditionsTestCellTextsAsTheGridSortsThem)
{
    using C = TClientDataSource::TColumn;
    struct Case {
        int column;
        TFilterOperator op;
        const char* value;
        const char* cell;
        bool expected;
    };
    // In a pattern, % takes a run of characters, even an empty one, and _ takes exactly one; the
    // whole cell has to match. For "paris-dmz-2", "par%-_" lets % take "is-dmz" and _ take "2".
    // "par%-__" fails because neither dash is followed by exactly two characters: "dmz-2" has five
    // and "2" has one. A cell of spaces counts as blank.
    const Case cases[] = {
        {C::cnName, foEquals, "LYON-01", "lyon-01", true},
        {C::cnName, foNotEquals, "lyon-01", "lyon-02", true},
        {C::cnAddress, foLess, "10.0.0.10", "10.0.0.9", true},   // as numbers
        {C::cnName, foLess, "10.0.0.10", "10.0.0.9", false},     // as text
        {C::cnAddress, foGreaterOrEqual, "10.0.0.9", "10.0.0.9", true},
        {C::cnName, foContains, "DMZ", "paris-dmz-2", true},
        {C::cnName, foNotContains, "dmz", "paris-dmz-2", false},
        {C::cnName, foBeginsWith, "Par", "paris-dmz-2", true},
        {C::cnName, foEndsWith, "-2", "paris-dmz-2", true},
        {C::cnName, foLike, "par%-_", "paris-dmz-2", true},
        {C::cnName, foLike, "par%-__", "paris-dmz-2", false},
        {C::cnName, foLike, "%", "", true},
        {C::cnName, foNotLike, "lyon%", "paris", true},
        {C::cnCompany, foBlank, "", "  ", true},
        {C::cnCompany, foNotBlank, "", "Example", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FilterOperatorName(c.op)) + " " + c.value + " / " + c.cell);
        TGridFilter filter;
        filter.Conditions = {{c.column, c.op, c.value}};
        // Matches asks for cell texts through a function of the column number. With a single
        // condition there is a single cell to give, so the column is ignored.
        EXPECT_EQ(filter.Matches([&](int) { return std::string(c.cell); }), c.expected);
    }
}

// AnyOf is off in a new filter, so the conditions have to hold together until it is set.
TEST(GridFilter, AllOrAnyOfTheConditions)
{
    using C = TClientDataSource::TColumn;
    TGridFilter filter;
    filter.Conditions = {{C::cnName, foBeginsWith, "lyon"}, {C::cnModel, foEquals, "TVU70"}};
    // Stands in for a grid row: the name column gives the first text and other columns the second.
    // The inner function copies the two pointers, so it can be used after the outer one returns;
    // the texts themselves are literals.
    auto row = [](const char* name, const char* model) {
        return [=](int column) { return std::string(column == C::cnName ? name : model); };
    };
    EXPECT_TRUE(filter.Matches(row("lyon-1", "TVU70")));
    EXPECT_FALSE(filter.Matches(row("lyon-1", "TVU250")));
    // The row that just failed on its model now passes on its name alone; "nice-1" with TVU250
    // meets neither condition and still fails.
    filter.AnyOf = true;
    EXPECT_TRUE(filter.Matches(row("lyon-1", "TVU250")));
    EXPECT_FALSE(filter.Matches(row("nice-1", "TVU250")));
    // A filter with no conditions lets a row through. Clearing a view's filter relies on this.
    EXPECT_TRUE(TGridFilter().Matches(row("any", "thing")));
}

// A filter is written as lines of tab-separated fields, with columns and operators by name, and
// the column list given to Read decides which names are known.
TEST(GridFilter, FilterTextsReadBackAndForeignTextsAreRefused)
{
    const TFilterColumns columns = FlatFilterColumns();
    TGridFilter filter;
    filter.AnyOf = true;
    // Tabs and line ends are the separators of the format and the backslash starts an escape, so
    // values holding them show that Write escapes and Read undoes it. The middle condition checks
    // that an empty value survives as well.
    filter.Conditions = {{TClientDataSource::cnName, foLike, "a\tb\t%"},
                         {TClientDataSource::cnCustom2, foNotBlank, ""},
                         {TClientDataSource::cnDescription, foContains, "two\nlines\\ and\ttab\n"}};
    TGridFilter read;
    std::string error;
    ASSERT_TRUE(read.Read(filter.Write(columns), columns, error)) << error;
    EXPECT_TRUE(read.AnyOf);
    // Fatal on a mismatch, because the loop below indexes three conditions.
    ASSERT_EQ(read.Conditions.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Conditions[i].Column, filter.Conditions[i].Column);
        EXPECT_EQ(read.Conditions[i].Operator, filter.Conditions[i].Operator);
        EXPECT_EQ(read.Conditions[i].Value, filter.Conditions[i].Value);
    }
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"\x01\x02" "binary", "Not a filter file"},
        {"", "Not a filter file"},
        {"TavrikGridFilter 1\nCondition\tPassword\tEquals\tsecret\n", "Line 2: unknown column \"Password\""},
        {"TavrikGridFilter 1\nCondition\tName\tMatches\tx\n", "Line 2: unknown operator \"Matches\""},
        {"TavrikGridFilter 1\nCondition\tName\tEquals\n", "Line 2: not a condition"},
        {"TavrikGridFilter 1\nCondition\tName\tEquals\tbad\\q\n", "Line 2: bad value"},
    };
    for (const Case& c : cases) {
        // Starts from a filter that already holds three conditions, so a failing Read that emptied
        // or partly filled its target would show as another count.
        TGridFilter kept = read;
        std::string why;
        EXPECT_FALSE(kept.Read(c.text, columns, why));
        EXPECT_EQ(why, c.error);
        EXPECT_EQ(kept.Conditions.size(), 3u);   // unchanged
    }
}

// gtest makes a new fixture object for each test, so the project and window start fresh, while the
// view registration and ClientCommands are shared by the process and have to be reset by hand.
class FlatViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Drops whatever was registered for the flat view before registering the real one, and
        // does so before the main window is made.
        TforMain::RegisterViewWindow(vtFlat, {});
        RegisterFlatView();
        ClientCommands() = {};   // each test gives the commands it needs
        main = std::make_unique<TforMain>(true);
        // The data is chosen for the tests below: the addresses sort differently as numbers and as
        // text, and the models form groups of two, two and one. Changing a row changes the
        // expected orders and counts.
        const char* rows[][3] = {{"lyon-01", "10.0.0.10", "TVU70"},  {"lyon-02", "10.0.0.9", "TVU70"},
                                 {"nice-01", "10.0.1.2", "TVU250"},  {"brest-01", "10.0.2.1", "TVU120"},
                                 {"paris-01", "10.0.0.100", "TVU250"}};
        for (const auto& row : rows) {
            auto client = std::make_unique<TClient>(row[0]);
            client->SetObjectType(KindFromStoredName(row[2]));
            client->SetAddress(row[1]);
            client->SetPassword("secret");
            // Online from the start, so the test that switches a client off can see the flag being
            // lost.
            client->OnlineState = osOnline;
            main->Project().AddClient(std::move(client));
        }
        // The ghost counts in the project, which then holds six clients, but has no row in the
        // grid, which shows five.
        main->Project().AddClient(std::make_unique<TClient>("ghost", true));
        // Filling the project must not count as a change, since several tests check that their own
        // action sets Modified.
        main->Project().SetModified(false);
        main->DisplayView(vtFlat, true);
        view = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the view
        // without checking it.
        ASSERT_NE(view, nullptr);
    }
    // Takes the registration back so that later tests in the same process do not find a flat view
    // they did not ask for. The main window is still alive here; it goes with the fixture's
    // members.
    void TearDown() override { TforMain::RegisterViewWindow(vtFlat, {}); }

    // The names of the data rows, top to bottom.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Walks the model depth first, so grouped and ungrouped grids are both read in model
        // order. The function receives itself as an argument because a lambda has no name to call,
        // and its return type is spelled out because it is used before it could be deduced.
        auto visit = [&](auto&& self, const QModelIndex& parent) -> void {
            for (int row = 0; row < view->model->rowCount(parent); ++row) {
                const QModelIndex index = view->model->index(row, 0, parent);
                // A group row has no client and adds no name, but its children are still visited.
                if (TClient* client = view->model->ClientAt(index))
                    names.push_back(client->Name());
                self(self, index);
            }
        };
        visit(visit, QModelIndex());
        return names;
    }

    std::unique_ptr<TforMain> main;
    // Not owned by the fixture, and no longer to be used once the view is closed or the main
    // window is reset.
    TforFlatView* view = nullptr;
};

TEST_F(FlatViewTest, TheViewMenuMakesItAndItShowsTheClientsWithoutGhosts)
{
    EXPECT_TRUE(main->acFlatView->isEnabled());
    EXPECT_EQ(Names(), (std::vector<std::string>{"lyon-01", "lyon-02", "nice-01", "brest-01", "paris-01"}));
    // Rows shown, then rows in total; the ghost is in neither number.
    EXPECT_EQ(view->sbInfo->text().toStdString(), "5/5 Clients");
}

TEST_F(FlatViewTest, AddressesSortAsNumbers)
{
    view->grid->sortByColumn(TClientDataSource::cnAddress, Qt::AscendingOrder);
    EXPECT_EQ(Names(), (std::vector<std::string>{"lyon-02", "lyon-01", "paris-01", "nice-01", "brest-01"}));
}

TEST_F(FlatViewTest, GroupingByModelPutsEachModelsClientsBelowOneRowAndPersists)
{
    view->GroupBy(TClientDataSource::cnModel);
    ASSERT_EQ(view->model->rowCount(), 3);
    // Group rows are ordered by their text, so TVU120 comes first, TVU250 second and TVU70 last,
    // although 70 is the smallest number.
    const QModelIndex second = view->model->index(1, 0);
    EXPECT_TRUE(view->model->IsGroupRow(second));
    EXPECT_EQ(view->model->data(second, Qt::DisplayRole).toString().toStdString(), "Model : TVU250 (2)");
    EXPECT_EQ(Names(), (std::vector<std::string>{"brest-01", "nice-01", "paris-01", "lyon-01", "lyon-02"}));

    // A selected group row stands for every client below it.
    view->grid->selectionModel()->select(second, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(view->SelectedClients().size(), 2u);
    EXPECT_EQ(view->FocusedEntity(), nullptr);

    // Grouping is written to the project at once and marks it modified, with no need to close the
    // view. Index 0 is the first grouping level.
    EXPECT_EQ(main->Project().FlatViewData.FindColumn("Model")->ColGroupIndex, 0);
    EXPECT_TRUE(main->Project().Modified());
}

TEST_F(FlatViewTest, MovedAndHiddenColumnsAreKeptInTheProjectAndComeBack)
{
    QHeaderView* header = view->grid->header();
    // moveSection takes visual positions, so the column number is converted first. Address moves
    // to the front and pushes Enabled to position 1 and Monitoring to position 2.
    header->moveSection(header->visualIndex(TClientDataSource::cnAddress), 0);
    header->setSectionHidden(TClientDataSource::cnSerial, true);
    view->GroupBy(TClientDataSource::cnModel);   // stores the visibility too
    TFlatViewData& data = main->Project().FlatViewData;
    EXPECT_EQ(data.FindColumn("Address")->ColIndex, 0);
    EXPECT_EQ(data.FindColumn("Enabled")->ColIndex, 1);
    EXPECT_FALSE(data.FindColumn("Serial")->ColVisible);

    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "columns.ckp").Bytes();
    ASSERT_TRUE(main->Project().Save(file, "pw"));
    // Loading into a second project shows that the layout really went through the file and is not
    // just still in memory.
    TProject again;
    ASSERT_EQ(again.Load(file, "pw"), psLoaded);
    // The view is closed before the layout is replaced, so the reopened one has to build its
    // header from the loaded data. From here on the fixture's view pointer is out of date, and the
    // new window is looked up again.
    main->DisplayView(vtFlat, false);
    QApplication::processEvents();
    main->Project().FlatViewData = again.FlatViewData;
    main->DisplayView(vtFlat, true);
    auto* reopened = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->grid->header()->logicalIndex(0), TClientDataSource::cnAddress);
    EXPECT_EQ(reopened->grid->header()->logicalIndex(1), TClientDataSource::cnEnabled);
    EXPECT_EQ(reopened->grid->header()->logicalIndex(2), TClientDataSource::cnMonitoring);
    EXPECT_TRUE(reopened->grid->header()->isSectionHidden(TClientDataSource::cnSerial));
    EXPECT_EQ(reopened->model->GroupColumn(), TClientDataSource::cnModel);
}

TEST_F(FlatViewTest, ADoubleClickOnEnabledTogglesItAndASwitchedOffClientLosesItsOnlineFlag)
{
    // Row 0 is lyon-01, which SetUp made enabled and online.
    const QModelIndex cell = view->model->index(0, TClientDataSource::cnEnabled);
    TClient* client = view->model->ClientAt(cell);
    view->CellDoubleClicked(cell);
    EXPECT_FALSE(client->Enabled);
    EXPECT_EQ(client->OnlineState, osUnknown);
    EXPECT_TRUE(main->Project().Modified());
    // The cell is looked up again from the client, since a model index is not meant to be kept
    // across a change of the model.
    view->CellDoubleClicked(view->model->IndexOf(client).siblingAtColumn(TClientDataSource::cnEnabled));
    EXPECT_TRUE(client->Enabled);
    EXPECT_EQ(client->OnlineState, osUnknown);   // not given back

    view->CellDoubleClicked(view->model->IndexOf(client).siblingAtColumn(TClientDataSource::cnMonitoring));
    EXPECT_FALSE(client->MonitoringOn);
}

TEST_F(FlatViewTest, ThePasswordCellHasNoText)
{
    const QModelIndex cell = view->model->index(0, TClientDataSource::cnPassword);
    // SetUp gave this client a password, so the missing text below cannot come from an empty one.
    ASSERT_FALSE(view->model->ClientAt(cell)->Password().empty());
    // The answer has to be an invalid variant, not an empty or masked text, for showing, editing
    // and the tooltip alike.
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole)})
        EXPECT_FALSE(view->model->data(cell, role).isValid()) << role;
}

TEST_F(FlatViewTest, ClientsAddedAndRemovedElsewhereAreFollowed)
{
    TClient* added = main->Project().AddClient(std::make_unique<TClient>("rennes-01"));
    // AddClient only fills the project; this notification is what the view follows.
    main->Views().NotifyClientAdded(added);
    EXPECT_EQ(view->model->DataRowCount(), 6);
    TClient* first = main->Project().Clients().GetClient(0);
    // Only the notification is sent and the client stays in the project, so the row goes on the
    // notification alone. The total of 5 below is therefore the view's own count: six rows less
    // one.
    main->Views().NotifyEntityRemoved(first);
    EXPECT_EQ(view->model->DataRowCount(), 5);
    EXPECT_FALSE(view->model->IndexOf(first).isValid());
    EXPECT_EQ(view->sbInfo->text().toStdString(), "5/5 Clients");
}

TEST_F(FlatViewTest, CommandsThatAreNotThereLeaveTheirButtonsDisabled)
{
    // SetUp emptied ClientCommands, so these buttons have nothing to run. The legend button needs
    // no command and stays enabled.
    EXPECT_FALSE(view->bAdd->isEnabled());
    EXPECT_FALSE(view->bRemove->isEnabled());
    EXPECT_FALSE(view->bUpdateInfos->isEnabled());
    EXPECT_FALSE(view->bCheckDisponibility->isEnabled());
    EXPECT_TRUE(view->btnShowLegend->isEnabled());
}

TEST_F(FlatViewTest, TheFilterShowsOnlyTheRowsItLetsThrough)
{
    TGridFilter filter;
    filter.Conditions = {{TClientDataSource::cnAddress, foLess, "10.0.0.11"}};
    view->ApplyFilter(filter);
    EXPECT_EQ(Names(), (std::vector<std::string>{"lyon-01", "lyon-02"}));
    EXPECT_EQ(view->sbInfo->text().toStdString(), "2/5 Clients");
    // Kept when the rows are taken again, and with grouping.
    main->Views().NotifyRefresh();
    view->GroupBy(TClientDataSource::cnModel);
    EXPECT_EQ(Names().size(), 2u);
    view->ApplyFilter({});
    EXPECT_EQ(view->sbInfo->text().toStdString(), "5/5 Clients");
}

TEST_F(FlatViewTest, TheFilterBuilderSavesAndOpensFilterFiles)
{
    QTemporaryDir dir;
    // A folder named with an accented letter.
    const std::string file = (QStringToPath(dir.path()) / "lyon \xc3\xa9t\xc3\xa9.flt").Bytes();
    TforFilterBuilder builder(FlatFilterColumns(), FlatFilterCaptions(), view);
    std::vector<std::string> errors;
    // Collects the messages so that their number and wording can be checked.
    builder.ShowError = [&](const std::string& message) { errors.push_back(message); };
    builder.AddCondition({TClientDataSource::cnName, foBeginsWith, "lyon"});
    builder.AddCondition({TClientDataSource::cnModel, foBlank, "ignored"});
    // The second entry of the list means any of the conditions, read back below as AnyOf.
    builder.cbMatch->setCurrentIndex(1);
    ASSERT_TRUE(builder.SaveFile(file));
    // Looks for the file by its real name on disk. Saving and opening alone would also succeed if
    // both garbled the accented letters in the same way.
    EXPECT_TRUE(std::filesystem::is_regular_file(QFile::encodeName(dir.path()).toStdString() + "/lyon \xc3\xa9t\xc3\xa9.flt"));
    // Emptied first, so that what is found after OpenFile can only come from the file.
    builder.SetFilter({});
    EXPECT_EQ(builder.ConditionCount(), 0);
    ASSERT_TRUE(builder.OpenFile(file));
    const TGridFilter filter = builder.Filter();
    EXPECT_TRUE(filter.AnyOf);
    ASSERT_EQ(filter.Conditions.size(), 2u);
    EXPECT_EQ(filter.Conditions[0].Value, "lyon");
    EXPECT_EQ(filter.Conditions[1].Operator, foBlank);
    EXPECT_EQ(filter.Conditions[1].Value, "");   // "is blank" keeps no value
    // A file that is not a filter leaves the builder as it was; the message names it whole,
    // letters the 8-bit page lacks included.
    const std::string otherOnDisk = QFile::encodeName(dir.path()).toStdString()
                                    + "/\xd0\xb4\xd1\x80\xd1\x83\xd0\xb3\xd0\xbe\xd0\xb9 \xc3\xa9t\xc3\xa9.flt";
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before OpenFile reads it.
    std::ofstream(otherOnDisk, std::ios::binary) << "TPF0 binary filter of another program";
    EXPECT_FALSE(builder.OpenFile(otherOnDisk));
    // Exactly one message also shows that the earlier save and open raised none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(AnsiToQString(errors[0]).startsWith(QString::fromUtf8(otherOnDisk) + ": ")) << errors[0];
    EXPECT_NE(errors[0].find("Not a filter file"), std::string::npos);
    EXPECT_EQ(builder.ConditionCount(), 2);
    // The password column is never offered.
    const TFilterColumns columns = FlatFilterColumns();
    EXPECT_TRUE(std::none_of(columns.begin(), columns.end(),
                             [](const auto& c) { return c.first == TClientDataSource::cnPassword; }));
}

TEST_F(FlatViewTest, DraggedRowsCarryTheirClientsOnce)
{
    const QModelIndex first = view->model->index(0, 0), second = view->model->index(1, 0);
    // Two of the three cells are on the same row, as happens when whole rows are selected, and
    // that client must still appear once. mimeData returns a new object that the caller has to
    // delete.
    std::unique_ptr<QMimeData> data(view->model->mimeData({first, first.siblingAtColumn(3), second}));
    QDataStream in(data->data(kClientsMimeType));
    std::vector<int32_t> ids;
    // Reads to the end of the stream instead of a fixed count, so a repeated identifier would show
    // up.
    while (!in.atEnd()) {
        qint32 id = -1;
        in >> id;
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{view->model->ClientAt(first)->ID, view->model->ClientAt(second)->ID}));
}

TEST_F(FlatViewTest, TheContextMenusDirectEntriesOpenARecentAppliancesWebPages)
{
    TTCPClientList threads;
    // The pool points to the thread list, so it is declared after it and destroyed before it.
    TSessionList pool(&threads);
    main->InstallSessionCallbacks(threads, pool);
    auto made = std::make_unique<TClient>("paris-09");
    made->SetObjectType(KindFromStoredName("TVU250"));
    made->SetAddress("10.0.9.1");
    made->SetLogin("admin");
    made->SetPassword("secret");
    made->Attributs().SetValue("CommandVersion", "8");
    made->Attributs().SetValue("Firmware", "9.1.0");
    made->Attributs().SetValue("CurrentPartition", "Main");
    // Taken before the move below, which hands the client to the project and leaves made empty.
    TClient* client = made.get();
    main->Project().AddClient(std::move(made));
    main->Views().NotifyClientAdded(client);
    // The row is found by its client, so the test does not depend on where the grid puts a new
    // row. ClearAndSelect makes it the only selection.
    for (int row = 0; row < view->model->rowCount(); ++row)
        if (view->model->ClientAt(view->model->index(row, 0)) == client)
            view->grid->selectionModel()->select(view->model->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(view->SelectedClients(), TEntityVector{client});

    std::vector<std::string> opened;
    // Takes the place of the real opener and records the address; returning true reports success.
    TdmManagerMenus::Of(*main, pool).OpenWebAdmin = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    auto* context = view->findChild<TdmContextMenus*>();
    ASSERT_NE(context, nullptr);
    QMenu menu;
    TContextualItems items = context->BuildInto(menu);
    // Update sets which entries are enabled for the selection, so it has to run before an entry is
    // triggered: trigger() on a disabled action does nothing.
    context->Update(view->SelectedClients(), items);
    // The part the pages have in common; each case adds its module, so the VPN entry has to open
    // this link followed by "ipsec".
    const std::string link = BuildWebAdminUrl("10.0.9.1", "admin") + "&module=";
    struct Case {
        int tag;
        const char* module;
    };
    const Case cases[] = {{cmtDirectObjects, "objectdbmodule"},
                          {cmtDirectSlotVpn, "ipsec"},
                          {cmtDirectAlarms, "alarms"},
                          {cmtMaintenanceBootPartition, "maintenance"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        opened.clear();
        ASSERT_TRUE(items.Item(c.tag)->isEnabled());
        items.Item(c.tag)->trigger();
        EXPECT_EQ(opened, std::vector<std::string>{link + c.module});
    }
    TSessionItem* item = nullptr;
    EXPECT_FALSE(pool.FindSession(client, item, false)) << "no session";
    // Locals of the test body are destroyed before the fixture's members, so without this the main
    // window would outlive the pool and the thread list.
    main.reset();   // before the pool it uses
}

// "View modifications" of the view's own context menu opens the supervision
// window for the selected appliance once its configuration changed.
TEST_F(FlatViewTest, ViewModificationsOpensTheSupervisionWindowOfTheSelectedAppliance)
{
    TTCPClientList threads;
    TSessionList pool(&threads);
    main->InstallSessionCallbacks(threads, pool);
    main->Project().SuperviceConfigState = true;
    auto made = std::make_unique<TClient>("paris-10");
    made->SetObjectType(KindFromStoredName("TVU250"));
    made->SetAddress("127.0.0.1");   // nothing answers there
    made->Attributs().SetValue("CommandVersion", "9");
    TClient* client = main->Project().AddClient(std::move(made));
    main->Views().NotifyClientAdded(client);
    for (int row = 0; row < view->model->rowCount(); ++row)
        if (view->model->ClientAt(view->model->index(row, 0)) == client)
            view->grid->selectionModel()->select(view->model->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* context = view->findChild<TdmContextMenus*>();
    ASSERT_NE(context, nullptr);
    QMenu menu;
    TContextualItems items = context->BuildInto(menu);
    context->Update(view->SelectedClients(), items);
    EXPECT_FALSE(items.Item(cmtViewDiff)->isEnabled());   // nothing modified yet

    client->ModifiedFiles.Add("filter.txt");
    // The entries keep the state of the last Update, so it is called again once the client has a
    // modified file.
    context->Update(view->SelectedClients(), items);
    ASSERT_TRUE(items.Item(cmtViewDiff)->isEnabled());
    // The supervision window reads the appliance's validated backups first; this
    // project has none, which the window says before it closes.
    std::string told;
    // Has to be ready before the trigger: the call blocks while the window is open, and the script
    // is what reads and closes it.
    ModalScript close({[&told](QWidget* box) {
        told = BoxText(box);
        CloseBox(box);
    }});
    items.Item(cmtViewDiff)->trigger();
    EXPECT_EQ(close.Done(), 1u);
    EXPECT_EQ(told, "No validated backup found. Closing form...");
    main.reset();   // before the pool it uses
}

// "&Add" opens the parameters editor for a new appliance; OK puts it into the
// project and the view, Cancel leaves both as they were.
TEST_F(FlatViewTest, AddOpensTheParametersEditorAndOKPutsTheApplianceInTheProject)
{
    // Supplies the commands that SetUp took away. The view already exists with its buttons
    // disabled, so the refresh that follows is needed to enable them.
    InstallSelectionActions();
    main->Views().NotifyRefresh();
    ASSERT_TRUE(view->bAdd->isEnabled());
    struct Case {
        bool ok;
        int clients;
    };
    // Cancel goes first, while the project is still unmodified and holds six clients, the five
    // rows and the ghost. After OK it would already be modified and hold seven.
    const Case cases[] = {{false, 6}, {true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ok);
        ModalScript editor({[&c](QWidget* window) {
            auto* parameters = qobject_cast<TforMultiParameters*>(window);
            // Inside the script a fatal check leaves only the lambda, so the test itself goes on
            // to the checks after the click.
            ASSERT_NE(parameters, nullptr) << window->metaObject()->className();
            const TEntityFields& fields = parameters->Fields[ppClient];
            fields.edName->setText("marseille-01");
            fields.edAddress->setText("127.0.0.1");
            fields.edLogin->setText("admin");
            fields.edPassword->setText("pw");
            fields.edConfirm->setText("pw");
            QTest::mouseClick(c.ok ? parameters->bOK : parameters->bCancel, Qt::LeftButton);
        }});
        QTest::mouseClick(view->bAdd, Qt::LeftButton);
        EXPECT_EQ(editor.Done(), 1u);
        EXPECT_EQ(main->Project().Clients().Count(), c.clients);
        const std::vector<std::string> names = Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "marseille-01"), c.ok ? 1 : 0);
        EXPECT_EQ(main->Project().Modified(), c.ok);
    }
    TClient* added = main->Project().Clients().Items().back();
    EXPECT_EQ(added->Address(), "127.0.0.1");
    EXPECT_EQ(added->ID, 6);   // the next free identifier
    // The commands are shared by the process, so they are cleared for whatever test runs next.
    ClientCommands() = {};
}

// Ctrl+S in the view saves the project, as the main window's "&Save" does.
TEST_F(FlatViewTest, CtrlSInTheViewSavesTheProject)
{
    QTemporaryDir dir;
    const std::string file = QStringToPath(dir.filePath("site.ckp")).Bytes();
    // Gives the project a file of its own, so that the later save has a place to write to.
    ASSERT_TRUE(main->SaveProjectAs(file, std::string()));
    main->show();
    // Qt delivers a shortcut through the active window and its focused widget, so both are set
    // before the key is sent.
    QApplication::setActiveWindow(main.get());
    // Set after the first save, so the flag can only be cleared by the shortcut.
    main->Project().SetModified(true);
    view->grid->setFocus();
    QTest::keyClick(view->grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(main->Project().Modified());
}

// The console's save takes in what another program changed in the book since
// the console read it: an appliance it removed leaves the view, and one it
// changed shows its values; an appliance the console changed keeps the console's.
TEST_F(FlatViewTest, ASaveTakesInWhatAnotherProgramChangedInTheBook)
{
    QTemporaryDir dir;
    const std::string file = QStringToPath(dir.filePath("site.ckp")).Bytes();
    ASSERT_TRUE(main->SaveProjectAs(file, std::string()));
    {
        // Plays the other program on the same file. The block ends its life before the console
        // saves, and the console still holds the values it read earlier.
        TAddressBookV2Ckp other(false, std::string());
        ASSERT_EQ(other.ReadProjectFile(file, std::string(), -1), psLoaded);
        other.RemoveItem(other.FindByName("lyon-02"));
        other.FindByName("nice-01")->SetText(abfAddress, "10.0.1.200");
        other.FindByName("brest-01")->SetText(abfAddress, "10.0.2.200");
        ASSERT_TRUE(other.SaveToProjectFile(file, std::string()));
    }
    main->Project().Clients().FindByName("brest-01", false)->SetPassword("changed here");
    main->Project().SetModified(true);
    main->acSave->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(main->Project().Modified());
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lyon-02"), 0);
    EXPECT_EQ(main->Project().Clients().FindByName("lyon-02", false), nullptr);
    EXPECT_EQ(main->Project().Clients().FindByName("nice-01", false)->Address(), "10.0.1.200");
    EXPECT_EQ(main->Project().Clients().FindByName("brest-01", false)->Address(), "10.0.2.1");

    // Reads the file afresh, to show that the merged result was written and not only shown in the
    // console.
    TProject read;
    ASSERT_EQ(read.Load(file, std::string()), psLoaded);
    EXPECT_EQ(read.Clients().FindByName("lyon-02", false), nullptr);
    EXPECT_EQ(read.Clients().FindByName("nice-01", false)->Address(), "10.0.1.200");
    EXPECT_EQ(read.Clients().FindByName("brest-01", false)->Address(), "10.0.2.1");
    EXPECT_EQ(read.Clients().FindByName("brest-01", false)->Password(), "changed here");
}

} // namespace

