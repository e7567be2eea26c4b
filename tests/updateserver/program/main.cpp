// update-server-emulator: the update-server emulator run by hand.
//   update-server-emulator [--address A] [--port N] [--plain] [--resources FILE]
//                          [--files DIR] [--ca FILE]
// FILE is the answer of "resource.ry"; every file of DIR is served as
// "/bin/<name>"; --ca writes the root that issued the server's certificate.
// It runs until interrupted.

#include "tests/updateserver/UpdateServerEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The handler may run between any two instructions, and volatile sig_atomic_t is a type it may
// portably set.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

bool readFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    content = text.str();
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: update-server-emulator [--address A] [--port N] [--plain] [--resources FILE]\n"
                         "                              [--files DIR] [--ca FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    updateserver::Config config;
    config.port = 8443;
    std::string caFile;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The only option without a value, so it is handled before the check that a value follows.
        if (option == "--plain") {
            config.tls = false;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (option == "--address") {
            config.address = value;
        } else if (option == "--port") {
            // 0 asks for any free port; the line printed after the start shows the one chosen.
            config.port = static_cast<uint16_t>(std::atoi(value.c_str()));
        } else if (option == "--resources") {
            if (!readFile(value, config.resourceAnswer)) {
                std::fprintf(stderr, "cannot read %s\n", value.c_str());
                return 1;
            }
        } else if (option == "--files") {
            // Passing ec makes a folder that cannot be opened an empty list instead of an
            // exception.
            std::error_code ec;
            // Subfolders are not entered. The map entry is created first and readFile fills it in
            // place.
            for (const auto& entry : std::filesystem::directory_iterator(value, ec))
                if (entry.is_regular_file() &&
                    !readFile(entry.path().string(), config.files["/bin/" + entry.path().filename().string()])) {
                    std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
                    return 1;
                }
        } else if (option == "--ca") {
            caFile = value;
        } else {
            return usage();
        }
    }
    updateserver::UpdateServerEmulator emulator(config);
    std::string error;
    // The certificates are made in start(), so the root can be written only after it succeeds.
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "update-server-emulator: %s\n", error.c_str());
        return 1;
    }
    if (!caFile.empty())
        std::ofstream(caFile) << emulator.caPem();
    std::printf("update-server-emulator listening on %s (%s)\n", emulator.serverAddress().c_str(),
                config.tls ? "https" : "http");
    // Output to a pipe or file is buffered, and the program now sleeps: without the flush a script
    // waiting for the address would not see it.
    std::fflush(stdout);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // pause() returns once a handler has run, and the flag then ends the loop. Returning from main
    // destroys the emulator, which joins its threads and closes the socket.
    while (!stopRequested)
        pause();
    return 0;
}
