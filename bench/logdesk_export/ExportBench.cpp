// The log grid's CSV export of 100,000 rows of eight columns against writing
// the same bytes with one plain loop, and the insertion of the header lines
// after the file's first line against copying the file.
// Prints the times and the ratios at the end.

#include "bench/support/RateReporter.h"
#include "logdesk/data/InsertLineInTextFile.h"
#include "logdesk/views/GridExport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times the CSV export and the header insertion, each beside a plain counterpart. Cells holds all
// texts in one flat vector, which Table serves to the export and BM_PlainLoop reads directly. The
// insertion and the copy start from export.csv, written by BM_ExportCsv or, if it does not exist,
// by EnsureExport. main prints the two ratios and deletes the working files.
constexpr int kRows = 100000;
constexpr int kColumns = 8;

// Row by row, eight texts each: column c of row r is at r * 8 + c, so the order of the push_back
// calls is the column order. No text holds a comma, a quote or a line break, which lets
// BM_PlainLoop join them without quoting.
const std::vector<std::string>& Cells()
{
    static const std::vector<std::string> cells = [] {
        std::vector<std::string> made;
        made.reserve(size_t(kRows) * kColumns);
        for (int row = 0; row < kRows; ++row) {
            made.push_back(std::to_string(row + 1));
            made.push_back("2026/12/01");
            made.push_back("10:" + std::to_string(10 + row % 50) + ":" + std::to_string(10 + row % 47));
            made.push_back(row % 3 ? "alice" : "bob");
            made.push_back("host-" + std::to_string(row % 97) + ".example.net");
            made.push_back("192.168." + std::to_string(row % 250) + "." + std::to_string(row % 200));
            made.push_back(row % 2 ? "block" : "pass");
            made.push_back("Possible port scan from a host of the internal network (" + std::to_string(row) + ")");
        }
        return made;
    }();
    return cells;
}

const TGridTable& Table()
{
    static const TGridTable table = [] {
        TGridTable made;
        made.Bands = {{"Lines - date", true, {{"Line"}, {"Date"}, {"Time"}}},
                      {"Source", true, {{"User"}, {"Source Name"}, {"Source"}}},
                      {"Action", true, {{"Action"}, {"Message"}}}};
        made.RowCount = kRows;
        // The cells as a grid gives them, shown texts.
        made.Cell = [](int row, int band, int column) {
            // The index of each band's first column; it must follow the band sizes 3, 3 and 2
            // above. Band 2, column 1 of row 5 is text 5 * 8 + 6 + 1 = 47, the message.
            static const int offsets[] = {0, 3, 6};
            return QString::fromStdString(Cells()[size_t(row) * kColumns + size_t(offsets[band] + column)]);
        };
        return made;
    }();
    return table;
}

std::string Path(const char* name)
{
    return (QDir::tempPath() + "/logdesk-export-bench-" + name).toStdString();
}

// The export the insertion and the copy start from.
bool EnsureExport(benchmark::State& state)
{
    std::string error;
    // An export.csv that already exists is taken as it is; only when there is none is it written.
    // The benchmark that asked then has its file even when BM_ExportCsv was filtered out.
    if (QFile::exists(QString::fromStdString(Path("export.csv"))) || ExportGridToText(Table(), Path("export.csv"), ",", error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_ExportCsv(benchmark::State& state)
{
    std::string error;
    for (auto _ : state)
        if (!ExportGridToText(Table(), Path("export.csv"), ",", error))
            state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same bytes: the captions, then each row's cells joined by commas.
void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state) {
        // The captions repeat those of Table's bands in the same order; a change there has to be
        // made here too.
        std::string text = "Line,Date,Time,User,Source Name,Source,Action,Message\r\n";
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (column)
                    text += ',';
                text += Cells()[size_t(row) * kColumns + size_t(column)];
            }
            text += "\r\n";
        }
        // Binary mode keeps the line ends as they were built.
        std::FILE* file = std::fopen(Path("plain.csv").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertHeader(benchmark::State& state)
{
    if (!EnsureExport(state))
        return;
    std::string error;
    for (auto _ : state) {
        // The insertion changes the file, so each iteration starts from a fresh copy, made off the
        // clock. The old copy is removed first, because QFile::copy does not overwrite.
        state.PauseTiming();
        QFile::remove(QString::fromStdString(Path("header.csv")));
        QFile::copy(QString::fromStdString(Path("export.csv")), QString::fromStdString(Path("header.csv")));
        state.ResumeTiming();
        if (!InsertLineInTextFile(2, Path("header.csv"), "\r\nFilter => None\r\nGroups Columns => None", error))
            state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CopyFile(benchmark::State& state)
{
    if (!EnsureExport(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Without the removal QFile::copy would fail on the existing file, and the loop would time
        // that failure instead of a copy.
        QFile::remove(QString::fromStdString(Path("copy.csv")));
        state.ResumeTiming();
        QFile::copy(QString::fromStdString(Path("export.csv")), QString::fromStdString(Path("copy.csv")));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertHeader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double csv = reporter.time("BM_ExportCsv"), plain = reporter.time("BM_PlainLoop");
    const double insert = reporter.time("BM_InsertHeader"), copy = reporter.time("BM_CopyFile");
    if (csv > 0 && plain > 0)
        std::printf("CSV export of %d rows: %.1f ms, plain loop %.1f ms, ratio %.2f\n", kRows, csv * 1e3, plain * 1e3,
                    csv / plain);
    if (insert > 0 && copy > 0)
        std::printf("header insertion: %.1f ms, file copy %.1f ms, ratio %.2f\n", insert * 1e3, copy * 1e3,
                    insert / copy);
    // Removing export.csv makes the next run write its own. QFile::remove just returns false for a
    // file that a filtered run did not make.
    for (const char* name : {"export.csv", "plain.csv", "header.csv", "copy.csv"})
        QFile::remove(QString::fromStdString(Path(name)));
    return 0;
}
