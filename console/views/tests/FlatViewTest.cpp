#include "console/views/FFlatView.h"
#include "console/views/OFlatGridModel.h"

#include "console/project/OClientDataSource.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(FlatGridSort, AddressesCompareAsNumbersAndOtherTextsAsText)
{
    struct Case {
        const char* a;
        const char* b;
        int column;
        int expected;
    };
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
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareCellTexts(c.a, c.b, c.column), c.expected);
    }
}

class FlatViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        TforMain::RegisterViewWindow(vtFlat, {});
        RegisterFlatView();
        main = std::make_unique<TforMain>(true);
        const char* rows[][3] = {{"lyon-01", "10.0.0.10", "TVU70"},  {"lyon-02", "10.0.0.9", "TVU70"},
                                 {"nice-01", "10.0.1.2", "TVU250"},  {"brest-01", "10.0.2.1", "TVU120"},
                                 {"paris-01", "10.0.0.100", "TVU250"}};
        for (const auto& row : rows) {
            auto client = std::make_unique<TClient>(row[0]);
            client->SetObjectType(KindFromStoredName(row[2]));
            client->SetAddress(row[1]);
            client->SetPassword("secret");
            client->OnlineState = osOnline;
            main->Project().AddClient(std::move(client));
        }
        main->Project().AddClient(std::make_unique<TClient>("ghost", true));
        main->Project().SetModified(false);
        main->DisplayView(vtFlat, true);
        view = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { TforMain::RegisterViewWindow(vtFlat, {}); }

    // The names of the data rows, top to bottom.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        auto visit = [&](auto&& self, const QModelIndex& parent) -> void {
            for (int row = 0; row < view->model->rowCount(parent); ++row) {
                const QModelIndex index = view->model->index(row, 0, parent);
                if (TClient* client = view->model->ClientAt(index))
                    names.push_back(client->Name());
                self(self, index);
            }
        };
        visit(visit, QModelIndex());
        return names;
    }

    std::unique_ptr<TforMain> main;
    TforFlatView* view = nullptr;
};

TEST_F(FlatViewTest, TheViewMenuMakesItAndItShowsTheClientsWithoutGhosts)
{
    EXPECT_TRUE(main->acFlatView->isEnabled());
    EXPECT_EQ(Names(), (std::vector<std::string>{"lyon-01", "lyon-02", "nice-01", "brest-01", "paris-01"}));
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
    const QModelIndex second = view->model->index(1, 0);
    EXPECT_TRUE(view->model->IsGroupRow(second));
    EXPECT_EQ(view->model->data(second, Qt::DisplayRole).toString().toStdString(), "Model : TVU250 (2)");
    EXPECT_EQ(Names(), (std::vector<std::string>{"brest-01", "nice-01", "paris-01", "lyon-01", "lyon-02"}));

    // A selected group row stands for every client below it.
    view->grid->selectionModel()->select(second, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(view->SelectedClients().size(), 2u);
    EXPECT_EQ(view->FocusedEntity(), nullptr);

    EXPECT_EQ(main->Project().FlatViewData.FindColumn("Model")->ColGroupIndex, 0);
    EXPECT_TRUE(main->Project().Modified());
}

TEST_F(FlatViewTest, MovedAndHiddenColumnsAreKeptInTheProjectAndComeBack)
{
    QHeaderView* header = view->grid->header();
    header->moveSection(header->visualIndex(TClientDataSource::cnAddress), 0);
    header->setSectionHidden(TClientDataSource::cnSerial, true);
    view->GroupBy(TClientDataSource::cnModel);   // stores the visibility too
    TFlatViewData& data = main->Project().FlatViewData;
    EXPECT_EQ(data.FindColumn("Address")->ColIndex, 0);
    EXPECT_EQ(data.FindColumn("Enabled")->ColIndex, 1);
    EXPECT_FALSE(data.FindColumn("Serial")->ColVisible);

    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/columns.ckp";
    ASSERT_TRUE(main->Project().Save(file, "pw"));
    TProject again;
    ASSERT_EQ(again.Load(file, "pw"), psLoaded);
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
    const QModelIndex cell = view->model->index(0, TClientDataSource::cnEnabled);
    TClient* client = view->model->ClientAt(cell);
    view->CellDoubleClicked(cell);
    EXPECT_FALSE(client->Enabled);
    EXPECT_EQ(client->OnlineState, osUnknown);
    EXPECT_TRUE(main->Project().Modified());
    view->CellDoubleClicked(view->model->IndexOf(client).siblingAtColumn(TClientDataSource::cnEnabled));
    EXPECT_TRUE(client->Enabled);
    EXPECT_EQ(client->OnlineState, osUnknown);   // not given back

    view->CellDoubleClicked(view->model->IndexOf(client).siblingAtColumn(TClientDataSource::cnMonitoring));
    EXPECT_FALSE(client->MonitoringOn);
}

TEST_F(FlatViewTest, ThePasswordCellHasNoText)
{
    const QModelIndex cell = view->model->index(0, TClientDataSource::cnPassword);
    ASSERT_FALSE(view->model->ClientAt(cell)->Password().empty());
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole)})
        EXPECT_FALSE(view->model->data(cell, role).isValid()) << role;
}

TEST_F(FlatViewTest, ClientsAddedAndRemovedElsewhereAreFollowed)
{
    TClient* added = main->Project().AddClient(std::make_unique<TClient>("rennes-01"));
    main->Views().NotifyClientAdded(added);
    EXPECT_EQ(view->model->DataRowCount(), 6);
    TClient* first = main->Project().Clients().GetClient(0);
    main->Views().NotifyEntityRemoved(first);
    EXPECT_EQ(view->model->DataRowCount(), 5);
    EXPECT_FALSE(view->model->IndexOf(first).isValid());
    EXPECT_EQ(view->sbInfo->text().toStdString(), "5/5 Clients");
}

TEST_F(FlatViewTest, CommandsThatAreNotThereLeaveTheirButtonsDisabled)
{
    EXPECT_FALSE(view->bAdd->isEnabled());
    EXPECT_FALSE(view->bRemove->isEnabled());
    EXPECT_FALSE(view->bUpdateInfos->isEnabled());
    EXPECT_FALSE(view->bCheckDisponibility->isEnabled());
    EXPECT_TRUE(view->btnShowLegend->isEnabled());
}

} // namespace
