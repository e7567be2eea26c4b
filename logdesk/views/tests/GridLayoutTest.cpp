// The log grid's columns by family: the default layouts, a changed layout
// kept over a restart, the column form and "&Reset".

#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FCustomizeColumns.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EraseLayouts();
        Restart();
    }
    void TearDown() override
    {
        container_.reset();
        EraseLayouts();
    }
    static void EraseLayouts()
    {
        for (int type = 0; type < kLogTypeCount; ++type)
            TRegistry(LogLayoutKey(TLog(type)), HKEY_CURRENT_USER).EraseKey();
    }
    // A new container, as after a restart of the program.
    void Restart()
    {
        container_.reset();
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        container_->OpenSyslog();
    }
    TforSimpleFiles& Grid() const { return container_->Grid(); }
    bool Shown(const char* field) const { return !Grid().dbgAnalyse->isColumnHidden(LogFieldIndex(field)); }
    // The field of the first shown column under the band's caption; empty when none.
    std::string FirstOfBand(int band) const
    {
        const TBandedHeader* header = Grid().hdrAnalyse;
        for (const TBandedHeader::TBandRun& run : header->BandRuns())
            if (run.Band == band)
                return LogFields()[size_t(header->logicalIndex(run.First))].Name;
        return {};
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
};

TEST_F(GridLayoutTest, EachFamilyShowsItsDefaultColumns)
{
    for (TLog type : {tlSMTP, tlAlarm, tlPvm, tlWebClipp}) {
        SCOPED_TRACE(LogKey(type));
        Grid().ShowLogType(type);
        const TLogGridLayout layout = DefaultLayout(type);
        for (const TLogColumnLayout& column : layout.Columns)
            EXPECT_EQ(Shown(column.Field.c_str()), layout.IsVisible(column.Field)) << column.Field;
        EXPECT_EQ(FirstOfBand(3), "user") << "User first";
    }
}

TEST_F(GridLayoutTest, AChangedFamilyComesBackAfterARestartAndResetGivesTheDefaults)
{
    Grid().ShowLogType(tlSMTP);
    ASSERT_TRUE(Shown("msg"));
    Grid().SetColumnShown("msg", false);
    QHeaderView* header = Grid().dbgAnalyse->horizontalHeader();
    header->moveSection(header->visualIndex(LogFieldIndex("sent")), 0);

    Restart();
    Grid().ShowLogType(tlSMTP);
    EXPECT_FALSE(Shown("msg"));
    EXPECT_EQ(FirstOfBand(0), "sent") << "dropped before the first band, it joins that band";
    Grid().ShowLogType(tlAlarm);
    EXPECT_TRUE(Shown("msg")) << "another family keeps its own";

    Grid().ShowLogType(tlSMTP);
    QStringList asked;
    Answering(
        [&](QWidget* box) {
            if (auto* text = box->findChild<QTextEdit*>("LabMessage"))
                asked << text->toPlainText();
            if (auto* yes = box->findChild<QPushButton*>("BitYes"))
                yes->click();
        },
        [&] { Grid().miReset->trigger(); });
    EXPECT_EQ(asked, QStringList{"Are you sure to reset columns configuration ?"});
    EXPECT_TRUE(Shown("msg"));
    EXPECT_EQ(FirstOfBand(0), "line");
}

TEST_F(GridLayoutTest, TheColumnFormFollowsTheGridAndChangesIt)
{
    Grid().ShowLogType(tlAlarm);
    Grid().miCustomize->trigger();
    TforCustomizeColumns* form = Grid().CustomizeForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(Grid().miCustomize->isChecked());
    auto item = [&](const QString& caption) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(form->tvColumns); *it; ++it)
            if ((*it)->text(0) == caption && (*it)->parent())
                return *it;
        return nullptr;
    };
    ASSERT_TRUE(item("Message"));
    EXPECT_EQ(item("Message")->checkState(0), Qt::Checked);
    EXPECT_EQ(item("Message")->parent()->text(0), "Action") << "in its band";

    Grid().SetColumnShown("msg", false);
    EXPECT_EQ(item("Message")->checkState(0), Qt::Unchecked) << "rebuilt after a change";
    item("Message")->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Shown("msg"));
    EXPECT_TRUE(LoadLogLayout(tlAlarm)->IsVisible("msg"));

    Grid().miCustomize->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Grid().CustomizeForm());
    EXPECT_FALSE(Grid().miCustomize->isChecked());
}

TEST_F(GridLayoutTest, FitToScreenFollowsTheGridsWidthAndIsKeptPerFamily)
{
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&Grid(), 1);
    window_.resize(2400, 300);
    window_.show();
    Grid().ShowLogType(tlConnection);
    QCoreApplication::processEvents();
    const QHeaderView* header = Grid().dbgAnalyse->horizontalHeader();
    auto shownWidth = [&] {
        int width = 0;
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                width += header->sectionSize(column);
        return width;
    };
    auto rowsWidth = [&] { return Grid().dbgAnalyse->viewport()->width(); };
    ASSERT_TRUE(Grid().miFitToScreen->isChecked()) << "on at first";
    EXPECT_EQ(shownWidth(), rowsWidth());
    window_.resize(2000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWidth(), rowsWidth()) << "follows the grid's width";

    // Narrower than the captions: each keeps its caption and the grid scrolls.
    window_.resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_GT(shownWidth(), rowsWidth());
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column)) {
            EXPECT_GE(header->sectionSize(column), Grid().hdrAnalyse->CaptionWidth(column)) << column;
        }

    window_.resize(2000, 300);
    Grid().miFitToScreen->trigger();
    EXPECT_FALSE(Grid().miFitToScreen->isChecked());
    EXPECT_LT(shownWidth(), rowsWidth()) << "best widths";
    Restart();
    layout->addWidget(&Grid(), 1);
    Grid().ShowLogType(tlConnection);
    EXPECT_FALSE(Grid().miFitToScreen->isChecked()) << "kept for the family";
    Grid().ShowLogType(tlAlarm);
    EXPECT_TRUE(Grid().miFitToScreen->isChecked()) << "another family keeps its own";
    configuration_.SetFitToScreen("Grid" + LogKey(tlConnection), true);
}

TEST_F(GridLayoutTest, TheGridTakesTheFontOfTheSettings)
{
    TTavrikConfiguration& suite = configuration_.Suite();
    const int previous = suite.GetGridsFontSize();
    suite.SetGridsFontSize(13);
    Grid().ShowLogType(tlAlarm);
    suite.SetGridsFontSize(previous);
    EXPECT_EQ(Grid().dbgAnalyse->font().pointSize(), 13);
    EXPECT_EQ(Grid().dbgAnalyse->verticalHeader()->defaultSectionSize(),
              GridRowHeight(13, Grid().dbgAnalyse->logicalDpiY()));
}

} // namespace
