#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/kinds/traffic/CPUStatsModel.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/MonitorStats.h"
#include "crosspgui/data/MyLineDiagram.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/MonitorStat.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPen>

#include <gtest/gtest.h>

namespace {

const QDateTime T(QDate(2026, 3, 14), QTime(12, 0, 0));

QString answer(const QString& pairs)
{
    return "[Result]\n" + pairs;
}

MonitorStats decodedAt(const QDateTime& now, const QString& text)
{
    MonitorStats stats;
    stats.setClock([now] { return now; });
    stats.decode(text);
    return stats;
}

} // namespace

TEST(MonitorStats, StartsEmpty)
{
    const MonitorStats stats;
    EXPECT_TRUE(stats.bootTime.isNull());
    EXPECT_TRUE(stats.statTime.isNull());
    EXPECT_FALSE(stats.temperature.valid);
    EXPECT_EQ(stats.temperature.maximum, -1);
    EXPECT_TRUE(stats.cpuHistory.isEmpty());
}

TEST(MonitorStats, UptimeGivesTheBootTimeOnlyInFourFields)
{
    struct Case {
        const char* uptime;
        qint64 seconds;   // -1: boot time is the decode moment
    };
    const Case cases[] = {
        {"2:03:04:05", 183845}, {"0:0:0:0", 0}, {"3:04:05", -1}, {"1:2:3:4:5", -1}, {"", -1}, {"x:1:0:0", 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uptime);
        const MonitorStats stats = decodedAt(T, answer(QStringLiteral("uptime=%1\n").arg(c.uptime)));
        EXPECT_EQ(stats.uptimeText, c.uptime);
        EXPECT_EQ(stats.uptimeSeconds(), c.seconds);
        EXPECT_EQ(stats.bootTime, T.addSecs(-std::max<qint64>(c.seconds, 0)));
    }
}

TEST(MonitorStats, TemperatureReadings)
{
    struct Case {
        const char* text;
        QList<int> values;
        int maximum;
        bool valid;
    };
    const Case cases[] = {
        {"41,x,38,,45", {38, 41, 45}, 45, true},
        {"NA", {}, -1, false},
        {"na", {}, -1, true},
        {"", {}, -1, false},
        {"-3", {-3}, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TemperatureReading reading = TemperatureReading::parse(c.text);
        EXPECT_EQ(reading.values, c.values);
        EXPECT_EQ(reading.maximum, c.maximum);
        EXPECT_EQ(reading.valid, c.valid);
    }
}

TEST(MonitorStats, MemoryAndProcessorFieldsNeedTheirCounts)
{
    struct Case {
        const char* mem;
        const char* cpu;
        std::array<int, 6> memory;
        std::array<int, 3> processor;
    };
    // The record starts from an answer with every field set to 9.
    const Case cases[] = {
        {"1,2,3,4,5,6", "7,8,9", {1, 2, 3, 4, 5, 6}, {7, 8, 9}},
        {"1,2,3,4,5", "7,8", {1, 2, 3, 4, 9, 9}, {9, 9, 9}},
        {"1,2,3", "", {9, 9, 9, 9, 9, 9}, {9, 9, 9}},
        {"1,,x,4", "1,,3,4", {1, 0, 0, 4, 9, 9}, {1, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mem);
        MonitorStats stats = decodedAt(T, answer("mem=9,9,9,9,9,9\nCPU=9,9,9\n"));
        stats.decode(answer(QStringLiteral("mem=%1\nCPU=%2\n").arg(c.mem, c.cpu)));
        EXPECT_EQ((std::array<int, 6>{stats.memHost, stats.memFragmented, stats.memIcmp, stats.memConnections,
                                      stats.memDataTracking, stats.memDynamic}),
                  c.memory);
        EXPECT_EQ((std::array<int, 3>{stats.cpuUser, stats.cpuInterrupt, stats.cpuKernel}), c.processor);
        // Every answer is sampled, with the values kept when CPU was short.
        ASSERT_EQ(stats.cpuHistory.size(), 2);
        EXPECT_EQ(stats.cpuHistory.last().user, c.processor[0]);
        EXPECT_EQ(stats.temperatureHistory.size(), 2);
    }
}

TEST(MonitorStats, ReadsTheStatTimeInAnyKeyCase)
{
    const MonitorStats stats = decodedAt(T, "[RESULT]\nStatTime=2026-03-14T11:58:00\n");
    EXPECT_EQ(stats.statTime, T.addSecs(-120));
    EXPECT_TRUE(decodedAt(T, answer("stattime=yesterday\n")).statTime.isNull());
}

TEST(MonitorStats, HistoriesKeepTheChartDurationAndThirtySeconds)
{
    // The default chart duration is 900 s: samples before now - 930 s go,
    // also one in the middle that a clock set back left there.
    MonitorStats stats;
    QDateTime now = T;
    stats.setClock([&now] { return now; });
    const qint64 steps[] = {0, -2000, 400, 930, 931};
    for (qint64 step : steps) {
        now = T.addSecs(step);
        stats.decode(answer("CPU=1,2,3\ntemperature=40\n"));
    }
    QList<QDateTime> kept;
    for (const CpuSample& sample : stats.cpuHistory)
        kept.append(sample.time);
    EXPECT_EQ(kept, QList<QDateTime>({T.addSecs(400), T.addSecs(930), T.addSecs(931)}));
    ASSERT_EQ(stats.temperatureHistory.size(), 3);
    EXPECT_EQ(stats.temperatureHistory.first().time, T.addSecs(400));
    EXPECT_EQ(stats.temperatureHistory.first().reading.maximum, 40);
}

TEST(ClientStatsContainer, ApplianceDateFromDateKeyOrSecondLine)
{
    const QDateTime date(QDate(2026, 3, 14), QTime(11, 0, 0));
    struct Case {
        const char* text;
        QDateTime expected;
    };
    const Case cases[] = {
        {"[Result]\ndate=2026-03-14T11:00:00\nuptime=1:0:0:0", date},
        {"[Result]\n2026-03-14T11:00:00\nuptime=1:0:0:0", date},
        {"[Result]\n\nuptime=1:0:0:0", QDateTime()},
        {"[Result]", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClientStatsContainer::applianceDate(c.text), c.expected);
    }
}

namespace {

class StatsContainerTest : public SystemViewsFixture
{
protected:
    void installKinds() override
    {
        SystemViews::installTemplates();
    }
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        ASSERT_TRUE(fed({1, SystemViews::FwRow}));
        stats = kind<ClientStatsContainer>(TrafficViews::StatsRow);
        ASSERT_TRUE(stats);
    }
    bool refreshed() { return SystemViewsFixture::refreshed(stats); }

    ClientStatsContainer* stats = nullptr;
};

} // namespace

TEST_P(StatsContainerTest, EveryPollDecodesTheStatisticsAndSetsTheApplianceClock)
{
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(commandsSince(0).back(), "monitor stat");
    const MonitorStats& shown = stats->stats();
    int user = 0, interrupt = 0, kernel = 0;
    appliance::MonitorStat::cpuOf(1, user, interrupt, kernel);
    EXPECT_EQ(shown.cpuUser, user);
    EXPECT_EQ(shown.cpuInterrupt, interrupt);
    EXPECT_EQ(shown.cpuKernel, kernel);
    EXPECT_EQ(shown.uptimeSeconds(), 183845 + 30);
    EXPECT_NEAR(double(shown.bootTime.secsTo(QDateTime::currentDateTime())), 183875.0, 5.0);
    EXPECT_EQ(shown.memHost, 21);
    EXPECT_EQ(shown.memDynamic, 4);
    EXPECT_EQ(shown.temperature.values, QList<int>({38, 42, 45}));
    ASSERT_EQ(shown.cpuHistory.size(), 2);
    EXPECT_EQ(shown.cpuHistory.first().user, 10);

    const ClientFwContainer* fw = SystemViews::fwContainer(client());
    ASSERT_TRUE(fw);
    EXPECT_NEAR(double(fw->fwInfo().firewallTime().secsTo(QDateTime::currentDateTime())),
                double(appliance::MonitorStat::ClockLagSeconds), 5.0);

    // A refused poll keeps what is shown.
    scenario().refuse("monitor stat", true);
    EXPECT_TRUE(refreshed());
    EXPECT_EQ(stats->stats().cpuHistory.size(), 2);
}

TEST_P(StatsContainerTest, CpuSeriesOverTheirRange)
{
    ASSERT_TRUE(refreshed());
    const CpuSample sample = stats->stats().cpuHistory.last();
    const qint64 all = sample.user + sample.interrupt + sample.kernel;
    const qint64 expected[] = {sample.interrupt, sample.interrupt + sample.kernel,
                               GetParam() == 8 ? sample.user + sample.interrupt : all};
    const QColor colours[] = {Qt::green, Qt::red, Qt::blue};
    for (int series = 0; series < 3; ++series) {
        SCOPED_TRACE(series);
        CPUStatsModel model(nullptr, series);
        ModelCheck check(&model);
        model.setClientId(client());
        EXPECT_EQ(model.rowCount(), 0);   // no range yet
        const QDateTime end = sample.time.addSecs(5);
        model.setTimeWindow(sample.time.addSecs(-60), end);
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.columnCount(), 2);
        EXPECT_EQ(model.data(model.index(0, 0)), QVariant(-5));
        EXPECT_EQ(model.data(model.index(0, 1)), QVariant(expected[series]));
        EXPECT_EQ(model.data(model.index(0, 1), ChartRoles::DatasetPenRole).value<QPen>().color(), colours[series]);
        EXPECT_EQ(model.data(model.index(0, 1), ChartRoles::DatasetBrushRole).value<QBrush>().color(),
                  colours[series]);
        EXPECT_EQ(model.data(QModelIndex()), QVariant(QString()));
        EXPECT_FALSE(model.index(1, 0).isValid());
        model.setTimeWindow(end.addSecs(1), end.addSecs(60));
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CommandSets, StatsContainerTest, ::testing::Values(7, 8, 9));

namespace {

class StatsChartTest : public StatsContainerTest
{
};

} // namespace

// The dashboard's processor chart: the three series over the last chart
// duration, drawn offscreen and kept to be looked at.
TEST_P(StatsChartTest, DrawsTheThreeCpuSeries)
{
    const QDateTime end = QDateTime::currentDateTime();
    int poll = 0;
    stats->setClock([&] { return end.addSecs(-900 + 30 * poll); });
    for (poll = 0; poll <= 30; ++poll)
        ASSERT_TRUE(refreshed());
    ASSERT_EQ(stats->stats().cpuHistory.size(), 31);

    QChart* chart = new QChart;
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(640, 360);
    MyLineDiagram diagram(chart);
    diagram.setPercentScale();
    std::vector<std::unique_ptr<CPUStatsModel>> models;
    for (int series : {2, 1, 0}) {
        models.push_back(std::make_unique<CPUStatsModel>(nullptr, series));
        models.back()->setClientId(client());
        models.back()->setTimeWindow(end.addSecs(-900), end);
        ASSERT_EQ(models.back()->rowCount(), 31);
        diagram.addModel(models.back().get());
    }
    diagram.timeAxis()->setTitleText("Time elapsed");
    diagram.valueAxis()->setTitleText("CPU (%)");
    ASSERT_EQ(diagram.series().size(), 3);

    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(view.grab().save(artefacts.filePath("cpu-chart.png")));
}

INSTANTIATE_TEST_SUITE_P(CommandSets, StatsChartTest, ::testing::Values(9));
