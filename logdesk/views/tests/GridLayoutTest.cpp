// The log grid's columns by family: the default layouts, a changed layout
// kept over a restart, the column form and "&Reset".

#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FCustomizeColumns.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/ZelConfig.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QTableView>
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
        EXPECT_EQ(Grid().dbgAnalyse->horizontalHeader()->logicalIndex(0), LogFieldIndex("user")) << "User first";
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
    EXPECT_EQ(Grid().dbgAnalyse->horizontalHeader()->logicalIndex(0), LogFieldIndex("sent"));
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
    EXPECT_EQ(Grid().dbgAnalyse->horizontalHeader()->logicalIndex(0), LogFieldIndex("user"));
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

} // namespace
