// Scripts at size. One script of 20 lines run on one emulated appliance,
// then on 100 with 16 runs at a time: the wall times and the ratio of the
// fleet's time to one appliance's time x 100 / 16 (1 when the runs overlap
// perfectly). And a 50 MB result file shown by the log reader: the time until
// its last line is shown, as a ratio to reading the file raw. Run it in a
// network namespace of its own, from the build folder:
//   QT_QPA_PLATFORM=offscreen unshare -n bash -c 'ip link set lo up && ./bin/script_bench'

#include "console/dialogs/FrFile.h"
#include "console/tasks/OScriptTask.h"

#include "compo/LineNumberMemo.h"

#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include "bench/support/DescriptorLimit.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAppliances = 100, kSimultaneous = 16, kLines = 20;
constexpr int64_t kResultBytes = 50LL * 1024 * 1024;

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The wall time of the script on the appliances first .. first + count - 1; -1 when one did not finish.
double RunScript(TTCPClientList& list, const std::string& script, const std::string& folder, int first, int count,
                 int simultaneous)
{
    std::vector<std::unique_ptr<TClient>> clients;
    TTavrikConnectManager manager(&list, simultaneous);
    for (int i = first; i < first + count; ++i) {
        auto client = std::make_unique<TClient>("fw" + std::to_string(i));
        client->ID = i;
        client->SetAddress(appliance::ApplianceFarm::address(i));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(i));
        auto* task = new TScriptTask(&manager, &list, client.get(), folder, folder);
        task->SetScriptFileName(script);
        manager.AddTask(task);
        clients.push_back(std::move(client));
    }
    const auto start = std::chrono::steady_clock::now();
    manager.Run();
    manager.WaitFor(3600 * 1000);
    const double wall = Milliseconds(start);
    for (int i = 0; i < count; ++i)
        if (manager.GetTask(i)->GetState() != TaskState::Finished)
            return -1;
    return wall;
}

void BM_ScriptOnAFleet(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string scripts = folder.path().toStdString() + "/";
    const std::string script = scripts + "fleet.tsc";
    {
        std::ofstream out(script, std::ios::binary);
        out << "# " << kLines << " lines on every appliance\r\n";
        for (int i = 0; i < kLines; ++i)
            out << (i % 2 ? "SYSTEM PROPERTY\r\n" : "SYSTEM IDENT name=\"%FW_NAME%\" serial=%FW_SERIAL%\r\n");
    }
    appliance::ApplianceFarm farm;
    for (int i = 0; i <= kAppliances; ++i) {
        std::string error;
        if (!farm.add(i, {}, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    for (auto _ : state) {
        const double one = RunScript(list, script, scripts, 0, 1, 1);
        const double fleet = RunScript(list, script, scripts, 1, kAppliances, kSimultaneous);
        if (one <= 0 || fleet <= 0) {
            state.SkipWithError("a run did not finish");
            break;
        }
        state.counters["one_ms"] = one;
        state.counters["fleet_ms"] = fleet;
        state.counters["ratio_to_one_x_100_over_16"] = fleet / (one * kAppliances / kSimultaneous);
    }
    list.AbortAll();
}
BENCHMARK(BM_ScriptOnAFleet)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LogReaderLargeResultFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/10.0.0.1-SN100000.txt";
    int64_t shownCharacters = 0;   // the file without its CR
    {
        std::ofstream out(file, std::ios::binary);
        int64_t written = 0;
        for (int line = 0; written < kResultBytes; ++line) {
            const std::string entry = "27-12-2026 09:30:15: <w>SYSTEM IDENT name=\"fw-" + std::to_string(line) +
                                      "\"</w>\r\n27-12-2026 09:30:15: <r>[Result]\r\nSerialNumber=SN100000\r\n</r>\r\n";
            out << entry;
            written += static_cast<int64_t>(entry.size());
            shownCharacters += static_cast<int64_t>(entry.size()) - 4;
        }
    }
    for (auto _ : state) {
        auto raw = std::chrono::steady_clock::now();
        {
            std::ifstream in(file, std::ios::binary);
            std::string content(static_cast<size_t>(kResultBytes + 4096), '\0');   // the whole file in one read
            in.read(content.data(), static_cast<std::streamsize>(content.size()));
            benchmark::DoNotOptimize(content.data());
        }
        const double rawMs = Milliseconds(raw);
        TfraFileSynMemo reader;
        reader.resize(900, 600);
        reader.show();
        const auto start = std::chrono::steady_clock::now();
        reader.SetFileName(file);
        QTextDocument* document = reader.Memo()->document();
        while (document->characterCount() - 1 < shownCharacters && Milliseconds(start) < 600000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const double shownMs = Milliseconds(start);
        state.counters["raw_ms"] = rawMs;
        state.counters["shown_ms"] = shownMs;
        state.counters["ratio_shown_to_raw"] = shownMs / rawMs;
        state.counters["lines"] = document->blockCount();
    }
}
BENCHMARK(BM_LogReaderLargeResultFile)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RaiseDescriptorLimit();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
