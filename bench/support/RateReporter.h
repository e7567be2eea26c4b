#pragma once

// The console reporter of Google Benchmark that also keeps the rate (items
// per second, else bytes per second) and the real and CPU time per iteration
// of each benchmark, for the summary a bench program prints. Under
// --benchmark_repetitions the median of the repetitions is kept (also with
// --benchmark_report_aggregates_only).

#include <benchmark/benchmark.h>

#include <cstdio>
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
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name))
                continue;
            if (median)
                medians_[name] = true;
            for (const char* counter : {"items_per_second", "bytes_per_second"}) {
                const auto rate = run.counters.find(counter);
                if (rate != run.counters.end()) {
                    rates[name] = rate->second.value;
                    break;
                }
            }
            seconds[name] = run.GetAdjustedRealTime() / unitsPerSecond(run.time_unit);
            cpuSeconds[name] = run.GetAdjustedCPUTime() / unitsPerSecond(run.time_unit);
            for (const auto& [key, value] : run.counters)
                counters[name + "." + key] = value.value;
        }
    }
    // The rate of a benchmark, 0 when it did not run.
    double rate(const std::string& name) const { return find(rates, name); }
    // Its real time per iteration in seconds, 0 when it did not run.
    double time(const std::string& name) const { return find(seconds, name); }
    // Its CPU time per iteration in seconds (of the benchmark's thread), 0 when it did not run.
    double cpuTime(const std::string& name) const { return find(cpuSeconds, name); }
    // One of its user counters, 0 when it did not run.
    double counter(const std::string& name, const std::string& key) const { return find(counters, name + "." + key); }
    // "<what>: <measured> ms, baseline <baseline> ms, ratio <r>" from the real times; nothing when
    // either benchmark did not run.
    void printRatio(const std::string& what, const std::string& measured, const std::string& baseline) const
    {
        const double m = time(measured), b = time(baseline);
        if (m > 0 && b > 0)
            std::printf("%s: %.1f ms, baseline %.1f ms, ratio %.2f\n", what.c_str(), m * 1e3, b * 1e3, m / b);
    }

    std::map<std::string, double> rates;
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
    std::map<std::string, double> counters;

private:
    static double find(const std::map<std::string, double>& values, const std::string& name)
    {
        const auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
    static double unitsPerSecond(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e9;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        default: return 1.0;
        }
    }
    std::map<std::string, bool> medians_;
};
