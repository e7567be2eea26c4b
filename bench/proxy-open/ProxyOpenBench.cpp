// Opening the SMTP and the FTP proxy windows (profiles read by the window,
// then every profile's settings) on an emulated appliance with four named
// profiles per protocol that answers each proxy command after 5 ms: prints
// the proxy commands sent, the time, and the ratio of the time to the
// commands times the delay (1 when the window spends nothing of its own).

#include "firewall/modules/Proxy/src/fProxyFtp.h"
#include "firewall/modules/Proxy/src/fProxySmtp.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include "commonlib/TransConsts.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Used both for the emulated delay and for the floor computed in main. The column title "commands
// x 5 ms" there is plain text and has to follow by hand when this changes.
constexpr int kDelayMs = 5;

// Builds the text given to the appliance as proxy.txt: both proxies switched on, then an SMTP and
// an FTP profile for each of the ids 00 to 03. The ids also go into the names and servers, so no
// two profiles read alike.
std::string ProxyArea()
{
    std::string text = "[proxy smtp]\nstate=on\n[proxy ftp]\nstate=on\n";
    for (int p = 0; p < 4; ++p) {
        const std::string id = "0" + std::to_string(p);
        text += "[profile smtp " + id + "]\nname=Mail " + id + "\nlastMod=2026-10-01 09:00:00\nConfig/qos=2000000\n"
            + "Config/MaxDataSize=10240\nConfig/MaxRecipient=50\nAntivirus/CheckVirus=on\n"
            + "Postprocessing/MaxSize=40000\nPostprocessing/Size=4000\ncmd=HELO=Pass\ncmd=RCPT=Filter\n"
            + "extracmd=XCLIENT\nserver=mx" + id + ".example.net\nserverstate=on\n"
            + "rule=status=on action=pass from=*@example.net to=*@*\nrule=status=on action=block from=*@* to=*@*\n";
        text += "[profile ftp " + id + "]\nname=Files " + id + "\nlastMod=2026-12-01 10:00:00\n"
            + "Antivirus/CheckVirus=on\nPostprocessing/MaxSize=2000\nPostprocessing/size=500\n"
            + "Result/clientMode=passive\nResult/serverMode=Active\ncmd=RETR=pass\ncmd=STOR=filter\n"
            + "extracmd=XDUP\nserver=ftp" + id + ".example.net\nserverstate=on\nbypass=mirror.example.net\n";
    }
    return text;
}

template <class Form>
void OpenWindow(benchmark::State& state)
{
    // Set afresh in each iteration, so the counter reports the last opening and not a sum over the
    // three.
    double commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmulatedSession a;
        // Starting the appliance and loading the object list happen with the clock stopped, and
        // the delay applies to lines beginning with CONFIG PROXY.
        if (!a.Start({ { "proxy.txt", ProxyArea() } }, { { "CONFIG PROXY *", appliance::FaultKind::Delay, kDelayMs } },
                7)
            || !a.session->GetObjectList().LoadAll(true)) {
            state.SkipWithError("no emulated appliance with the proxies");
            return;
        }
        // Marks where the window's own commands begin, so that those of the start and the object
        // load are not counted.
        const size_t before = a.emulator->commands().size();
        state.ResumeTiming();
        Form form(a.session.get(), nullptr);
        const bool opened = form.Initialize();
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("the window could not read the proxy");
            return;
        }
        commands = 0;
        const auto& received = a.emulator->commands();
        // rfind with position 0 tests for a prefix: a line that merely contains CONFIG PROXY
        // further on counts 0.
        for (size_t i = before; i < received.size(); ++i)
            commands += received[i].line.rfind("CONFIG PROXY", 0) == 0 ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["commands"] = commands;
}

void BM_OpenSmtp(benchmark::State& state)
{
    OpenWindow<TforProxySMTP>(state);
}

void BM_OpenFtp(benchmark::State& state)
{
    OpenWindow<TforProxyFtp>(state);
}

// Real time is needed because waiting for an answer uses hardly any CPU time. Both settings become
// part of the run's name, which main looks up.
BENCHMARK(BM_OpenSmtp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenFtp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin on construction;
    // offscreen lets the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TranslateCommonConsts();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("%-6s %9s %10s %16s %7s\n", "window", "commands", "time (ms)", "commands x 5 ms", "ratio");
    for (const auto& [window, bench] : { std::pair { "SMTP", "BM_OpenSmtp" }, { "FTP", "BM_OpenFtp" } }) {
        // Gives for example "BM_OpenSmtp/iterations:3/real_time"; a changed iteration count above
        // must be repeated here.
        const std::string name = std::string(bench) + "/iterations:3/real_time";
        // With 40 commands the floor is 200 ms, and a measured 250 ms prints as ratio 1.25. A
        // floor of zero prints 0.00 instead of dividing.
        const double commands = reporter.counter(name, "commands"), floor = commands * kDelayMs;
        const double ms = reporter.time(name) * 1e3;
        std::printf("%-6s %9.0f %10.1f %16.0f %7.2f\n", window, commands, ms, floor, floor > 0 ? ms / floor : 0.0);
    }
    return 0;
}
