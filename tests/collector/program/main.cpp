// collector-emulator: the log collector emulator run by hand.
//   collector-emulator [--address A] [--port N] [--login L] [--password P]
//                      [--master PASSWORD] [--version MAJOR.MINOR] [--files DIR] [--log FILE]
// DIR may hold LogCollector.ini (the configuration the collector starts
// with) and AddrScan.ckp (its address book). It runs until interrupted.

#include "tests/collector/CollectorEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// The signal handler does no more than set this flag. A volatile sig_atomic_t is the type the
// language lets a handler write while the loop in main reads it.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

int usage()
{
    std::fprintf(stderr, "usage: collector-emulator [--address A] [--port N] [--login L] [--password P]\n"
                         "                          [--master PASSWORD] [--version MAJOR.MINOR] [--files DIR]\n"
                         "                          [--log FILE]\n");
    return 2;
}

void readFiles(const std::string& folder, collector::Config& config)
{
    std::ifstream ini(folder + "/LogCollector.ini");
    for (std::string line; std::getline(ini, line);) {
        // getline drops the line feed but keeps the carriage return of a CRLF file: "Port=1\r"
        // becomes "Port=1". A folder without the file fails the first read, so nothing is added.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        config.configuration.push_back(line);
    }
    std::ifstream book(folder + "/AddrScan.ckp", std::ios::binary);
    // The entry is made only when the file opened: without a book there is no "AddrScan.ckp" key,
    // while an empty book gives a key with no bytes.
    if (book)
        config.files["AddrScan.ckp"].assign(std::istreambuf_iterator<char>(book), {});
}

} // namespace

int main(int argc, char** argv)
{
    collector::Config config;
    config.port = 1380;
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
        } else if (option == "--master") {
            config.masterPassword = value;
        } else if (option == "--version") {
            // Both numbers are required: "2.5" gives major 2 and minor 5, while "2" converts one
            // field and ends in the usage text.
            if (std::sscanf(value.c_str(), "%d.%d", &config.major, &config.minor) != 2)
                return usage();
        } else if (option == "--files") {
            readFiles(value, config);
        } else if (option == "--log") {
            config.logPath = value;
        } else {
            return usage();
        }
    }
    collector::CollectorEmulator emulator(config);
    std::string error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "collector-emulator: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // The port is asked of the emulator, not of config, because with --port 0 the number is known
    // only once it listens.
    std::printf("collector-emulator listening on %s:%u\n", emulator.address().c_str(), emulator.port());
    // Output to a pipe is buffered and the program now waits, so without the flush a reader would
    // not see the line until the exit.
    std::fflush(stdout);
    while (!stopRequested)
        ::pause();
    emulator.stop();
    return 0;
}
