// The synthesis report of an emulated appliance holding 20,000 alarms, with
// the Activity section limited to 500 entries and unlimited: the wall time
// of the whole report (charts and style files included) and its size,
// against one write of the same bytes to a file.

#include "bench/monitor-views/ReportBench.h"

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/report/ReportMaker.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Measures how long a whole report takes to generate for one emulated appliance, and compares it
// with writing the finished bytes to a file in one go. BM_Report leaves its last output in the
// shared appliance object, keyed by event limit, and BM_WriteSameBytes takes its input from there,
// so the report benchmark has to run first for each limit. printReportResults() reads the same
// stored bytes for the size, so it must be called before stopReportAppliance().
constexpr int Alarms = 20000;
// Past the appliances of the other benchmarks.
constexpr int ApplianceIndex = 152;
const char* const Categories[]
    = {"alarm", "connection", "plugin", "web", "smtp", "ftp", "pop3", "filter", "ssl", "auth", "xvpn"};

// Reports are written inside the temporary folder, which QTemporaryDir deletes by default when
// this object is destroyed. The client is assigned last during setup, so an empty name marks a
// setup that did not finish.
struct ReportAppliance {
    appliance::ApplianceFarm farm;
    ClientId client;
    QTemporaryDir exportFolder;
    // The bytes of the last report of each event limit.
    std::map<int, QByteArray> reports;
};

std::unique_ptr<ReportAppliance> appliance_;

// The appliance logged in with the right to read logs, every kind the report
// reads fetched once.
ReportAppliance* reportAppliance()
{
    // After a failed setup the object remains with an unnamed client, so later calls return null
    // without trying again.
    if (appliance_)
        return appliance_->client.name().isEmpty() ? nullptr : appliance_.get();
    appliance_ = std::make_unique<ReportAppliance>();
    std::string error;
    appliance::ApplianceEmulator* emulator
        = appliance_->farm.add(ApplianceIndex, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
    if (!emulator) {
        std::fprintf(stderr, "report appliance: %s\n", error.c_str());
        return nullptr;
    }
    emulator->monitor()->livefeed().setModules({{"Antispam", "Uptodate"}, {"Antivirus", "Uptodate"}});
    appliance::MonitorLogStore& store = emulator->monitor()->logs();
    store.setBlockSize(Alarms);
    // Only the alarm category gets a last id of 20,000; the other ten get 0. The limit on entries
    // therefore acts on alarms alone.
    for (const char* name : Categories)
        store.setLastId(name, std::string(name) == "alarm" ? Alarms : 0);
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(ApplianceIndex));
    if (!BenchAppliance::loggedIn(address, 0x400016)) {
        std::fprintf(stderr, "report appliance: no login\n");
        return nullptr;
    }
    const ClientId client(address, QString::fromStdString(appliance::ApplianceFarm::serialOf(ApplianceIndex)));
    ClientDataContainer* container = ClientDataManager::instance()->container(client, false);
    if (!container) {
        std::fprintf(stderr, "report appliance: no data container\n");
        return nullptr;
    }
    // Everything is fetched here, before any timing, so the benchmark starts with the container
    // already filled. The first kind that fails stops the setup, and its row number goes to
    // stderr.
    for (int row : {1, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                    TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                    SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::LivefeedRow, SystemViews::MonLogsRow, IpsecViews::SARow,
                    IpsecViews::SPDRow, SystemViews::HaRow, TrafficViews::FilteringRow, SystemViews::RaidRow,
                    PvmViews::PvmDataRow, SystemViews::DynamicListRow}) {
        if (!BenchAppliance::refreshed(container->templateAt(row))) {
            std::fprintf(stderr, "report appliance: the kind of row %d was not refreshed\n", row);
            return nullptr;
        }
    }
    // These settings belong to the MonitorConfig singleton, not to one report, so each ReportMaker
    // created later is affected. The path points into the temporary folder to keep the output out
    // of the user's own.
    ReportSettings* settings = MonitorConfig::instance()->reportSettings();
    settings->setFilePath(appliance_->exportFolder.path());
    settings->setOpenReport(false);
    // Comes last because a named client is what tells later calls that the setup succeeded.
    appliance_->client = client;
    return appliance_.get();
}

void BM_Report(benchmark::State& state)
{
    ReportAppliance* a = reportAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    const int limit = int(state.range(0));
    // The limit is set in the shared settings before the loop, and the makers are given only the
    // client. Each run sets its own value, so nothing carries over from the run before.
    MonitorConfig::instance()->reportSettings()->setEventLimit(limit);
    QString file;
    for (auto _ : state) {
        // A new maker for each pass keeps its construction within the measured time.
        ReportMaker maker(a->client);
        if (!maker.generate()) {
            state.SkipWithError("the report was not written");
            return;
        }
        file = maker.reportFile();
        // Reading the report back and deleting it are bookkeeping, so the clock is stopped until
        // both are done.
        state.PauseTiming();
        QFile written(file);
        if (written.open(QIODevice::ReadOnly))
            a->reports[limit] = written.readAll();
        // Removes the directory that holds the report with all its contents, so output does not
        // pile up from one pass to the next.
        QDir(QFileInfo(file).path()).removeRecursively();
        state.ResumeTiming();
    }
    // The size of the last report only, not a sum over the passes.
    state.counters["bytes"] = double(a->reports[limit].size());
}

// One write of the same bytes to a file of the export folder.
void BM_WriteSameBytes(benchmark::State& state)
{
    ReportAppliance* a = reportAppliance();
    const int limit = int(state.range(0));
    // The bytes exist only if BM_Report ran earlier with the same limit. When a filter leaves it
    // out, the lookup gives an empty array and the run ends with an error.
    if (!a || a->reports[limit].isEmpty()) {
        state.SkipWithError("no report to copy");
        return;
    }
    const QString path = QDir(a->exportFolder.path()).filePath(QStringLiteral("plain.html"));
    for (auto _ : state) {
        // The file object is local to the pass, so its destructor closes the file, and flushes
        // what Qt still buffers, inside the measured time. Truncate makes each pass write the same
        // file from the start.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(a->reports[limit]) < 0) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
}

} // namespace

// Each argument becomes part of the name, as in BM_Report/500/real_time and
// BM_Report/-1/real_time. BM_Report is registered first because the write benchmark needs its
// bytes, and both need the same arguments.
BENCHMARK(BM_Report)->Arg(500)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameBytes)->Arg(500)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

void printReportResults(const RateReporter& reporter)
{
    // The appliance is null if no report benchmark ran, and the sizes below are read through it.
    if (!appliance_)
        return;
    // The limits must match the registered arguments, since they build the names and select the
    // stored bytes. A limit missing either time is skipped, which also avoids dividing by zero.
    // For example, 0.200 s against 0.001 s prints 200.0 ms, 1.000 ms and ratio 200.0.
    for (int limit : {500, -1}) {
        const std::string arg = std::to_string(limit);
        const double report = reporter.time("BM_Report/" + arg + "/real_time");
        const double write = reporter.time("BM_WriteSameBytes/" + arg + "/real_time");
        if (report > 0 && write > 0)
            std::printf("synthesis report, %d alarms, event limit %d: %.1f ms, %lld bytes, %.3f ms one write of "
                        "the same bytes, ratio %.1f\n",
                        Alarms, limit, report * 1000, static_cast<long long>(appliance_->reports[limit].size()),
                        write * 1000, report / write);
    }
}

void stopReportAppliance()
{
    // Also drops the stored reports and the temporary export folder, so results have to be printed
    // beforehand.
    appliance_.reset();
}
