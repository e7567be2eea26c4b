// autoreport-emulator: the automatic-report service emulator run by hand.
//   autoreport-emulator [--address A] [--port N] [--login L] [--password P]
//                       [--version MAJOR.MINOR] [--documents DIR] [--log FILE]
// DIR may hold AutoReportConf.ini, AutoReportDef.ini and AutoReportFilters.ini,
// the documents the service starts with. It runs until interrupted.

#include "tests/autoreport/AutoReportEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: autoreport-emulator [--address A] [--port N] [--login L] [--password P]\n"
                         "                           [--version MAJOR.MINOR] [--documents DIR] [--log FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    autoreport::Config config;
    config.port = 4000;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (option == "--address") {
            config.address = value;
        } else if (option == "--port") {
            config.port = static_cast<uint16_t>(std::atoi(value.c_str()));
        } else if (option == "--login") {
            config.login = value;
        } else if (option == "--password") {
            config.password = value;
        } else if (option == "--version") {
            if (std::sscanf(value.c_str(), "%d.%d", &config.major, &config.minor) != 2)
                return usage();
        } else if (option == "--documents") {
            readLines(value + "/AutoReportConf.ini", config.documents.configuration);
            readLines(value + "/AutoReportDef.ini", config.documents.definitions);
            readLines(value + "/AutoReportFilters.ini", config.documents.filters);
        } else if (option == "--log") {
            config.logPath = value;
        } else {
            return usage();
        }
    }
    autoreport::AutoReportEmulator emulator(config);
    std::string error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "autoreport-emulator: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::printf("autoreport-emulator listening on %s:%u\n", emulator.address().c_str(), emulator.port());
    std::fflush(stdout);
    while (!stopRequested)
        ::pause();
    emulator.stop();
    return 0;
}
