#pragma once

// The console reporter of Google Benchmark that also keeps the items per
// second of each benchmark, for the summary a bench program prints.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RateReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end())
                rates[run.benchmark_name()] = rate->second.value;
        }
    }
    // The rate of a benchmark, 0 when it did not run.
    double rate(const std::string& name) const
    {
        const auto it = rates.find(name);
        return it == rates.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> rates;
};
