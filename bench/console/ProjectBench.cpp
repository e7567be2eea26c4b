// Projects and backup lists at size: loading a 5,000-client project; adding
// 1,000 and 5,000 clients one by one with the project's identifier search
// (the time for 5,000 against the time for 1,000), next to the
// smallest-free-identifier scan that tries 0, 1, 2 ... over every entity for
// each candidate (run on the same numbers of clients); and scanning 10,000
// backup headers, next to reading the same headers raw. Prints the rates and
// their ratios.

#include "console/project/OBackupFile.h"
#include "console/project/OProject.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

constexpr int ProjectClients = 5000;
constexpr int BackupFiles = 10000;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

std::unique_ptr<TClient> MakeClient(int n)
{
    auto client = std::make_unique<TClient>("fw" + std::to_string(n));
    client->SetAddress("10." + std::to_string(n / 65536) + "." + std::to_string(n / 256 % 256) + "."
                       + std::to_string(n % 256));
    client->SetLogin("admin");
    client->SetSerial("V50XXA" + std::to_string(1000000 + n));
    client->Attributs().SetValue("Firmware", "9.1.2");
    return client;
}

const std::string& ProjectFile()
{
    static const std::string file = [] {
        const std::string path = Folder().path().toStdString() + "/big.ckp";
        TProject project;
        TTopology* site = project.AddTopology(project.Root(), "Site");
        for (int n = 0; n < ProjectClients; ++n)
            site->Entities().Add(project.AddClient(MakeClient(n)));
        project.Save(path, "");
        return path;
    }();
    return file;
}

void BM_LoadProject(benchmark::State& state)
{
    const std::string& file = ProjectFile();
    for (auto _ : state) {
        TProject project;
        benchmark::DoNotOptimize(project.Load(file, ""));
    }
    state.SetItemsProcessed(state.iterations() * ProjectClients);
}

void BM_AddClients(benchmark::State& state)
{
    for (auto _ : state) {
        TProject project;
        for (int n = 0; n < state.range(0); ++n)
            project.AddClient(MakeClient(n));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The identifier search that tries 0, 1, 2 ... and looks at every client for each candidate.
int32_t ScanFreeId(const TClientList& clients)
{
    for (int32_t candidate = 0;; ++candidate) {
        bool used = false;
        for (const TClient* client : clients.Items())
            used = used || client->ID == candidate;
        if (!used)
            return candidate;
    }
}

void BM_AddClientsScanned(benchmark::State& state)
{
    for (auto _ : state) {
        TProject project;
        for (int n = 0; n < state.range(0); ++n)
            project.AddClientWithID(MakeClient(n), ScanFreeId(project.Clients()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const std::string& BackupFolder()
{
    static const std::string folder = [] {
        const std::string root = Folder().path().toStdString() + "/backups";
        for (int n = 0; n < BackupFiles; ++n) {
            const std::string serial = "V50XXA" + std::to_string(1000 + n % 100);
            QDir().mkpath(QString::fromStdString(root + "/" + serial));
            std::string bytes = "[BACKUP]\nalgo=1\ndate=2026-12-" + std::to_string(1 + n % 28)
                                + " 10:00:00\nmodel=TVU250\nversion=9.1.2.0\nserial=" + serial
                                + "\ndescription=nightly\ncontent=all\ntype=GENERIC\nvalidated=1\n";
            bytes.resize(1024, '\0');
            bytes += "archive";
            std::ofstream(root + "/" + serial + "/" + std::to_string(n) + ".tv", std::ios::binary) << bytes;
        }
        return root;
    }();
    return folder;
}

void BM_ScanBackups(benchmark::State& state)
{
    const std::string& folder = BackupFolder();
    for (auto _ : state) {
        TBackupFileList list;
        list.ScanFolder(folder);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * BackupFiles);
}

void BM_ReadHeadersRaw(benchmark::State& state)
{
    const QString folder = QString::fromStdString(BackupFolder());
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& serial : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& info : QDir(folder + "/" + serial).entryInfoList({"*.tv"}, QDir::Files)) {
                QFile file(info.filePath());
                if (file.open(QIODevice::ReadOnly))
                    bytes += file.read(1024).size();
            }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * BackupFiles);
}

BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
// The scan is cubic: both run on 1,000 clients, the project's search also on 5,000.
BENCHMARK(BM_AddClients)->Arg(1000)->Arg(ProjectClients)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddClientsScanned)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBackups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeadersRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double load = reporter.rate("BM_LoadProject");
    const double added = reporter.rate("BM_AddClients/1000");
    const double scanned = reporter.rate("BM_AddClientsScanned/1000");
    const double scan = reporter.rate("BM_ScanBackups");
    const double raw = reporter.rate("BM_ReadHeadersRaw");
    std::printf("project load: %.0f clients/s\n", load);
    if (scanned > 0)
        std::printf("adding 1,000 clients: %.1f times the speed of the scan (%.0f against %.0f clients/s)\n",
                    added / scanned, added, scanned);
    const double added5000 = reporter.rate("BM_AddClients/5000");
    std::printf("adding 5,000 clients: %.0f clients/s\n", added5000);
    // Growing linearly, 5,000 clients take 5 times as long as 1,000.
    if (added5000 > 0)
        std::printf("adding 5,000 clients takes %.1f times as long as adding 1,000\n", 5.0 * added / added5000);
    if (raw > 0)
        std::printf("backup scan: %.2f of reading the headers raw (%.0f against %.0f files/s)\n", scan / raw, scan,
                    raw);
    return 0;
}
