// The intrusion-prevention window with big lists: filling the alarm grid with
// 5,000 alarms, and adding 5,000 hosts to a blacklist through "Add a lot of
// hosts" (the view is refilled once for the batch); each printed as a ratio
// to one plain pass that makes the same number of grid rows.

#include "firewall/modules/Zel/src/FZelConfiguration.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include "commonlib/TransConsts.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Alarms, hosts and plain rows all use this count, which is what makes their times comparable.
constexpr int kEntries = 5000;

std::string ZelArea()
{
    // The alarms below refer to profile 00 and classification 3, so both are defined here first.
    std::string text = "[profile 00]\nname=default\n[classification 0]\nname=Protocol\n[classification 3]\n"
                       "name=Web attacks\n[group * Init]\nDataTracking=1\n";
    // The alarm numbers run from 1000 to 5999 and the action alternates. Every seventh alarm,
    // starting with the first, also gets a reaction, 715 in all.
    for (int i = 0; i < kEntries; ++i)
        text += "[alarm 00 3 " + std::to_string(1000 + i) + "]\nAction=" + (i % 2 ? "pass" : "block")
            + "\nLevel=minor\nMsg=Attack signature number " + std::to_string(i) + "\nCategory=Web attacks\n"
            + (i % 7 ? "" : "Reaction=Email\nDuration=30\nCount=5\n");
    return text;
}

std::string ObjectsArea()
{
    std::string text;
    // The number is spread over the last three octets, so each host has its own address: host 300
    // gets 10.0.1.44.
    for (int i = 0; i < kEntries; ++i)
        text += "[host bench_host_" + std::to_string(i) + "]\nip=10." + std::to_string(i / 65536 % 256) + "."
            + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + "\n";
    return text;
}

// The session is declared before the form, so the form is destroyed first. If a step of the
// constructor fails, form stays null, and the benchmarks test for that.
struct Window {
    EmulatedSession appliance;
    std::unique_ptr<TforZelConfiguration> form;
    std::vector<TFWObjectV2*> hosts;

    Window()
    {
        if (!appliance.Start({{"zel.txt", ZelArea()}, {"objects.txt", ObjectsArea()}}, {}, 7))
            return;
        form = TforZelConfiguration::Open(appliance.session.get(), -1, nullptr);
        if (!form)
            return;
        // ZelArea() puts every alarm under classification 3, so this is the one to show for a full
        // grid.
        form->ShowAlarmClassification(3);
        // A host that is not found is left out, which BM_AddManyHosts notices by the size of the
        // list.
        for (int i = 0; i < kEntries; ++i)
            if (TFWObjectV2* host = appliance.session->GetObjectList().FindObjectAnyKind("bench_host_" + std::to_string(i)))
                hosts.push_back(host);
        // Answers the object selection in code with all hosts, so no user is needed. The lambda
        // keeps a pointer to this Window, which must therefore stay at its address.
        form->SelectObjects = [this](TFWObjectV2Select& request) {
            request.Objects = hosts;
            return true;
        };
        form->ShowAddressList(1);
    }
};

// Built at the first call, which has to come after main() has made the QApplication.
Window& TheWindow()
{
    static Window window;
    return window;
}

void BM_AlarmGridFill(benchmark::State& state)
{
    Window& window = TheWindow();
    // A window with fewer alarms would give a time that cannot be set against 5,000 plain rows, so
    // the benchmark ends with an error instead.
    if (!window.form || window.form->Config().Alarms.Count() != kEntries) {
        state.SkipWithError("the window did not open on the emulated appliance");
        return;
    }
    for (auto _ : state)
        window.form->FillAlarmGrid();
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_AddManyHosts(benchmark::State& state)
{
    Window& window = TheWindow();
    if (!window.form || window.hosts.size() != size_t(kEntries)) {
        state.SkipWithError("the hosts were not read");
        return;
    }
    for (auto _ : state) {
        // Emptying the list is not timed. It gives each iteration an empty list to fill; otherwise
        // the second would add hosts that are already there.
        state.PauseTiming();
        window.form->Config().AddressList.Clear();
        state.ResumeTiming();
        window.form->bAddMultiHostsClick();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// One plain pass: as many rows of two texts, made and shown once.
void BM_PlainRows(benchmark::State& state)
{
    QTreeWidget grid;
    grid.setColumnCount(2);
    for (auto _ : state) {
        // Deletes the rows of the iteration before, so this cost is part of the baseline.
        grid.clear();
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < kEntries; ++i)
            rows.append(new QTreeWidgetItem({QString::number(1000 + i), QStringLiteral("Attack signature")}));
        // The rows are handed over in one call, and the grid owns them from here on.
        grid.addTopLevelItems(rows);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_AlarmGridFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddManyHosts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Read when the QApplication is made, so it has to be set first; no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TranslateCommonConsts();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ms = [&](const char* name) { return reporter.seconds[name] * 1000; };
    std::printf("alarm grid: %d alarms filled in %.1f ms, %.1f times a plain pass (%.1f ms)\n", kEntries,
                ms("BM_AlarmGridFill"), ms("BM_AlarmGridFill") / ms("BM_PlainRows"), ms("BM_PlainRows"));
    std::printf("add a lot of hosts: %d hosts in %.1f ms, %.1f times a plain pass\n", kEntries,
                ms("BM_AddManyHosts"), ms("BM_AddManyHosts") / ms("BM_PlainRows"));
    // The window is a static that lives past the end of main(), so its form is destroyed here,
    // while the QApplication still exists.
    TheWindow().form.reset();
    return 0;
}
