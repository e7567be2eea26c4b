// Decoding speed of answer bodies: a 10,000-line body of numeric values read
// with IniFile and one value of each section converted, next to a plain split
// of the same text into lines and key=value pairs. Prints the lines per second
// of both and their ratio.

#include "crosspgui/common/IniFile.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdio>
#include <string>

namespace {

constexpr int BodyLines = 10000;

// Sections of ten lines (a header and nine numeric properties with a
// comment), as a monitoring answer has them.
const QString& answerBody()
{
    static const QString body = [] {
        QString text;
        int lines = 0;
        for (int section = 0; lines < BodyLines; ++section) {
            text += QStringLiteral("[Host%1]\r\n").arg(section);
            ++lines;
            for (int key = 0; key < 9 && lines < BodyLines; ++key, ++lines)
                text += QStringLiteral("key%1=%2 # comment\r\n").arg(key).arg(section * 10 + key + 1);
        }
        return text;
    }();
    return body;
}

void BM_IniFileDecode(benchmark::State& state)
{
    const QString& body = answerBody();
    const int sections = BodyLines / 10;
    for (auto _ : state) {
        IniFile ini;
        ini.loadFromString(body, false);
        int values = 0;
        for (const QString& section : ini.sectionNames())
            values += ini.getInt(section, QStringLiteral("key8"), 0) != 0;
        if (values != sections) {
            state.SkipWithError("values did not convert");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * BodyLines);
}

void BM_PlainSplit(benchmark::State& state)
{
    const QString& body = answerBody();
    for (auto _ : state) {
        qsizetype pairs = 0;
        for (const QString& line : body.split(QLatin1Char('\n')))
            pairs += line.split(QLatin1Char('=')).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.SetItemsProcessed(state.iterations() * BodyLines);
}

BENCHMARK(BM_IniFileDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ini = reporter.rate("BM_IniFileDecode"), split = reporter.rate("BM_PlainSplit");
    if (ini > 0)
        std::printf("IniFile: %.0f lines/s\n", ini);
    if (split > 0)
        std::printf("plain split: %.0f lines/s\n", split);
    if (ini > 0 && split > 0)
        std::printf("plain split / IniFile: %.2f\n", split / ini);
    return 0;
}
