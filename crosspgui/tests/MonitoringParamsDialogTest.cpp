/*
 * Drives the monitoring parameters dialog through its widgets and compares three places: the spin
 * boxes, the DataSourceModel and the store behind monitor.cfg. Values go from the model into the
 * boxes when the dialog opens, and from the boxes to the model and the store only on OK. A test
 * therefore fills the model first, then calls open(), clicks, and reads the model and stored().
 * Questions the dialog asks are answered by a ModalScript.
 */
#include "crosspgui/tools/MonitoringParamsDialog.h"

#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/data/DataSourceStore.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/tests/ModalScript.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a new model and clean settings; the configuration itself is a singleton that
// stays from one test to the next.
class MonitoringParamsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The groups are emptied so that stored() gives the defaults for whatever the test does
        // not save itself.
        QSettings* settings = MonitorConfig::instance()->settings();
        for (const char* group : { "PreviousDataSources", "MonitoringPeriods", "MemoryLimits", "ConnLimits" })
            settings->remove(QLatin1String(group));
        DataSourceModel::sortedInstance();
        model = DataSourceModel::instance();
    }
    void TearDown() override
    {
        // The dialog works on the model, so it goes before the model is destroyed.
        dialog.reset();
        DataSourceModel::destroyInstances();
        runTeardownStep(TeardownStep::ClientIdManager);
        runTeardownStep(TeardownStep::ClientDataManager);
        runTeardownStep(TeardownStep::ThreadDecoder);
    }
    void open()
    {
        dialog = std::make_unique<MonitoringParamsDialog>();
        dialog->show();
    }
    QSpinBox* box(const char* name) const
    {
        auto* found = dialog->findChild<QSpinBox*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char* name) { QTest::mouseClick(dialog->findChild<QPushButton*>(name), Qt::LeftButton); }
    // What monitor.cfg holds, read back through the store.
    static MonitoringParams stored()
    {
        // The store loads sources and parameters together; the sources are only taken because
        // load() asks for them.
        QList<DataSourcePtr> sources;
        MonitoringParams params;
        MonitorConfig::instance()->dataSourceStore()->load(sources, params);
        return params;
    }

    DataSourceModel* model = nullptr;
    std::unique_ptr<MonitoringParamsDialog> dialog;
};

} // namespace

TEST_F(MonitoringParamsDialogTest, ShowsMinutesAndStoresSecondsOnOk)
{
    MonitoringPeriods periods;
    // Periods are kept in seconds and this box shows whole minutes, rounded down: 150 gives 2, and
    // OK then stores 2 * 60 = 120.
    periods.activity = 150;
    periods.graph = 0;
    periods.system = 7200; // beyond the range: shown as its end
    model->setMonitoringPeriods(periods);
    MemoryLimits limits;
    limits.graphicDuration = 125;
    model->setMemoryLimits(limits);
    open();

    EXPECT_EQ(dialog->height(), 300);
    EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget()->objectName(), "tabUpdate");
    EXPECT_EQ(box("sbActivityPeriod")->value(), 2);
    EXPECT_EQ(box("sbGraphPeriod")->value(), 0);
    EXPECT_EQ(box("sbSystemPeriod")->value(), 60);
    EXPECT_EQ(box("sbGraphDuration")->value(), 2);

    box("sbConnReadTimeOut")->setValue(60);
    ModalScript script;
    click("okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(script.messages.isEmpty());

    const MonitoringParams saved = stored();
    // OK stores what the boxes show, even those nobody touched. So 150 became 120, and 7200, shown
    // as 60 minutes, became 3600.
    EXPECT_EQ(saved.periods.activity, 120);
    EXPECT_EQ(saved.periods.graph, 0);
    EXPECT_EQ(saved.periods.system, 3600);
    EXPECT_EQ(saved.periods.monLog, 30);
    EXPECT_EQ(saved.memoryLimits.graphicDuration, 120);
    // The read timeout is not converted: 60 in the box is 60 in the store.
    EXPECT_EQ(saved.connLimits.readTimeout, 60);
    EXPECT_EQ(model->monitoringPeriods().activity, 120);
    EXPECT_EQ(model->connLimits().readTimeout, 60);
}

TEST_F(MonitoringParamsDialogTest, DefaultButtonsAskAndSetOnlyTheirTab)
{
    MonitoringPeriods periods;
    periods.monLog = 5;
    model->setMonitoringPeriods(periods);
    MemoryLimits limits;
    limits.maxLogLineNumber = 10;
    limits.graphicDuration = 60;
    limits.maxDisplayedMonLog = 11;
    limits.maxDisplayedMonConn = 12;
    model->setMemoryLimits(limits);
    model->setConnLimits(ConnLimits { 20 });
    open();

    ModalScript script;
    // Answers are used in order: the first click is refused and must leave the 10 in place, the
    // second is confirmed and sets the defaults.
    script.answerMessage(QMessageBox::No).answerMessage(QMessageBox::Yes);
    click("pbRestoreMemoryValue");
    EXPECT_EQ(box("sbLogLineNumber")->value(), 10);
    click("pbRestoreMemoryValue");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages, QStringList({ "Do you want to restore default value ?",
                                             "Do you want to restore default value ?" }));
    EXPECT_EQ(box("sbLogLineNumber")->value(), 500);
    EXPECT_EQ(box("sbGraphDuration")->value(), 15);
    EXPECT_EQ(box("sbMaxMonLog")->value(), 20000);
    EXPECT_EQ(box("sbMaxMonConn")->value(), 20000);
    // The values of the other two tabs still come from the model set above, not from the defaults.
    EXPECT_EQ(box("sbMonLogPeriod")->value(), 5);
    EXPECT_EQ(box("sbConnReadTimeOut")->value(), 20);

    script.answerMessage(QMessageBox::Yes).answerMessage(QMessageBox::Yes);
    click("pbRestoreDefaultUpdateValue");
    click("pbRestoreMiscValue");
    EXPECT_EQ(box("sbMonLogPeriod")->value(), 30);
    EXPECT_EQ(box("sbLogPeriod")->value(), 5);
    EXPECT_EQ(box("sbConnReadTimeOut")->value(), 900);

    // Nothing is stored before OK: Cancel leaves monitor.cfg and the model alone.
    click("cancelButton");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(model->memoryLimits().maxLogLineNumber, 10);
    EXPECT_EQ(model->connLimits().readTimeout, 20);
    // The model's setters do not write to the store: the model holds 10 while the store still
    // gives the default of 500.
    EXPECT_EQ(stored().memoryLimits.maxLogLineNumber, 500);
}

TEST_F(MonitoringParamsDialogTest, DrawsEachTab)
{
    open();
    // The window must be on the screen before it is grabbed, or the pictures could be taken before
    // it is laid out and painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // The pictures are for looking at; the test only requires that they can be saved. Their
        // numbers start at 1.
        EXPECT_TRUE(dialog->grab().save(artefacts.filePath(QString("monitoring-params-%1.png").arg(tab + 1))));
    }
}
