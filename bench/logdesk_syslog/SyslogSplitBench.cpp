// The syslog splitter on a generated Unix syslog file (1 GB by default, the
// size in MB from LOGDESK_SYSLOG_BENCH_MB): lines per second of splitting it
// into per-family, per-day files, against copying the same file line by line
// into one output. Prints both rates and their ratio. The files are made in
// a temporary folder and removed at the end.

#include "bench/support/RateReporter.h"
#include "logdesk/data/SaveSyslog.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Picked by count % 9 below, so the number of entries and that divisor must change together.
const char* const kFamilies[] = {"alarm", "connection", "filter", "smtp", "pop3", "auth", "system", "vpn", "web"};

QTemporaryDir& Folder()
{
    // Made on first use; its destructor deletes the folder with its contents at exit.
    static QTemporaryDir folder;
    return folder;
}

std::string InputPath()
{
    return Folder().path().toStdString() + "/messages";
}

// The generated file, made once; its line count.
long long Input()
{
    static const long long lines = [] {
        const char* mb = std::getenv("LOGDESK_SYSLOG_BENCH_MB");
        // The variable counts in MB: 100 gives 104,857,600 bytes, unset gives 1 GiB. Text that is
        // no number reads as 0 and leaves the file empty.
        const long long bytes = (mb ? std::atoll(mb) : 1024) * 1024 * 1024;
        std::ofstream out(InputPath(), std::ios::binary);
        long long written = 0, count = 0;
        char line[512];
        // Only whole lines are written, so the file may pass the wanted size by less than one
        // line.
        while (written < bytes) {
            const int n = (count % 20 == 19)
                ? std::snprintf(line, sizeof line, "Dec %2lld 10:%02lld:%02lld host cron[%lld]: job started\n",
                                1 + count / 500000 % 28, count / 60 % 60, count % 60, count)
                : std::snprintf(line, sizeof line,
                                "Dec %2lld 10:%02lld:%02lld fw-paris id=firewall time=\"2026-12-%02lld 10:%02lld:%02lld\" "
                                "fw=\"fw-paris\" tz=+0100 startime=\"2026-12-%02lld 10:00:00\" pri=5 "
                                "src=192.168.%lld.%lld srcport=%lld dst=10.0.0.%lld dstport=443 proto=https "
                                "action=pass logtype=\"%s\"\n",
                                1 + count / 500000 % 28, count / 60 % 60, count % 60, 1 + count / 500000 % 28,
                                count / 60 % 60, count % 60, 1 + count / 500000 % 28, count / 256 % 256, count % 256,
                                1024 + count % 60000, count % 200, kFamilies[count % 9]);
            out.write(line, n);
            written += n;
            ++count;
        }
        // The stream closes as the lambda ends, so the file is complete before a benchmark opens
        // it.
        return count;
    }();
    return lines;
}

void BM_CopyLineByLine(benchmark::State& state)
{
    // Called ahead of the loop, so that generating the file is not timed.
    const long long lines = Input();
    for (auto _ : state) {
        // Both streams live inside the iteration, so opening, the last flush and closing are timed
        // too.
        std::ifstream in(InputPath(), std::ios::binary);
        std::ofstream out(Folder().path().toStdString() + "/copy.log", std::ios::binary | std::ios::trunc);
        for (std::string line; std::getline(in, line);) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // getline drops the line end; putting it back makes the copy equal to the input.
            out.put('\n');
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    QFile::remove(Folder().path() + "/copy.log");
}

void BM_SplitSyslog(benchmark::State& state)
{
    const long long lines = Input();
    const QString output = Folder().path() + "/out";
    for (auto _ : state) {
        // Emptying the output folder is not timed, and each pass starts without the files of an
        // earlier one.
        state.PauseTiming();
        QDir(output).removeRecursively();
        QDir().mkpath(output);
        state.ResumeTiming();
        // Made and destroyed within the timed part, so whatever its destructor does counts as
        // well.
        TSaveSyslog splitter;
        splitter.SetOutputFolder(QStringToPath(output));
        splitter.OpenInput(InputPath());
        while (splitter.ProcessNextLine(false)) {
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    QDir(output).removeRecursively();
}

// A fixed single iteration reads the big file once, and adds "/iterations:1" to the reported name.
BENCHMARK(BM_CopyLineByLine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SplitSyslog)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The suffix comes from Iterations(1) at the registration; changing it there means changing
    // both names here.
    const double split = reporter.rate("BM_SplitSyslog/iterations:1");
    const double copy = reporter.rate("BM_CopyLineByLine/iterations:1");
    // Without two positive rates no line is printed, which also keeps the division away from zero.
    if (split > 0 && copy > 0)
        std::printf("split: %.0f lines/s, copy line by line: %.0f lines/s, ratio %.2f\n", split, copy, split / copy);
    QFile::remove(QString::fromStdString(InputPath()));
    return 0;
}
