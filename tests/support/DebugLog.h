#pragma once

// The debug log that the trace library writes for a test program while a
// piece of the test runs: its switch file is made for the run and removed after.

#include "TavrikVersion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

inline std::string DebugLogOf(const std::string& program, const std::function<void()>& run)
{
    const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/Tavrik/Helm/"
        + std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR) + "/" + program + "/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + program + ".dbg").put('\n');
    run();
    std::filesystem::remove(folder + program + ".dbg");
    std::ifstream file(folder + "log/" + program + ".log", std::ios::binary);
    std::stringstream log;
    log << file.rdbuf();
    return log.str();
}
